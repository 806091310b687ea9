import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind", "ean_type", "country_prefix"]


@pytest.mark.parametrize(
    "text, compact, ean_type, country_prefix",
    [
        ("4006381333931", "4006381333931", "ean13", "400"),
        ("400-638-133-393-1", "4006381333931", "ean13", "400"),
        ("5901234123457", "5901234123457", "ean13", "590"),
        ("0012345678905", "0012345678905", "ean13", "001"),
        # the prefix is the first three digits, no table is consulted
        ("9780306406157", "9780306406157", "ean13", "978"),
        ("0000000000000", "0000000000000", "ean13", "000"),
        ("2000000000008", "2000000000008", "ean13", "200"),
        ("96385074", "96385074", "ean8", ""),
        ("12345670", "12345670", "ean8", ""),
        ("9638-5074", "96385074", "ean8", ""),
    ],
)
def test_valid(text, compact, ean_type, country_prefix):
    result = validated("ean", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "ean",
        "ean_type": ean_type, "country_prefix": country_prefix,
    }
    assert list(result) == KEYS
    assert norvalt.validate_ean(compact) == result


@pytest.mark.parametrize(
    "text, error",
    [
        ("40063813339", "invalid_length"),
        ("123456789012", "invalid_length"),  # UPC-A length
        ("40063813339310", "invalid_length"),
        ("9638507", "invalid_length"),
        ("963850740", "invalid_length"),
        # the length is judged before the characters
        ("EAN 96385074", "invalid_length"),
        ("9638507é", "invalid_length"),  # é is two bytes: nine in all
        ("9638507X", "invalid_charset"),
        ("9638507x", "invalid_charset"),
        ("96385é4", "invalid_charset"),  # eight bytes
        ("9638507\n", "invalid_charset"),
        ("96385\x0074", "invalid_charset"),
        ("40063813339O1", "invalid_charset"),
        ("4006381333932", "invalid_checksum"),
        ("96385075", "invalid_checksum"),
        ("4006381333913", "invalid_checksum"),  # two digits swapped
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("ean", text), error, "ean")


def ean_check(body):
    # weights 3, 1, 3, ... leftwards from the digit before the check digit
    return str(-sum((3 if i % 2 == 0 else 1) * int(d) for i, d in enumerate(reversed(body))) % 10)


@settings(max_examples=examples(300), deadline=None)
@given(body=st.one_of(st.text("0123456789", min_size=7, max_size=7),
                      st.text("0123456789", min_size=12, max_size=12)),
       seps=st.lists(st.sampled_from(["", "", "-", " ", ".", "\t"]), min_size=13, max_size=13))
def test_any_ean_is_valid_and_stable(body, seps):
    ean = body + ean_check(body)
    result = norvalt.validate_ean("".join(c + s for c, s in zip(ean, seps)))
    assert result["is_valid"] and result["compact"] == result["formatted"] == ean
    assert result["ean_type"] == ("ean13" if len(ean) == 13 else "ean8")
    assert result["country_prefix"] == (ean[:3] if len(ean) == 13 else "")
    assert norvalt.validate_ean(ean)["compact"] == ean
    for other in "0123456789":
        if other != ean[-1]:
            assert norvalt.validate_ean(ean[:-1] + other)["error"] == "invalid_checksum"
