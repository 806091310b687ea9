import string

import pytest
from hypothesis import given, strategies as st

import norvalt
from conftest import COMMON_KEYS, assert_invalid, validated

# python-stdnum 2.2 has no VIN module: no peer to compare with here.
ALPHABET = "".join(c for c in string.digits + string.ascii_uppercase if c not in "IOQ")
CHECKS = string.digits + "X"


@pytest.mark.parametrize(
    "text, compact, strict",
    [
        # published VINs of North America, whose ninth character is the check character
        ("1M8GDM9AXKP042788", "1M8GDM9AXKP042788", True),  # X: the sum leaves 10
        ("1HGCM82633A004352", "1HGCM82633A004352", True),
        ("JH4KA7561PC008269", "JH4KA7561PC008269", True),
        ("5GZCZ43D13S812715", "5GZCZ43D13S812715", True),
        ("1m8gdm9axkp042788", "1M8GDM9AXKP042788", True),  # lower case folds
        ("1HG CM826 33A 004352", "1HGCM82633A004352", True),
        # European VINs, whose ninth character need not be one (the last two made up in that shape)
        ("WP0ZZZ99ZTS392124", "WP0ZZZ99ZTS392124", False),
        ("WVWZZZ1JZXW000001", "WVWZZZ1JZXW000001", False),
        ("VF1BB05CF12345678", "VF1BB05CF12345678", False),
    ],
)
def test_valid(text, compact, strict):
    result = validated("vin", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "vin",
        "wmi": compact[:3], "model_year": compact[9],
    }
    assert list(result) == COMMON_KEYS + ["wmi", "model_year"]
    assert validated("vin", text, strict=True) == (result if strict else {
        "is_valid": False, "compact": "", "formatted": "", "error": "invalid_checksum", "kind": "vin"})


@pytest.mark.parametrize(
    "text, error",
    [
        ("1HGCM82633A00435", "invalid_length"),
        ("1HGCM82633A0043521", "invalid_length"),
        ("1HGCM82633A00435/", "invalid_charset"),  # a slash is no separator
        ("1HGCM82633A0O4352", "invalid_charset"),  # never I, O or Q
        ("IHGCM82633A004352", "invalid_charset"),
        ("1HGCM82633A00435Q", "invalid_charset"),
        ("1hgcm82633a0o4352", "invalid_charset"),
        ("1HGCM82633A0043é", "invalid_charset"),  # é is two bytes: seventeen in all
        ("1HGCM82633A0043_2", "invalid_charset"),
        ("1HGCM82633A004\x0052", "invalid_charset"),
    ],
)
def test_invalid_in_both_forms(text, error):
    assert_invalid(validated("vin", text), error, "vin")
    assert_invalid(validated("vin", text, strict=True), error, "vin")


@pytest.mark.parametrize(
    "text",
    ["1HGCM82634A004352", "1HGCM82633A004353", "1M8GDM9A0KP042788", "1HGCM82633A004325",  # two swapped
     "WP0ZZZ99ZTS392124"],
)
def test_a_wrong_check_character_fails_the_strict_form_only(text):
    assert norvalt.is_valid_vin(text)
    assert_invalid(validated("vin", text, strict=True), "invalid_checksum", "vin")


@pytest.mark.parametrize(
    "text, answer",
    [("1M8GDM9A?KP042788", "X"), ("1hgcm826?3a004352", "3"), ("1HGCM82633A004352", "3"),
     ("1M8GDM9AXKP04278", None), ("1HGCM826?3A0O4352", None), ("1HGCM826_3A004352", "3")],
)
def test_completion(text, answer):
    # the ninth place may hold anything, the check character or a stand-in
    assert norvalt.complete("vin", text) == answer


vins = st.text(alphabet=ALPHABET, min_size=17, max_size=17)


@given(vin=vins)
def test_exactly_one_check_character_completes_any_vin(vin):
    candidates = [vin[:8] + c + vin[9:] for c in CHECKS]
    results = [norvalt.validate_vin_strict(c)["error"] for c in candidates]
    assert results.count(None) == 1
    assert set(results) <= {None, "invalid_checksum"}
    assert norvalt.complete("vin", vin) == CHECKS[results.index(None)]
    # the lenient form takes every one of them
    assert all(norvalt.is_valid_vin(c) for c in candidates)
