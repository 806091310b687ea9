"""Russia: the INN (taxpayer number) of organisations and persons."""

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("text, compact, form", [
    ("7707083893", "7707083893", "organisation"),
    ("7830002293", "7830002293", "organisation"),
    ("7736050003", "7736050003", "organisation"),
    ("1234567894", "1234567894", "organisation"),
    ("500100732259", "500100732259", "person"),
    ("1234 5678 9047", "123456789047", "person"),
])
def test_valid(text, compact, form):
    result = norvalt.validate("ru.inn", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact, "error": None,
                      "kind": "ru.inn", "form": form, "region": compact[:2]}
    assert list(result) == COMMON_KEYS + ["form", "region"]


@pytest.mark.parametrize("text, error", [
    ("123456789", "invalid_length"),
    ("12345678904", "invalid_length"),  # eleven: neither form
    ("1234567890471", "invalid_length"),
    ("77070838X3", "invalid_charset"),
    ("1234567895", "invalid_checksum"),
    ("123456789037", "invalid_checksum"),  # the first of a person's two
    ("123456789048", "invalid_checksum"),  # the second
])
def test_invalid(text, error):
    assert_invalid(norvalt.validate("ru.inn", text), error, "ru.inn")


@pytest.mark.parametrize("body, check", [
    ("770708389", "3"), ("1234567890", "47"), ("5001007322", "59"), ("12345678", None), ("12345678904", None),
    ("77070838X", None),
])
def test_check_digits(body, check):
    assert norvalt.complete("ru.inn", body) == check


def test_same_verdicts_as_stdnum():
    inn = pytest.importorskip("stdnum.ru.inn")
    numbers = completed("ru.inn", digit_bodies(4, 30, 9) + digit_bodies(5, 30, 10))
    assert len(numbers) == 60
    assert disagreements("ru.inn", inn.is_valid, one_character_changes(numbers, "0123456789")) == []
