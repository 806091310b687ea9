"""The type information shipped with the package describes the module.

stubtest compares the stubs with the built module; mypy --strict checks a
typed usage file and must refuse misuse; and the Literal and TypedDict
declarations are held against what the functions really answer.
"""

import subprocess
import sys
import typing
from pathlib import Path

import pytest
from hypothesis import given, settings, strategies as st

import kind_data
from conftest import examples, validate_of
import norvalt
from norvalt import types as t

HERE = Path(__file__).parent
USAGE = HERE / "typed_usage.py"
PACKAGE = Path(norvalt.__file__).parent


def _mypy(*args, cwd):
    return subprocess.run(
        [sys.executable, "-m", "mypy", "--cache-dir", str(cwd / ".mypy_cache"), *args],
        capture_output=True, text=True, cwd=cwd,
    )


def test_stubs_match_the_built_module(tmp_path):
    # The stubs are the .pyi files of the compiled modules. The package's
    # plain Python modules are their own stubs (mypy --strict checks them
    # below): older stubtest (the mypy of 3.8 and 3.9) would take the names
    # they import from typing for their own and fail on them. The package's
    # __all__, assembled from the two modules' lists in a form the stub
    # checker cannot follow, is checked here.
    compiled = sorted("norvalt." + stub.stem for stub in PACKAGE.glob("*.pyi"))
    assert {"norvalt._norvalt", "norvalt._extra"} <= set(compiled)
    run = subprocess.run([sys.executable, "-m", "mypy.stubtest", *compiled],
                         capture_output=True, text=True, cwd=tmp_path)
    assert run.returncode == 0, run.stdout + run.stderr
    assert norvalt.__all__ == [*norvalt._norvalt.__all__, *norvalt._extra.__all__]


def test_package_ships_its_type_information():
    package = Path(norvalt.__file__).parent
    assert (package / "py.typed").is_file()
    assert (package / "_norvalt.pyi").is_file()


def test_typed_usage_passes_mypy_strict(tmp_path):
    run = _mypy("--strict", str(USAGE), cwd=tmp_path)
    assert run.returncode == 0, run.stdout + run.stderr


def test_package_code_passes_mypy_strict(tmp_path):
    run = _mypy("--strict", "-p", "norvalt", cwd=tmp_path)
    assert run.returncode == 0, run.stdout + run.stderr


def test_typed_usage_runs():
    subprocess.run([sys.executable, str(USAGE)], check=True)


# Each line is a mistake the stubs must make mypy report, with the text the
# report must hold (any one of several, where mypy versions word it apart).
MISUSE = {
    "norvalt.is_valid_iban(b'DE89')": "incompatible type",
    "norvalt.validate_iban(text='DE89')": 'Unexpected keyword argument "text"',
    "norvalt.get_country()": "Missing positional argument",
    "norvalt.validate_iban('x')['brand']": '"brand"',
    # "Currency | None" from recent mypy; "Optional[Currency]" from the mypy of 3.8 and 3.9
    "norvalt.get_currency('EUR')['code']": ("Currency | None", "Optional[Currency]"),
    "x: int = norvalt.validate_bic('x')['branch']": "incompatible types in assignment",
    "y: bool = norvalt.luhn_generate('1')": "incompatible types in assignment",
    "z: 'norvalt.types.CardBrand' = 'amex '": "incompatible types in assignment",
}


def test_mypy_refuses_misuse(tmp_path):
    source = tmp_path / "misuse.py"
    lines = ["import norvalt", "import norvalt.types", *MISUSE]
    source.write_text("\n".join(lines) + "\n")
    run = _mypy("--strict", str(source), cwd=tmp_path)
    assert run.returncode == 1
    reported = {}
    for line in run.stdout.splitlines():
        parts = line.split(":", 3)
        if len(parts) == 4 and parts[2].strip() == "error":
            reported.setdefault(int(parts[1]), []).append(parts[3])
    for number, (code, expected) in enumerate(MISUSE.items(), start=len(lines) - len(MISUSE) + 1):
        texts = (expected,) if isinstance(expected, str) else expected
        assert any(text.lower() in message.lower() for message in reported.get(number, [])
                   for text in texts), (code, run.stdout)


def _values(alias):
    """The texts of a union of one-value Literals."""
    return {value for member in typing.get_args(alias) for value in typing.get_args(member)}


def test_literal_sets():
    assert len(_values(t.ErrorCode)) == 10 and "special_use_domain" in _values(t.ErrorCode)
    assert _values(t.Kind) == set(norvalt.KINDS)
    assert len(_values(t.CardBrand)) == 13 and "diners_club" in _values(t.CardBrand)
    assert _values(t.IsbnType) == {"isbn10", "isbn13"}
    assert _values(t.EanType) == {"ean8", "ean13"}


def _camel(kind):
    return "".join(part.capitalize() for part in kind.replace(".", "_").split("_"))


def _declared(kind, strict=False):
    """The result class and error codes norvalt.types declares for a kind (or its strict form)."""
    name = _camel(kind) + ("Strict" if strict else "")
    cls = getattr(t, name + "Result", None)
    assert cls is not None, f"norvalt.types has no {name}Result: run tools/generate_stubs.py"
    return cls, typing.get_type_hints(cls)["error"]  # Optional of the union of the kind's codes


# Values of the detail keys whose type is a Literal.
DETAIL_LITERALS = {"brand": t.CardBrand, "isbn_type": t.IsbnType, "ean_type": t.EanType}


def _is_instance(value, annotation):
    """isinstance for the annotations the result classes use."""
    origin = typing.get_origin(annotation)
    if origin is typing.Union:
        return any(_is_instance(value, member) for member in typing.get_args(annotation))
    if origin is typing.Literal:
        return value in typing.get_args(annotation)
    if origin is list:
        (item,) = typing.get_args(annotation)
        return isinstance(value, list) and all(_is_instance(v, item) for v in value)
    if annotation is type(None):
        return value is None
    if annotation is int:
        return isinstance(value, int) and not isinstance(value, bool)
    return isinstance(value, annotation)


def assert_matches(record, cls):
    hints = typing.get_type_hints(cls)
    # __required_keys__ is 3.9 on; before it, the five common keys of a
    # result or every key of a record are the required ones
    common = {"is_valid", "compact", "formatted", "error", "kind"}
    required = getattr(cls, "__required_keys__", common if "kind" in hints else set(hints))
    assert required <= set(record) <= set(hints), (record, cls)
    for key, value in record.items():
        assert _is_instance(value, hints[key]), (key, value, hints[key])


def assert_result_matches(kind, result, strict=False):
    cls, errors = _declared(kind, strict)
    assert_matches(result, cls)
    if result["is_valid"]:
        assert set(result) == set(typing.get_type_hints(cls)), "a valid result has every detail key"
    else:
        assert result["error"] in _values(errors)


# The samples of tests/kind_data.py: valid and invalid inputs of every kind,
# reaching every error code a kind declares, so that a declared code that
# never occurs is noticed as well.
@pytest.mark.parametrize("kind", norvalt.KINDS)
def test_results_have_their_declared_shape(kind):
    validate = validate_of(kind)
    results = [validate(text) for text in kind_data.of(kind).samples]
    for result in results:
        assert_result_matches(kind, result)
    assert results[0]["is_valid"]
    # Every code the kind declares is reached by the samples.
    assert {r["error"] for r in results} - {None} == _values(_declared(kind)[1])


@pytest.mark.parametrize("kind", norvalt.KINDS)
@settings(max_examples=examples(300), deadline=None)
@given(text=st.one_of(st.text(), st.text(alphabet="0123456789 -.XxABCDEFGLUSabc@", max_size=40)))
def test_any_text_gives_a_declared_shape(kind, text):
    assert_result_matches(kind, validate_of(kind)(text))


def test_brands_and_types_are_declared():
    cards = ["4000000000000002", "370000000000002", "5100000000000008", "2200000000000004",
             "501800000009", "6011000000000004", "5060990000000008", "5019000000000008",
             "9792000000000003", "6200000000000005", "3528000000000007", "30000000000004",
             "1000000000000008"]
    brands = {norvalt.validate_credit_card(c)["brand"] for c in cards}
    assert brands == _values(t.CardBrand)
    assert {norvalt.validate_isbn(x)["isbn_type"] for x in ("0306406152", "9780306406157")} == \
        _values(t.IsbnType)
    assert {norvalt.validate_ean(x)["ean_type"] for x in ("96385074", "4006381333931")} == \
        _values(t.EanType)


@pytest.mark.parametrize(
    "look_up, key, cls",
    [
        ("get_country", "stub", t.Country),
        ("get_country_by_alpha3", "stub", t.Country),
        ("get_currency", "EUR", t.Currency),
        ("get_currency", "XDR", t.Currency),
        ("get_vat_rate", "DK", t.VatRate),
        ("get_vat_rate", "CH", t.VatRate),
    ],
)
def test_records_have_their_declared_shape(look_up, key, cls):
    look_up = getattr(norvalt, look_up)
    record = look_up(key)
    assert_matches(record, cls)
    assert list(record) == list(typing.get_type_hints(cls))  # every key, in the module's order
    assert look_up(key.lower() + " ") is None
