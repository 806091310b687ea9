import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind", "isbn_type", "isbn10", "isbn13"]


@pytest.mark.parametrize(
    "text, compact, formatted, isbn_type, isbn10, isbn13",
    [
        ("0306406152", "0306406152", "0-306-40615-2", "isbn10", "0306406152", "9780306406157"),
        ("0-306-40615-2", "0306406152", "0-306-40615-2", "isbn10", "0306406152", "9780306406157"),
        ("0 8044 2957 X", "080442957X", "0-804-42957-X", "isbn10", "080442957X", "9780804429573"),
        ("978-0-306-40615-7", "9780306406157", "978-0-306-40615-7", "isbn13", "0306406152", "9780306406157"),
        ("9780804429573", "9780804429573", "978-0-804-42957-3", "isbn13", "080442957X", "9780804429573"),
        # 979 numbers have no ISBN-10, and are grouped like any other ISBN-13
        ("9791090636071", "9791090636071", "979-1-090-63607-1", "isbn13", None, "9791090636071"),
        # derived ISBN-13 check digit 0, and ISBN-10 check digit 0
        ("0000000000", "0000000000", "0-000-00000-0", "isbn10", "0000000000", "9780000000002"),
        ("9780000000002", "9780000000002", "978-0-000-00000-2", "isbn13", "0000000000", "9780000000002"),
        ("097522980X", "097522980X", "0-975-22980-X", "isbn10", "097522980X", "9780975229804"),
    ],
)
def test_valid(text, compact, formatted, isbn_type, isbn10, isbn13):
    result = validated("isbn", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": formatted, "error": None, "kind": "isbn",
        "isbn_type": isbn_type, "isbn10": isbn10, "isbn13": isbn13,
    }
    assert list(result) == KEYS
    for form in (compact, formatted):
        assert norvalt.validate_isbn(form)["compact"] == compact


@pytest.mark.parametrize(
    "isbn10, isbn13",
    [
        ("0306406152", "9780306406157"),
        ("080442957X", "9780804429573"),  # remainder 1 gives the check character X
        ("0000000000", "9780000000002"),
        ("0471958697", "9780471958697"),
    ],
)
def test_conversion_both_ways(isbn10, isbn13):
    assert norvalt.validate_isbn(isbn10)["isbn13"] == isbn13
    assert norvalt.validate_isbn(isbn13)["isbn10"] == isbn10


@pytest.mark.parametrize("isbn13", ["9791090636071", "9798886451740", "9790000000001"])
def test_979_has_no_isbn10(isbn13):
    result = norvalt.validate_isbn(isbn13)
    assert result["is_valid"] and result["isbn_type"] == "isbn13"
    assert result["isbn10"] is None and result["isbn13"] == isbn13


def test_derived_isbn13_ignores_the_isbn10_check_character():
    # Same nine digits, so the same ISBN-13, whatever character 10 was.
    assert norvalt.validate_isbn("0306406152")["isbn13"] == "9780306406157"
    assert norvalt.validate_isbn("0306406153")["error"] == "invalid_checksum"


@pytest.mark.parametrize(
    "text, error",
    [
        ("030640615", "invalid_length"),
        ("03064061521", "invalid_length"),
        ("978030640615", "invalid_length"),
        ("97803064061570", "invalid_length"),
        # a byte that is neither a digit, X, x nor a separator ends compaction
        ("ISBN 0306406152", "invalid_length"),
        ("ISBN 978-0-306-40615-7", "invalid_length"),
        ("0306406152\n", "invalid_length"),
        ("030640615/2", "invalid_length"),
        ("0306406152é", "invalid_length"),
        ("03064061\x0052", "invalid_length"),
        # an X is only a check character of an ISBN-10
        ("03064X6152", "invalid_charset"),
        ("03064x6152", "invalid_charset"),
        ("X306406152", "invalid_charset"),
        ("03064061X2", "invalid_charset"),
        ("978030640615X", "invalid_charset"),
        ("X780306406157", "invalid_charset"),
        ("XXXXXXXXXXXXX", "invalid_charset"),
        ("12X4567890123", "invalid_charset"),  # charset before prefix
        # thirteen digits that are no book number, even with a good EAN check
        ("1234567890123", "invalid_prefix"),
        ("4006381333931", "invalid_prefix"),
        ("9770306406157", "invalid_prefix"),
        ("0306406153", "invalid_checksum"),
        ("030640615X", "invalid_checksum"),
        ("0804429570", "invalid_checksum"),
        ("9780306406158", "invalid_checksum"),
        ("9790306406157", "invalid_checksum"),
        ("9791090636070", "invalid_checksum"),
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("isbn", text), error, "isbn")


# An independent reckoning of both check characters, to check the core against.
def isbn10_check(nine):
    r = sum((10 - i) * int(d) for i, d in enumerate(nine)) % 11
    return "X" if (11 - r) % 11 == 10 else str((11 - r) % 11)


def isbn13_check(twelve):
    return str(-sum((3 if i % 2 else 1) * int(d) for i, d in enumerate(twelve)) % 10)


separators = st.sampled_from(["", "", "-", " ", ".", "\t"])


def scatter(text, seps):
    return "".join(c + s for c, s in zip(text, seps))


@settings(max_examples=examples(300), deadline=None)
@given(nine=st.text("0123456789", min_size=9, max_size=9),
       seps=st.lists(separators, min_size=10, max_size=10), lower=st.booleans())
def test_any_isbn10_converts_and_round_trips(nine, seps, lower):
    isbn10 = nine + isbn10_check(nine)
    isbn13 = "978" + nine + isbn13_check("978" + nine)
    text = scatter(isbn10.lower() if lower else isbn10, seps)
    result = norvalt.validate_isbn(text)
    assert result["is_valid"] and result["compact"] == isbn10
    assert result["isbn10"] == isbn10 and result["isbn13"] == isbn13
    for form in (result["compact"], result["formatted"]):
        assert norvalt.validate_isbn(form)["compact"] == isbn10
    back = norvalt.validate_isbn(isbn13)
    assert back["is_valid"] and back["isbn10"] == isbn10 and back["isbn13"] == isbn13


@settings(max_examples=examples(300), deadline=None)
@given(prefix=st.sampled_from(["978", "979"]), nine=st.text("0123456789", min_size=9, max_size=9),
       seps=st.lists(separators, min_size=13, max_size=13))
def test_any_isbn13_is_valid_and_stable(prefix, nine, seps):
    isbn13 = prefix + nine + isbn13_check(prefix + nine)
    result = norvalt.validate_isbn(scatter(isbn13, seps))
    assert result["is_valid"] and result["compact"] == isbn13 and result["isbn13"] == isbn13
    assert result["isbn10"] == (nine + isbn10_check(nine) if prefix == "978" else None)
    for form in (result["compact"], result["formatted"]):
        assert norvalt.validate_isbn(form)["compact"] == isbn13
    # a wrong check digit is always caught
    wrong = isbn13[:-1] + str((int(isbn13[-1]) + 1) % 10)
    assert norvalt.validate_isbn(wrong)["error"] == "invalid_checksum"
