"""Dominican Republic: the RNC of organisations and the cédula of persons."""

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("text, compact, formatted, form", [
    ("1-01-85004-3", "101850043", "1-01-85004-3", "rnc"),
    ("131246796", "131246796", "1-31-24679-6", "rnc"),
    ("401506254", "401506254", "4-01-50625-4", "rnc"),
    ("00113918205", "00113918205", "001-1391820-5", "cedula"),
    ("224-0002211-1", "22400022111", "224-0002211-1", "cedula"),
])
def test_valid(text, compact, formatted, form):
    result = norvalt.validate("do.rnc", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None, "kind": "do.rnc",
                      "form": form}
    assert list(result) == COMMON_KEYS + ["form"]


@pytest.mark.parametrize("text, error", [
    ("10185004", "invalid_length"),
    ("1018500431", "invalid_length"),  # ten: neither form
    ("001139182051", "invalid_length"),
    ("1018A0043", "invalid_charset"),
    ("0011391820A", "invalid_charset"),
    ("101850042", "invalid_checksum"),
    ("00113918204", "invalid_checksum"),
])
def test_invalid(text, error):
    assert_invalid(norvalt.validate("do.rnc", text), error, "do.rnc")


@pytest.mark.parametrize("body, check", [
    ("1-01-85004", "3"), ("13124679", "6"), ("0011391820", "5"), ("2240002211", "1"), ("1018500", None),
    ("101850043", None), ("1018A004", None),
])
def test_check_digit(body, check):
    assert norvalt.complete("do.rnc", body) == check


@pytest.mark.parametrize("module, bodies", [
    ("stdnum.do.rnc", digit_bodies(51, 50, 8)),
    ("stdnum.do.cedula", digit_bodies(52, 50, 10)),
])
def test_same_verdicts_as_stdnum(module, bodies):
    oracle = pytest.importorskip(module)
    numbers = completed("do.rnc", bodies)
    assert len(numbers) == 50
    differences = disagreements("do.rnc", oracle.is_valid, one_character_changes(numbers, "0123456789"))
    # stdnum also accepts a list of issued numbers that fail the check digit; norvalt has no such list
    assert [t for t, verdict in differences if not (not verdict and t in oracle.whitelist)] == []
