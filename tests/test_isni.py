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


@pytest.mark.parametrize(
    "text, compact, formatted",
    [
        # published examples: the ISNI agency's and python-stdnum's documentation
        ("0000 0001 2281 955X", "000000012281955X", "0000 0001 2281 955X"),
        ("0000 0001 2281 955x", "000000012281955X", "0000 0001 2281 955X"),
        ("0000000121032683", "0000000121032683", "0000 0001 2103 2683"),
        ("0000-0001-2103-2683", "0000000121032683", "0000 0001 2103 2683"),
        # ORCID iDs are ISNIs
        ("0000-0002-1825-0097", "0000000218250097", "0000 0002 1825 0097"),
        ("0009.0001.5055.9262", "0009000150559262", "0009 0001 5055 9262"),
        ("0000000000000001", "0000000000000001", "0000 0000 0000 0001"),
    ],
)
def test_valid(text, compact, formatted):
    result = validated("isni", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None, "kind": "isni"}
    assert norvalt.validate_isni(formatted) == result


@pytest.mark.parametrize(
    "text, error",
    [
        ("", "invalid_length"),
        ("0000 0001 2103 268", "invalid_length"),
        ("0000 0001 2103 26833", "invalid_length"),
        ("ISNI 0000 0001 2103 2683", "invalid_length"),
        ("https://isni.org/isni/0000000121032683", "invalid_length"),
        ("000000012103268X", "invalid_checksum"),
        ("00000001210326X3", "invalid_charset"),  # only the check character may be an X
        ("X000000121032683", "invalid_charset"),
        ("000000012103268Y", "invalid_charset"),
        ("00000001210326\n3", "invalid_charset"),
        ("0000 0001 2103 2684", "invalid_checksum"),
        ("0000 0001 2130 2683", "invalid_checksum"),  # two digits swapped
        ("0000 0001 2281 9550", "invalid_checksum"),
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("isni", text), error, "isni")


@pytest.mark.parametrize(
    "text, check",
    [
        ("000000012281955", "X"),
        ("0000 0001 2103 268", "3"),
        ("0000-0002-1825-009", "7"),
        ("00000001210326", None),
        ("0000000121032683", None),
        ("00000001210326X", None),
    ],
)
def test_completion(text, check):
    assert norvalt.complete("isni", text) == check


@settings(max_examples=examples(200), deadline=None)
@given(body=st.text("0123456789", min_size=15, max_size=15))
def test_any_isni_is_valid_and_every_other_check_character_fails(body):
    isni = body + mod11_2(body)
    result = norvalt.validate_isni(isni.lower())
    assert result["is_valid"] and result["compact"] == isni
    assert result["formatted"] == " ".join(isni[i:i + 4] for i in range(0, 16, 4))
    assert norvalt.complete("isni", body) == isni[-1]
    for other in "0123456789X":
        if other != isni[-1]:
            assert norvalt.validate_isni(body + other)["error"] == "invalid_checksum"


def test_same_verdicts_as_python_stdnum():
    isni = pytest.importorskip("stdnum.isni")
    rng = random.Random(20261219)
    texts = []
    for _ in range(500):
        body = "".join(rng.choice("0123456789") for _ in range(15))
        number = body + mod11_2(body)
        i = rng.randrange(16)
        texts += [number, number[:i] + rng.choice("0123456789Xx") + number[i + 1:], number[:i] + number[i + 1:]]
    assert [norvalt.is_valid_isni(t) for t in texts] == [isni.is_valid(t) for t in texts]
