import random
import string

import pytest
from hypothesis import given, strategies as st

import norvalt
from conftest import COMMON_KEYS, assert_invalid, validated

# The characters of a CUSIP's first eight places.
ALPHABET = string.digits + string.ascii_uppercase + "*@#"


@pytest.mark.parametrize(
    "text, compact",
    [
        # published CUSIPs of listed shares and a Treasury note
        ("037833100", "037833100"),
        ("17275R102", "17275R102"),
        ("38259P508", "38259P508"),
        ("594918104", "594918104"),
        ("68389X105", "68389X105"),
        ("459200101", "459200101"),
        ("30231G102", "30231G102"),
        ("912828XT2", "912828XT2"),
        ("91324PAE2", "91324PAE2"),
        ("DUS0421C5", "DUS0421C5"),  # letters in the issue part too
        ("38259p 508", "38259P508"),  # lower case folds, separators drop
        ("0378-3310-0", "037833100"),
        # the private-placement characters weigh 36, 37 and 38
        ("0378331*1", "0378331*1"),
        ("123#5@7*7", "123#5@7*7"),
    ],
)
def test_valid(text, compact):
    result = validated("cusip", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "cusip",
        "issuer": compact[:6], "issue": compact[6:8],
    }
    assert list(result) == COMMON_KEYS + ["issuer", "issue"]


@pytest.mark.parametrize(
    "text, error",
    [
        ("03783310", "invalid_length"),
        ("0378331000", "invalid_length"),
        ("03783310/", "invalid_charset"),  # a slash is no separator, and has no value
        ("0378_3100", "invalid_charset"),
        ("03783é00", "invalid_charset"),  # é is two bytes: nine in all
        ("037833\x0000", "invalid_charset"),
        ("03783310A", "invalid_charset"),  # the check character is always a digit
        ("0378331*A", "invalid_charset"),
        ("03783310*", "invalid_charset"),
        ("DUS0421CN", "invalid_charset"),
        ("037833101", "invalid_checksum"),
        ("307833100", "invalid_checksum"),  # two digits swapped
        ("17275S102", "invalid_checksum"),
        ("0378331@1", "invalid_checksum"),  # @ is not *
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("cusip", text), error, "cusip")


@pytest.mark.parametrize(
    "text, answer",
    [("03783310", "0"), ("17275r10", "2"), ("0378331*", "1"), ("0378331", None), ("037833100", None),
     ("0378331_", None)],
)
def test_completion(text, answer):
    assert norvalt.complete("cusip", text) == answer


@given(body=st.text(alphabet=ALPHABET, min_size=8, max_size=8))
def test_exactly_one_check_digit_completes_any_body(body):
    results = [norvalt.validate_cusip(body + digit)["error"] for digit in string.digits]
    assert results.count(None) == 1
    assert set(results) <= {None, "invalid_checksum"}
    assert body + norvalt.complete("cusip", body) == body + string.digits[results.index(None)]


def generated(count, seed):
    """Valid CUSIPs of random bodies, and every one-character change of each."""
    rng = random.Random(seed)
    numbers = []
    for _ in range(count):
        body = "".join(rng.choice(ALPHABET) for _ in range(8))
        numbers.append(body + norvalt.complete("cusip", body))
    changes = ALPHABET + "a_"
    return numbers + [n[:i] + c + n[i + 1:] for n in numbers for i in range(9) for c in changes if c != n[i]]


def test_same_verdicts_as_python_stdnum():
    peer = pytest.importorskip("stdnum.cusip")
    different = [n for n in generated(30, 9) if peer.is_valid(n) != norvalt.is_valid_cusip(n)]
    assert different == []
