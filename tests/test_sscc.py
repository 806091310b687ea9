import random

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind", "extension_digit", "gs1_prefix", "issuer",
        "issuer_country"]


def gs1_check(body):
    # weights 3, 1, 3, ... leftwards from the digit before the check digit
    return str(-sum((3 if i % 2 == 0 else 1) * int(d) for i, d in enumerate(reversed(body))) % 10)


@pytest.mark.parametrize(
    "text, compact, extension, prefix, issuer, country",
    [
        # GS1's own example: extension 1, company prefix 0614141, serial reference 123456789
        ("106141411234567897", "106141411234567897", "1", "061", "member_organisation", "US"),
        ("1 0614141 123456789 7", "106141411234567897", "1", "061", "member_organisation", "US"),
        ("0 0614141 123456789 0", "006141411234567890", "0", "061", "member_organisation", "US"),
        ("340123450000000000", "340123450000000000", "3", "401", "member_organisation", "DE"),
        ("3.5412345.000000001.4", "354123450000000014", "3", "541", "member_organisation", "BE"),
        ("376123450000010015", "376123450000010015", "3", "761", "member_organisation", "CH"),
        ("3\t950 1234 5678 9012 38", "395012345678901238", "3", "950", "global_office", None),
        ("021234567890123450", "021234567890123450", "0", "212", "restricted_circulation", None),
        ("014012345678901238", "014012345678901238", "0", "140", "unassigned", None),
    ],
)
def test_valid(text, compact, extension, prefix, issuer, country):
    result = validated("sscc", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "sscc",
        "extension_digit": extension, "gs1_prefix": prefix, "issuer": issuer, "issuer_country": country,
    }
    assert list(result) == KEYS


@pytest.mark.parametrize(
    "text, error",
    [
        ("", "invalid_length"),
        ("10614141123456789", "invalid_length"),
        ("1061414112345678970", "invalid_length"),
        ("4006381333931", "invalid_length"),  # a GTIN is no SSCC
        ("(00)106141411234567897", "invalid_length"),  # the application identifier is not part of it
        ("00106141411234567897", "invalid_length"),
        ("10614141123456789X", "invalid_charset"),
        ("1061414112345678٩7", "invalid_length"),  # two bytes: nineteen in all
        ("106141411234567898", "invalid_checksum"),
        ("106141411234567879", "invalid_checksum"),  # two digits swapped
        ("016141411234567897", "invalid_checksum"),
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("sscc", text), error, "sscc")


@pytest.mark.parametrize(
    "text, check",
    [
        ("10614141123456789", "7"),
        ("1 0614141 123456789", "7"),
        ("34012345000000000", "0"),
        ("1061414112345678", None),
        ("106141411234567897", None),
        ("1061414112345678X", None),
    ],
)
def test_completion(text, check):
    assert norvalt.complete("sscc", text) == check


@settings(max_examples=examples(200), deadline=None)
@given(body=st.text("0123456789", min_size=17, max_size=17))
def test_any_sscc_is_valid_and_reads_its_prefix_as_a_gtin13_does(body):
    sscc = body + gs1_check(body)
    result = norvalt.validate_sscc(sscc)
    assert result["is_valid"] and result["compact"] == sscc and result["extension_digit"] == sscc[0]
    assert norvalt.complete("sscc", body) == sscc[-1]
    # the company prefix after the extension digit is read from GS1's list as a GTIN-13's
    gtin13 = sscc[1:13] + gs1_check(sscc[1:13])
    if not gtin13.startswith("00000"):
        gtin = norvalt.validate_gtin(gtin13)
        assert [result[k] for k in KEYS[6:]] == [gtin[k] for k in KEYS[6:]]
    for other in "0123456789":
        if other != sscc[-1]:
            assert norvalt.validate_sscc(sscc[:-1] + other)["error"] == "invalid_checksum"


def test_same_verdicts_as_python_stdnum_gs1_check_digit():
    # python-stdnum has no SSCC module: its GS1 check digit (stdnum.ean) on eighteen digits is the rule
    ean = pytest.importorskip("stdnum.ean")
    rng = random.Random(20261219)
    texts = []
    for _ in range(500):
        body = "".join(rng.choice("0123456789") for _ in range(17))
        sscc = body + ean.calc_check_digit(body)
        i = rng.randrange(18)
        texts += [sscc, sscc[:i] + rng.choice("0123456789X") + sscc[i + 1:], sscc[:i] + sscc[i + 1:]]

    def oracle(text):
        return len(text) == 18 and text.isdigit() and ean.calc_check_digit(text[:-1]) == text[-1]

    assert [norvalt.is_valid_sscc(t) for t in texts] == [oracle(t) for t in texts]
