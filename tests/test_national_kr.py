"""South Korea: the business registration number, a format check only."""

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("text, compact, formatted", [
    ("116-82-00276", "1168200276", "116-82-00276"),
    ("134-86-72683", "1348672683", "134-86-72683"),
    ("124-81-00998", "1248100998", "124-81-00998"),
    # the last digit is not tested: numbers in circulation fail its formula
    ("116-82-00277", "1168200277", "116-82-00277"),
])
def test_valid(text, compact, formatted):
    result = norvalt.validate("kr.brn", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "kr.brn", "tax_office": compact[:3], "business_type": compact[3:5]}
    assert list(result) == COMMON_KEYS + ["tax_office", "business_type"]


@pytest.mark.parametrize("text, error", [
    ("116820027", "invalid_length"),
    ("11682002761", "invalid_length"),
    ("116820027X", "invalid_charset"),
    ("1008200276", "invalid_structure"),  # no tax office below 101
    ("1160000276", "invalid_structure"),  # no business type 00
    ("1168200006", "invalid_structure"),  # no serial number 0000
])
def test_invalid(text, error):
    assert_invalid(norvalt.validate("kr.brn", text), error, "kr.brn")


def test_no_completion():
    assert [k["completion"] for k in norvalt.kinds() if k["name"] == "kr.brn"] == [False]
    with pytest.raises(ValueError, match="no check part"):
        norvalt.complete("kr.brn", "116820027")


def test_same_verdicts_as_stdnum():
    brn = pytest.importorskip("stdnum.kr.brn")
    numbers = [n for n in digit_bodies(12, 80, 10, "1") if norvalt.is_valid("kr.brn", n)]
    assert len(numbers) > 70
    # neither tests the last digit
    assert disagreements("kr.brn", brn.is_valid, one_character_changes(numbers, "0123456789")) == []
