"""Colombia: the NIT (tax number)."""

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("text, compact, formatted", [
    ("213.123.432-1", "2131234321", "213.123.432-1"),
    ("800.197.268-4", "8001972684", "800.197.268-4"),  # the tax authority's own
    ("899.999.068-1", "8999990681", "899.999.068-1"),
    ("860002964-4", "8600029644", "860.002.964-4"),
    ("1234567-2", "12345672", "1.234.567-2"),  # the shortest
    ("123456789012345-2", "1234567890123452", "123.456.789.012.345-2"),  # the longest
])
def test_valid(text, compact, formatted):
    result = norvalt.validate("co.nit", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "co.nit"}
    assert list(result) == COMMON_KEYS


@pytest.mark.parametrize("text, error", [
    ("1234567", "invalid_length"),
    ("12345678901234567", "invalid_length"),
    ("21312343X1", "invalid_charset"),
    ("2131234325", "invalid_checksum"),
    ("8001972685", "invalid_checksum"),
])
def test_invalid(text, error):
    assert_invalid(norvalt.validate("co.nit", text), error, "co.nit")


@pytest.mark.parametrize("body, check", [
    ("213.123.432", "1"), ("800197268", "4"), ("1234567", "2"), ("123456789012345", "2"),
    ("123456", None), ("1234567890123456", None), ("12345X7", None),
])
def test_check_digit(body, check):
    assert norvalt.complete("co.nit", body) == check


def test_same_verdicts_as_stdnum():
    nit = pytest.importorskip("stdnum.co.nit")
    numbers = completed("co.nit", [b for n in (7, 9, 12, 15) for b in digit_bodies(n, 10, n)])
    assert len(numbers) == 40
    assert disagreements("co.nit", nit.is_valid, one_character_changes(numbers, "0123456789")) == []
