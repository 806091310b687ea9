"""US numbers: the Employer Identification Number (us.ein), nine digits under a prefix the IRS
assigns; a format check, with no check digit."""

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind"]
# The prefixes the IRS does not assign (its list of EIN prefixes by campus).
UNASSIGNED = {0, 7, 8, 9, 17, 18, 19, 28, 29, 49, 69, 70, 78, 79, 89, 96, 97}


@pytest.mark.parametrize(
    "text, compact, formatted",
    [
        ("91-1144442", "911144442", "91-1144442"),
        ("04-2103594", "042103594", "04-2103594"),
        ("530196605", "530196605", "53-0196605"),
        ("20 1234567", "201234567", "20-1234567"),  # an online application's prefix
        ("31-0000000", "310000000", "31-0000000"),  # a format check: any nine digits after the prefix
    ],
)
def test_valid(text, compact, formatted):
    result = validated("us.ein", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "us.ein"}
    assert list(result) == KEYS
    assert norvalt.us.ein.validate(formatted) == result


@pytest.mark.parametrize(
    "text, error",
    [
        ("91-114444", "invalid_length"),
        ("91-11444420", "invalid_length"),
        ("91-114444X", "invalid_charset"),
        ("9l-1144442", "invalid_charset"),
        *[(f"{p:02}-1144442", "invalid_prefix") for p in sorted(UNASSIGNED)],
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("us.ein", text), error, "us.ein")


def test_no_completion():
    assert not [k for k in norvalt.kinds() if k["name"] == "us.ein"][0]["completion"]


@settings(max_examples=examples(200), deadline=None)
@given(prefix=st.integers(0, 99), rest=st.integers(0, 10**7 - 1))
def test_any_number_is_judged_by_its_prefix_alone(prefix, rest):
    number = f"{prefix:02}{rest:07}"
    assert validated("us.ein", number)["is_valid"] is (prefix not in UNASSIGNED)


def test_same_verdicts_as_stdnum():
    peer = pytest.importorskip("stdnum.us.ein")
    for prefix in range(100):
        for rest in ("1144442", "0000000", "9999999", "114444X"):
            number = f"{prefix:02}{rest}"
            assert norvalt.is_valid("us.ein", number) is peer.is_valid(number), number
