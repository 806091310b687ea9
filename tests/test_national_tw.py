"""Taiwan: the Unified Business Number, with the rule of the 2023 numbers."""

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("text", [
    "00501503",
    "22099131",
    "04541302",
    "0050 1503",
    "12345676",  # 7 in seventh place, 28 counting 10: 40
    "12345675",  # and 28 counting 1: 30
    "00501508",  # 15, a multiple of five, not of ten: valid since 2023
    "22099136",  # 35
])
def test_valid(text):
    compact = text.replace(" ", "")
    result = norvalt.validate("tw.ubn", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "tw.ubn"}
    assert list(result) == COMMON_KEYS


@pytest.mark.parametrize("text, error", [
    ("0050150", "invalid_length"),
    ("005015030", "invalid_length"),
    ("0050150X", "invalid_charset"),
    ("00501502", "invalid_checksum"),
    ("00501501", "invalid_checksum"),
    ("12345674", "invalid_checksum"),
])
def test_invalid(text, error):
    assert_invalid(norvalt.validate("tw.ubn", text), error, "tw.ubn")


@pytest.mark.parametrize("body, check", [
    ("0050150", "3"), ("2209913", "1"), ("1234567", "6"), ("005015", None), ("00501503", None),
])
def test_check_digit(body, check):
    # the digit that makes the sum a multiple of ten, valid under either rule
    assert norvalt.complete("tw.ubn", body) == check


def digit_sum(text):
    """The sum of the rule, 28 counting 10."""
    products = [int(d) * w for d, w in zip(text, (1, 2, 1, 2, 1, 2, 4, 1))]
    return sum(p // 10 + p % 10 for p in products)


def test_same_verdicts_as_stdnum():
    ubn = pytest.importorskip("stdnum.tw.ubn")
    numbers = completed("tw.ubn", digit_bodies(31, 50, 7))
    assert len(numbers) == 50
    differences = disagreements("tw.ubn", ubn.is_valid, one_character_changes(numbers, "0123456789"))
    # stdnum keeps the rule of multiples of ten; since 2023 a multiple of five is enough
    assert differences
    assert [t for t, verdict in differences
            if not (verdict and (digit_sum(t) % 5 == 0 or (t[6] == "7" and (digit_sum(t) + 1) % 5 == 0)))] == []
