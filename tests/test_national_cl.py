"""Chile: the RUT (tax and identity number)."""

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("text, compact, formatted", [
    ("76086428-5", "760864285", "76.086.428-5"),
    ("12.531.909-2", "125319092", "12.531.909-2"),
    ("60.803.000-K", "60803000K", "60.803.000-K"),  # the tax service's own
    ("61.704.000-k", "61704000K", "61.704.000-K"),  # k is folded
    ("97.004.000-5", "970040005", "97.004.000-5"),
    ("1.000.005-K", "1000005K", "1.000.005-K"),  # seven digits and the check
])
def test_valid(text, compact, formatted):
    result = norvalt.validate("cl.rut", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "cl.rut"}
    assert list(result) == COMMON_KEYS
    assert norvalt.cl.rut.is_valid(text) is True


@pytest.mark.parametrize("text, error", [
    ("1253190", "invalid_length"),
    ("1253190921", "invalid_length"),
    ("76086A28-5", "invalid_charset"),
    ("7608642K5", "invalid_charset"),  # K only in the check place
    ("76086428X", "invalid_charset"),
    ("12531909-3", "invalid_checksum"),
    ("60803000-0", "invalid_checksum"),
    ("1000005-0", "invalid_checksum"),
])
def test_invalid(text, error):
    assert_invalid(norvalt.validate("cl.rut", text), error, "cl.rut")


@pytest.mark.parametrize("body, check", [
    ("12531909", "2"), ("60.803.000", "K"), ("1000005", "K"), ("9700400", "5"),
    ("125319", None), ("125319092", None), ("1253190K", None),
])
def test_check_character(body, check):
    assert norvalt.complete("cl.rut", body) == check


def test_same_verdicts_as_stdnum():
    rut = pytest.importorskip("stdnum.cl.rut")
    numbers = completed("cl.rut", digit_bodies(1, 40, 8) + digit_bodies(2, 20, 7))
    assert len(numbers) == 60 and any(n.endswith("K") for n in numbers)
    assert disagreements("cl.rut", rut.is_valid, one_character_changes(numbers, "0123456789K")) == []
