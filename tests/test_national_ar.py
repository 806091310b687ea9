"""Argentina: the CUIT (AFIP tax code)."""

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("text, compact, formatted", [
    ("20-05536168-2", "20055361682", "20-05536168-2"),
    ("20267565393", "20267565393", "20-26756539-3"),
    ("33-69345023-9", "33693450239", "33-69345023-9"),  # the tax administration's own
    ("30-54668997-9", "30546689979", "30-54668997-9"),
    ("30 70308853 4", "30703088534", "30-70308853-4"),
])
def test_valid(text, compact, formatted):
    result = norvalt.validate("ar.cuit", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "ar.cuit", "prefix": compact[:2]}
    assert list(result) == COMMON_KEYS + ["prefix"]
    assert norvalt.ar.cuit.is_valid(text) is True


@pytest.mark.parametrize("text, error", [
    ("2026756539", "invalid_length"),
    ("202675653933", "invalid_length"),
    ("2026756539X", "invalid_charset"),
    ("20267565/93", "invalid_charset"),
    ("21267565393", "invalid_prefix"),  # no such type of taxpayer
    ("40267565393", "invalid_prefix"),
    ("20267565392", "invalid_checksum"),
    ("30546689978", "invalid_checksum"),
])
def test_invalid(text, error):
    assert_invalid(norvalt.validate("ar.cuit", text), error, "ar.cuit")
    assert norvalt.is_valid("ar.cuit", text) is False


@pytest.mark.parametrize("body, check", [
    ("2026756539", "3"),
    ("20-05536168", "2"),
    ("3369345023", "9"),
    ("2000000001", "9"),  # a remainder of 1 gives 9
    ("2300000000", "0"),  # a remainder of 0 gives 0
    ("2100000000", None),  # an unknown type prefix has no valid completion
    ("202675653", None),
    ("20267565393", None),
    ("202675653X", None),
])
def test_check_digit(body, check):
    assert norvalt.complete("ar.cuit", body) == check


PREFIXES = ["20", "23", "24", "27", "30", "33", "34", "50", "51", "55"]


def test_same_verdicts_as_stdnum():
    cuit = pytest.importorskip("stdnum.ar.cuit")
    numbers = completed("ar.cuit", [b for i, p in enumerate(PREFIXES) for b in digit_bodies(i, 8, 10, p)])
    assert len(numbers) == 80
    assert disagreements("ar.cuit", cuit.is_valid, one_character_changes(numbers, "0123456789")) == []
