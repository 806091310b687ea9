"""Check digits computed: each completion answers the check part that its
validator accepts, exactly that one, or None where there is none."""

import collections
import string

import pytest
from hypothesis import given, settings, strategies as st

from conftest import examples

import norvalt
from iban_examples import REGISTRY_EXAMPLES

DIGITS = string.digits
UPPER = string.ascii_uppercase
ALNUM = DIGITS + UPPER


@pytest.mark.parametrize("text, answer", [
    ("DE00370400440532013000", "89"),
    ("DE?? 3704 0044 0532 0130 00", "89"),
    ("de89-3704-0044-0532-0130-00", "89"),  # a valid IBAN is its own completion
    ("DEéé370400440532013000", "89"),  # placeholders of more than one byte
    ("gb xx west 1234 5698 7654 32", "82"),
    ("RU00044525225408178105380913104 19", "03"),  # the longest BBAN
    ("NO0086011117947", "93"),  # the shortest
    ("XX00370400440532013000", None),  # no such country
    ("DE0037040044053201300", None),  # one digit short
    ("DE003704004405320130000", None),  # one too many
    ("DE00370400440532013A00", None),  # a letter where the registry has digits
    ("GB00WES112345698765432", None),  # a digit where it has letters
    ("DE0037040044053201300_", None),
    ("", None), ("DE", None), ("DE0", None), ("DE00", None), ("00370400440532013000", None),
])
def test_iban_check_digits(text, answer):
    assert norvalt.iban_check_digits(text) == answer


@pytest.mark.parametrize("country, bban, answer", [
    ("DE", "370400440532013000", "DE89370400440532013000"),
    ("de", "3704 0044 0532 0130 00", "DE89370400440532013000"),
    ("GB", "west-1234-5698-7654-32", "GB82WEST12345698765432"),
    ("IT", "X0542811101000000123456", "IT60X0542811101000000123456"),
    ("XX", "370400440532013000", None),
    ("DEU", "370400440532013000", None),
    ("D", "370400440532013000", None),
    ("", "370400440532013000", None),
    ("DE", "", None),
    ("DE", "37040044053201300", None),
    ("IT", "00542811101000000123456", None),  # the registry's letter in front
])
def test_make_iban(country, bban, answer):
    assert norvalt.make_iban(country, bban) == answer


@pytest.mark.parametrize("example", REGISTRY_EXAMPLES)
def test_every_registry_example_is_its_own_completion(example):
    assert norvalt.iban_check_digits(example) == example[2:4]
    assert norvalt.iban_check_digits(example[:2] + "00" + example[4:]) == example[2:4]
    assert norvalt.make_iban(example[:2], example[4:]) == example


@st.composite
def bbans(draw):
    """A country of the registry and a BBAN of its shape: a digit wherever
    its example has one, a letter wherever it has one."""
    example = draw(st.sampled_from(REGISTRY_EXAMPLES))
    bban = "".join(draw(st.sampled_from(DIGITS if c.isdigit() else UPPER)) for c in example[4:])
    return example[:2], bban


def _mod97_aliases(check):
    """The check digits that MOD 97-10 cannot tell from check: 00, 01 and 99
    pass wherever 97, 98 and 02 do."""
    value = int(check)
    return {f"{v:02d}" for v in (value, value - 97, value + 97) if 0 <= v <= 99}


@settings(max_examples=examples(300), deadline=None)
@given(bbans())
def test_iban_completion_is_the_one_the_validator_accepts(country_bban):
    country, bban = country_bban
    check = norvalt.iban_check_digits(country + "??" + bban)
    assert check is not None and 2 <= int(check) <= 98
    accepted = {f"{c:02d}" for c in range(100) if norvalt.is_valid_iban(f"{country}{c:02d}{bban}")}
    assert accepted == _mod97_aliases(check)
    iban = norvalt.make_iban(country, bban)
    assert iban == country + check + bban
    # Only a national check inside the BBAN can still fail the strict test.
    assert norvalt.validate_iban_strict(iban)["error"] in (None, "invalid_checksum")


@settings(max_examples=examples(200), deadline=None)
@given(st.text(max_size=40), st.text(alphabet=ALNUM + "abc -.?", max_size=40))
def test_make_iban_answers_a_valid_compact_iban_or_none(country, bban):
    iban = norvalt.make_iban(country, bban)
    assert iban is None or norvalt.validate_iban(iban)["compact"] == iban


# ------------------------------------------------- one check character

@pytest.mark.parametrize("name, text, answer", [
    ("isbn_check_digit", "030640615", "2"),
    ("isbn_check_digit", "0-306-40615-", "2"),
    ("isbn_check_digit", "0306 40615", "2"),
    ("isbn_check_digit", "080442957", "X"),
    ("isbn_check_digit", "978030640615", "7"),
    ("isbn_check_digit", "978-0-306-40615", "7"),
    ("isbn_check_digit", "979109063607", "1"),
    ("isbn_check_digit", "123456789012", None),  # an EAN-13, not a book
    ("isbn_check_digit", "03064061", None),
    ("isbn_check_digit", "0306406152", None),  # already complete
    ("isbn_check_digit", "03064061X", None),  # X only as the check character
    ("isbn_check_digit", "ISBN 030640615", None),
    ("isbn_check_digit", "", None),
    ("issn_check_digit", "1234-567", "9"),
    ("issn_check_digit", "0000 006", "X"),
    ("issn_check_digit", "0317-847", "1"),
    ("issn_check_digit", "1234.567", None),  # the full stop is no separator of an ISSN
    ("issn_check_digit", "123456", None),
    ("issn_check_digit", "12345678", None),
    ("issn_check_digit", "123456X", None),
    ("ean_check_digit", "400638133393", "1"),
    ("ean_check_digit", "400-638-133-393", "1"),
    ("ean_check_digit", "9638507", "4"),
    ("ean_check_digit", "590123412345", "7"),
    ("ean_check_digit", "40063813339", None),
    ("ean_check_digit", "4006381333931", None),
    ("ean_check_digit", "96385O7", None),
    ("isin_check_digit", "US037833100", "5"),
    ("isin_check_digit", "us 0378 3310 0", "5"),
    ("isin_check_digit", "XS000000001", "7"),
    ("isin_check_digit", "DE000ABC123", "5"),
    ("isin_check_digit", "1S000000001", None),  # the country is two letters
    ("isin_check_digit", "XS00000000_", None),
    ("isin_check_digit", "XS00000001", None),
    ("isin_check_digit", "XS0000000017", None),
    ("lei_check_digits", "ABCD00EFGH12345678", "35"),
    ("lei_check_digits", "abcd 00ef gh12 3456 78", "35"),
    ("lei_check_digits", "123400XYZ123456789", "16"),
    ("lei_check_digits", "ABCD00EFGH1234567", None),
    ("lei_check_digits", "ABCD00EFGH1234567_", None),
    ("lei_check_digits", "ABCD00EFGH1234567835", None),
])
def test_check_part(name, text, answer):
    assert getattr(norvalt, name)(text) == answer


def _separated(draw, compact):
    """compact with separators between its characters and letters in either case."""
    out = []
    for c in compact:
        out.append(draw(st.sampled_from(["", "", " ", "-"])))
        out.append(c.lower() if c.isalpha() and c != "X" and draw(st.booleans()) else c)
    return "".join(out)


def _body(*parts):
    """A strategy of identifier bodies: each part a fixed text or (alphabet, length)."""
    @st.composite
    def body(draw):
        compact = "".join(p if isinstance(p, str) else "".join(draw(st.sampled_from(p[0])) for _ in range(p[1]))
                          for p in draw(st.sampled_from(parts)))
        return _separated(draw, compact)
    return body()


# name, validator, bodies, every check part there could be
SINGLE = [
    ("isbn_check_digit", norvalt.is_valid_isbn,
     _body([(DIGITS, 9)], ["978", (DIGITS, 9)], ["979", (DIGITS, 9)]), [*DIGITS, "X"]),
    ("issn_check_digit", norvalt.is_valid_issn, _body([(DIGITS, 7)]), [*DIGITS, "X"]),
    ("ean_check_digit", norvalt.is_valid_ean, _body([(DIGITS, 7)], [(DIGITS, 12)]), list(DIGITS)),
    ("isin_check_digit", norvalt.is_valid_isin, _body([(UPPER, 2), (ALNUM, 9)]), list(DIGITS)),
]


@pytest.mark.parametrize("name, is_valid, bodies, checks", SINGLE, ids=[row[0] for row in SINGLE])
@settings(max_examples=examples(300), deadline=None)
@given(data=st.data())
def test_exactly_the_check_character_that_validates(name, is_valid, bodies, checks, data):
    body = data.draw(bodies)
    answer = getattr(norvalt, name)(body)
    assert [c for c in checks if is_valid(body + c)] == [answer]


@settings(max_examples=examples(300), deadline=None)
@given(body=_body([(ALNUM, 18)]))
def test_lei_check_digits_are_the_ones_that_validate(body):
    answer = norvalt.lei_check_digits(body)
    assert 2 <= int(answer) <= 98
    assert {f"{c:02d}" for c in range(100) if norvalt.is_valid_lei(body + f"{c:02d}")} == _mod97_aliases(answer)


# name, validator, the length of the check part
APPENDED = [
    ("isbn_check_digit", norvalt.validate_isbn, 1),
    ("issn_check_digit", norvalt.validate_issn, 1),
    ("ean_check_digit", norvalt.validate_ean, 1),
    ("isin_check_digit", norvalt.validate_isin, 1),
    ("lei_check_digits", norvalt.validate_lei, 2),
]

some_text = st.one_of(st.text(max_size=30), st.text(alphabet=ALNUM + "xabc -.\t_", max_size=30))


@pytest.mark.parametrize("name, validate, length", APPENDED, ids=[row[0] for row in APPENDED])
@settings(max_examples=examples(300), deadline=None)
@given(text=some_text)
def test_any_answer_appended_validates(name, validate, length, text):
    answer = getattr(norvalt, name)(text)
    if answer is not None:
        assert validate(text + answer)["is_valid"]


# Valid identifiers in the forms their validators take, for each kind.
VALID = {
    "isbn": ["0306406152", "0-306-40615-2", "080442957x", "978-0-306-40615-7", "9791090636071"],
    "issn": ["1234-5679", "0000-006x", "0317-8471"],
    "ean": ["4006381333931", "400-638-133-393-1", "96385074", "5901234123457"],
    "isin": ["US0378331005", "xs 0000 0000 17", "DE000ABC1235"],
    "lei": ["ABCD00EFGH1234567835", "abcd 00ef gh12 3456 7835", "123400XYZ12345678916"],
}


@pytest.mark.parametrize("name, validate, length", APPENDED, ids=[row[0] for row in APPENDED])
def test_a_valid_identifier_is_its_own_completion(name, validate, length):
    for text in VALID[name.split("_")[0]]:
        compact = validate(text)["compact"]
        assert getattr(norvalt, name)(compact[:-length]) == compact[-length:]
        assert getattr(norvalt, name)(text.rstrip(" -")[:-length]) == compact[-length:]


# ------------------------------------------------- Verhoeff and Damm

@pytest.mark.parametrize("name, text, answer", [
    ("verhoeff_generate", "236", 3),
    ("verhoeff_generate", "12345", 1),
    ("verhoeff_generate", "", 0),  # as luhn_generate(""): "0" passes the test
    ("verhoeff_generate", "23 6", None),
    ("verhoeff_generate", "２３６", None),  # digits of another script
    ("verhoeff_generate", "abc", None),
    ("damm_generate", "572", 4),
    ("damm_generate", "0000", 0),
    ("damm_generate", "", 0),
    ("damm_generate", "57 2", None),
    ("damm_generate", "57-2", None),
    ("damm_generate", "x", None),
])
def test_digit_generators(name, text, answer):
    assert getattr(norvalt, name)(text) == answer


@pytest.mark.parametrize("name, validate", [
    ("verhoeff_generate", norvalt.verhoeff_validate),
    ("damm_generate", norvalt.damm_validate),
])
@settings(max_examples=examples(300), deadline=None)
@given(text=st.one_of(st.text(alphabet=DIGITS, max_size=60), st.text(max_size=20)))
def test_generated_digit_is_the_one_that_validates(name, validate, text):
    answer = getattr(norvalt, name)(text)
    if text.isascii() and text.isdigit() or text == "":
        assert [d for d in range(10) if validate(text + str(d))] == [answer]
    else:
        assert answer is None


# ------------------------------------------------- ISBN forms

@pytest.mark.parametrize("text, isbn13, isbn10", [
    ("0-306-40615-2", "9780306406157", "0306406152"),
    ("080442957x", "9780804429573", "080442957X"),
    ("978-0-306-40615-7", "9780306406157", "0306406152"),
    ("9791090636071", "9791090636071", None),  # 979 has no ISBN-10
    ("0306406153", None, None),
    ("9780306406158", None, None),
    ("030640615", None, None),
    ("", None, None),
])
def test_isbn_forms(text, isbn13, isbn10):
    assert norvalt.isbn_to_isbn13(text) == isbn13
    assert norvalt.isbn_to_isbn10(text) == isbn10


@settings(max_examples=examples(300), deadline=None)
@given(text=st.one_of(_body([(DIGITS, 9), (DIGITS + "X", 1)], ["978", (DIGITS, 10)], ["979", (DIGITS, 10)]),
                      some_text))
def test_isbn_forms_are_those_of_validate_isbn(text):
    result = norvalt.validate_isbn(text)
    if result["is_valid"]:
        assert norvalt.isbn_to_isbn13(text) == result["isbn13"]
        assert norvalt.isbn_to_isbn10(text) == result["isbn10"]
    else:
        assert norvalt.isbn_to_isbn13(text) is None and norvalt.isbn_to_isbn10(text) is None


# ------------------------------------------------- calling rules

COMPLETIONS = ["iban_check_digits", "make_iban", "isbn_check_digit", "issn_check_digit", "ean_check_digit",
               "isin_check_digit", "lei_check_digits", "verhoeff_generate", "damm_generate", "isbn_to_isbn13",
               "isbn_to_isbn10"]


def test_completions_are_functions_of_the_second_module_in_order():
    start = norvalt._extra.__all__.index(COMPLETIONS[0])  # the bulk functions follow
    assert norvalt._extra.__all__[start:start + len(COMPLETIONS)] == COMPLETIONS
    for name in COMPLETIONS:
        function = getattr(norvalt, name)
        assert function.__name__ == name and function.__module__ == "norvalt._extra"
        assert function.__self__ is norvalt._extra and getattr(norvalt._extra, name) is function
        assert name not in norvalt._norvalt.__all__


ONE_PARAMETER = [name for name in COMPLETIONS if name != "make_iban"]


def _breaches(p):
    """(args, kwargs) that break the calling rules of a one-parameter function."""
    return [
        ((), {}), (("a", "b"), {}), (("a", "b"), {p: "c"}), (("a",), {p: "b"}), ((), {"text": "a"}),
        ((), {p: "a", "text": "b"}), ((None,), {}), ((b"DE89",), {}), ((), {p: 1234}),
        ((collections.OrderedDict(),), {}), ((), {1: "x"}),
    ]


def _message(function, args, kwargs):
    with pytest.raises(TypeError) as caught:
        function(*args, **kwargs)
    return str(caught.value)


@pytest.mark.parametrize("name", ONE_PARAMETER)
def test_one_parameter_calling_rules_are_those_of_the_28(name):
    function = getattr(norvalt, name)
    assert function.__text_signature__ == "(input)"
    for args, kwargs in _breaches("input"):
        expected = _message(norvalt.luhn_generate, args, kwargs).replace("luhn_generate", name)
        assert _message(function, args, kwargs) == expected, (args, kwargs)
    assert function(input="0") == function("0")


@pytest.mark.parametrize("args, kwargs, message", [
    ((), {}, "make_iban() missing 2 required positional arguments: 'country' and 'bban'"),
    (("DE",), {}, "make_iban() missing 1 required positional argument: 'bban'"),
    ((), {"bban": "1"}, "make_iban() missing 1 required positional argument: 'country'"),
    (("DE", "1", "2"), {}, "make_iban() takes 2 positional arguments but 3 were given"),
    (("DE",), {"country": "GB"}, "make_iban() got multiple values for argument 'country'"),
    ((), {"country": "DE", "text": "1"}, "make_iban() got an unexpected keyword argument 'text'"),
    ((None, "1"), {}, "argument 'country': 'NoneType' object cannot be converted to 'str'"),
    (("DE", b"1"), {}, "argument 'bban': 'bytes' object cannot be converted to 'str'"),
    ((), {"country": "DE", "bban": 1}, "argument 'bban': 'int' object cannot be converted to 'str'"),
])
def test_make_iban_calling_rules(args, kwargs, message):
    assert _message(norvalt.make_iban, args, kwargs) == message


def test_make_iban_takes_keywords():
    assert norvalt.make_iban.__text_signature__ == "(country, bban)"
    assert norvalt.make_iban(bban="370400440532013000", country="DE") == "DE89370400440532013000"
