import random

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated


def mod11_2(digits):
    """ISO 7064 MOD 11-2: the check character of fifteen digits."""
    total = 0
    for d in digits:
        total = (total + int(d)) * 2 % 11
    check = (12 - total) % 11
    return "X" if check == 10 else str(check)


def hyphenated(orcid):
    return "-".join(orcid[i:i + 4] for i in range(0, 16, 4))


@pytest.mark.parametrize(
    "text, compact",
    [
        # ORCID's documentation examples and published researchers' iDs
        ("0000-0002-1825-0097", "0000000218250097"),
        ("0000-0001-5109-3700", "0000000151093700"),
        ("0000-0002-1694-233X", "000000021694233X"),
        ("0000 0002 1694 233x", "000000021694233X"),
        ("0000-0002-1642-628X", "000000021642628X"),
        ("0009-0001-5055-9262", "0009000150559262"),
        ("0000-0003-1620-1408", "0000000316201408"),
    ],
)
def test_valid_in_both_forms(text, compact):
    for strict in (False, True):
        result = validated("orcid", text, strict)
        assert result == {"is_valid": True, "compact": compact, "formatted": hyphenated(compact), "error": None,
                          "kind": "orcid"}


@pytest.mark.parametrize(
    "text, error",
    [
        ("", "invalid_length"),
        ("0000-0002-1825-009", "invalid_length"),
        ("https://orcid.org/0000-0002-1825-0097", "invalid_length"),
        ("0000-0002-182X-0097", "invalid_charset"),
        ("0000-0002-1825-009Y", "invalid_charset"),
        ("0000-0002-1825-0098", "invalid_checksum"),
        ("0000-0002-1852-0097", "invalid_checksum"),  # two digits swapped
    ],
)
def test_invalid_in_both_forms(text, error):
    for strict in (False, True):
        assert_invalid(validated("orcid", text, strict), error, "orcid")


def ends(body):
    return body + mod11_2(body)


@pytest.mark.parametrize(
    "orcid, in_block",
    [
        # the ends of the blocks ISNI reserved for ORCID, as ORCID states them
        ("0000000150000007", True),
        (ends("000000014999999"), False),
        (ends("000000015000001"), True),
        ("0000000350000001", True),
        (ends("000000035000001"), False),
        (ends("000000034999999"), True),
        (ends("000900000000000"), True),
        (ends("000899999999999"), False),
        (ends("000900099999999"), True),
        (ends("000900100000000"), False),  # 0009-0010-0000-0003 is past the end 0009-0010-0000-0000
        (ends("000900100000001"), False),
        # valid ISNIs of other agencies
        ("000000012281955X", False),
        ("0000000121032683", False),
        ("0000000000000001", False),
        (ends("000100000000000"), False),
    ],
)
def test_strict_blocks(orcid, in_block):
    assert norvalt.is_valid_orcid(orcid)
    result = validated("orcid", hyphenated(orcid), strict=True)
    if in_block:
        assert result["is_valid"] and result["compact"] == orcid
    else:
        assert_invalid(result, "invalid_prefix", "orcid")
    assert norvalt.is_valid("orcid", orcid, strict=True) is in_block


@pytest.mark.parametrize(
    "text, check",
    [
        ("0000-0002-1825-009", "7"),
        ("0000-0002-1694-233", "X"),
        ("000000021694233", "X"),
        ("0000-0002-1825-00", None),
        ("0000-0002-1825-0097", None),
    ],
)
def test_completion(text, check):
    assert norvalt.complete("orcid", text) == check


@settings(max_examples=examples(200), deadline=None)
@given(body=st.text("0123456789", min_size=15, max_size=15))
def test_orcid_and_isni_agree_but_for_the_display(body):
    orcid = body + mod11_2(body)
    result, isni = norvalt.validate_orcid(orcid), norvalt.validate_isni(orcid)
    assert result["is_valid"] and isni["is_valid"] and result["compact"] == isni["compact"] == orcid
    assert result["formatted"] == isni["formatted"].replace(" ", "-")
    strict = norvalt.validate_orcid_strict(orcid)
    assert strict["is_valid"] == ("0000000150000007" <= orcid <= "0000000350000001"
                                  or "0009000000000000" <= orcid <= "0009001000000000")
    for other in "0123456789X":
        if other != orcid[-1]:
            assert norvalt.validate_orcid(body + other)["error"] == "invalid_checksum"


def test_same_verdicts_as_python_stdnum_mod_11_2():
    # python-stdnum has no ORCID module: its ISO 7064 MOD 11-2 on sixteen characters is the rule
    mod_11_2 = pytest.importorskip("stdnum.iso7064.mod_11_2")
    rng = random.Random(20261219)
    texts = []
    for _ in range(500):
        body = rng.choice(["00000001", "00000002", "00000003", "00090000"]) + "".join(
            rng.choice("0123456789") for _ in range(7))
        orcid = hyphenated(body + mod_11_2.calc_check_digit(body))
        i = rng.randrange(len(orcid))
        texts += [orcid, orcid[:i] + rng.choice("0123456789Xx") + orcid[i + 1:], orcid[:i] + orcid[i + 1:]]

    def oracle(text):
        compact = text.replace("-", "").upper()
        return (len(compact) == 16 and compact[:-1].isdigit() and (compact[-1].isdigit() or compact[-1] == "X")
                and mod_11_2.is_valid(compact))

    assert [norvalt.is_valid_orcid(t) for t in texts] == [oracle(t) for t in texts]
