"""Any kind by its name: is_valid, validate and complete answer what the
kind's own functions answer, kinds() describes the table, and the national
kinds are reachable through their country's namespace."""

import keyword

import pytest

import kind_data
import norvalt
from norvalt import _extra

RECORDS = norvalt.kinds()
NAMES = [r["name"] for r in RECORDS]


def test_kinds_describes_every_kind_in_the_table_order():
    assert tuple(NAMES) == norvalt.KINDS
    for record in RECORDS:
        assert list(record) == ["name", "title", "country", "strict", "completion", "example"]
        assert record["title"] and record["example"]
        country = record["country"]
        if "." in record["name"]:
            assert country == record["name"].split(".")[0].upper() and norvalt.get_country(country) is not None
        else:
            assert country is None
    assert norvalt.kinds() == RECORDS and norvalt.kinds() is not RECORDS  # a fresh list each call


@pytest.mark.parametrize("record", RECORDS, ids=NAMES)
def test_each_example_validates_and_the_strict_flag_is_the_strict_form(record):
    kind, example = record["name"], record["example"]
    assert norvalt.is_valid(kind, example) and norvalt.validate(kind, example)["is_valid"]
    assert norvalt.is_valid(kind, example, strict=True)
    if record["strict"] and record["country"] is None:
        assert norvalt.validate(kind, example, strict=True) == getattr(norvalt, f"validate_{kind}_strict")(example)
    elif record["strict"]:
        assert norvalt.validate(kind, example, strict=True)["is_valid"]
    else:
        # a kind without a strict form answers with its lenient one
        assert norvalt.validate(kind, example, strict=True) == norvalt.validate(kind, example)


@pytest.mark.parametrize("kind", [k for k in NAMES if "." not in k])
def test_by_name_equals_the_kinds_own_pair(kind):
    texts = kind_data.of(kind).texts + ["", " ", "é", "1" * 300]
    for strict in (False, True):
        suffix = "_strict" if strict and f"validate_{kind}_strict" in norvalt.__all__ else ""
        for text in texts:
            assert norvalt.validate(kind, text, strict=strict) == getattr(norvalt, f"validate_{kind}{suffix}")(text)
            assert norvalt.is_valid(kind, text, strict=strict) is getattr(norvalt, f"is_valid_{kind}{suffix}")(text)


# complete() answers what the kind's check-digit function answers.
OWN_COMPLETIONS = {
    "iban": "iban_check_digits", "isbn": "isbn_check_digit", "issn": "issn_check_digit",
    "ean": "ean_check_digit", "isin": "isin_check_digit", "lei": "lei_check_digits",
}


@pytest.mark.parametrize("kind, function", OWN_COMPLETIONS.items())
def test_complete_is_the_kinds_check_digit_function(kind, function):
    texts = ["DE00370400440532013000", "030640615", "1234-567", "400638133393", "US037833100",
             "ABCD00EFGH12345678", "", "x", "1" * 300]
    for text in texts:
        assert norvalt.complete(kind, text) == getattr(norvalt, function)(text)


@pytest.mark.parametrize("text, digit", [
    ("411111111111111", "1"),  # the test Visa of 16 digits
    ("4111 1111 1111 111", "1"),
    ("37828224631000", "5"),  # American Express, 15
    ("7992739871", None),  # too short for a card
    ("4111-1111-1111-1111-111", None),  # 19 digits: already whole
    ("41111111111111a", None),
])
def test_complete_a_card_number(text, digit):
    assert norvalt.complete("credit_card", text) == digit
    if digit is not None:
        assert norvalt.is_valid_credit_card(text + digit)


def _check_part_back(kind, compact):
    """Whether completing the example without its check part gives the part
    back: a part at the end or at the start, or one inside the text that the
    completion recomputes from the whole text (the IBAN's)."""
    for cut in (1, 2):
        for rest, part in ((compact[:-cut], compact[-cut:]), (compact[cut:], compact[:cut])):
            if norvalt.complete(kind, rest) == part:
                return True
    whole = norvalt.complete(kind, compact)
    return whole is not None and whole in compact


def test_every_kind_with_a_check_part_completes_its_example():
    for record in RECORDS:
        kind = record["name"]
        if not record["completion"]:
            with pytest.raises(ValueError, match=f"kind '{kind}' has no check part to complete"):
                norvalt.complete(kind, record["example"])
            continue
        assert _check_part_back(kind, norvalt.validate(kind, record["example"])["compact"]), kind


@pytest.mark.parametrize("asked, message", [
    ("ibna", "unknown kind 'ibna'; did you mean 'iban'? (norvalt.kinds() lists every kind)"),
    ("emial", "unknown kind 'emial'; did you mean 'email'? (norvalt.kinds() lists every kind)"),
    ("cnpi", "unknown kind 'cnpi'; did you mean 'br.cnpj'? (norvalt.kinds() lists every kind)"),
    ("IBAN", "unknown kind 'IBAN'; did you mean 'iban'? (norvalt.kinds() lists every kind)"),
    ("vta", "unknown kind 'vta'; did you mean 'vat'? (norvalt.kinds() lists every kind)"),
    ("passport", "unknown kind 'passport'; norvalt.kinds() lists every kind"),
    ("", "unknown kind ''; norvalt.kinds() lists every kind"),
    ("iban\x00", "unknown kind 'iban\\x00'; did you mean 'iban'? (norvalt.kinds() lists every kind)"),
])
def test_an_unknown_kind_names_the_close_matches(asked, message):
    for call in (lambda: norvalt.is_valid(asked, "x"), lambda: norvalt.validate(asked, "x", strict=True),
                 lambda: norvalt.complete(asked, "x"), lambda: norvalt.is_valid_many(asked, ["x"])):
        with pytest.raises(ValueError) as caught:
            call()
        assert str(caught.value) == message


@pytest.mark.parametrize("call, message", [
    (lambda: norvalt.is_valid("iban", "x", True), "is_valid() takes 2 positional arguments but 3 were given"),
    (lambda: norvalt.validate("iban", "x", strict=1), "argument 'strict': 'int' object cannot be converted to 'bool'"),
    (lambda: norvalt.is_valid(b"iban", "x"), "argument 'kind': 'bytes' object cannot be converted to 'str'"),
    (lambda: norvalt.validate("iban", None), "argument 'input': 'NoneType' object cannot be converted to 'str'"),
    (lambda: norvalt.complete("iban"), "complete() missing 1 required positional argument: 'input'"),
])
def test_arguments_are_checked(call, message):
    with pytest.raises(TypeError) as caught:
        call()
    assert str(caught.value) == message


@pytest.mark.parametrize("call, message", [
    (lambda: norvalt.kinds("iban"), "kinds() takes 0 positional arguments but 1 were given"),
    (lambda: norvalt.kinds(kind="iban"), "kinds() got an unexpected keyword argument 'kind'"),
])
def test_kinds_takes_no_arguments(call, message):
    with pytest.raises(TypeError) as caught:
        call()
    assert str(caught.value) == message


def test_the_namespaces_of_the_national_kinds():
    national = [r for r in RECORDS if r["country"] is not None]
    for record in national:
        code, name = record["name"].split(".")
        space = getattr(norvalt, code)
        if keyword.iskeyword(code):
            assert getattr(norvalt, code + "_") is space
        entry = getattr(space, name)
        assert entry.name == record["name"] and entry.title == record["title"]
        example = record["example"]
        assert entry.is_valid(example) and entry.validate(example) == norvalt.validate(record["name"], example)
        assert entry.validate(example, strict=True) == norvalt.validate(record["name"], example, strict=True)
        if record["completion"]:
            compact = entry.validate(example)["compact"]
            assert entry.complete(compact) == norvalt.complete(record["name"], compact)
    # no global kind leaks into a namespace, and national kinds have no pair
    assert not any(hasattr(norvalt, f"validate_{r['name'].replace('.', '_')}") for r in national)


def test_a_namespace_is_made_from_records():
    from norvalt import _namespaces

    record = {"name": "iban", "title": "t", "country": None, "strict": True, "completion": True,
              "example": "DE89370400440532013000"}
    entry = _namespaces.Kind(record)
    assert entry.validate(record["example"], strict=True) == norvalt.validate_iban_strict(record["example"])
    assert entry.complete("DE00370400440532013000") == "89"
    assert _namespaces.attribute_names("in") == ["in", "in_"] and _namespaces.attribute_names("br") == ["br"]
    assert "iban" in repr(entry)


def test_the_extra_module_holds_the_by_name_functions():
    for name in ("is_valid", "validate", "complete", "kinds"):
        assert getattr(norvalt, name) is getattr(_extra, name) and name in _extra.__all__
