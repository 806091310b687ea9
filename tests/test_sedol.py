import random
import string

import pytest
from hypothesis import given, strategies as st

import norvalt
from conftest import COMMON_KEYS, assert_invalid, validated

CONSONANTS = "".join(c for c in string.ascii_uppercase if c not in "AEIOU")
ALPHABET = string.digits + CONSONANTS


@pytest.mark.parametrize(
    "text, compact, sedol_type",
    [
        # published SEDOLs
        ("B15KXQ8", "B15KXQ8", "alphanumeric"),
        ("0263494", "0263494", "numeric"),
        ("2307389", "2307389", "numeric"),
        ("B0YBKJ7", "B0YBKJ7", "alphanumeric"),
        ("B0YBLH2", "B0YBLH2", "alphanumeric"),
        ("B0WNLY7", "B0WNLY7", "alphanumeric"),
        ("b15 kxq8", "B15KXQ8", "alphanumeric"),  # lower case folds, separators drop
        ("026-3494", "0263494", "numeric"),
        ("BBBBBB6", "BBBBBB6", "alphanumeric"),  # letters only before the check digit
    ],
)
def test_valid(text, compact, sedol_type):
    result = validated("sedol", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "sedol",
        "sedol_type": sedol_type,
    }
    assert list(result) == COMMON_KEYS + ["sedol_type"]


@pytest.mark.parametrize(
    "text, error",
    [
        ("B15KXQ", "invalid_length"),
        ("B15KXQ89", "invalid_length"),
        ("B15KXQ8/", "invalid_length"),  # a slash is no separator
        ("A15KXQ8", "invalid_charset"),  # no vowel anywhere
        ("B15KUQ8", "invalid_charset"),
        ("B15KXQE", "invalid_charset"),
        ("B15KXQB", "invalid_charset"),  # the check character is always a digit
        ("B15_XQ8", "invalid_charset"),
        ("B1é5XQ", "invalid_charset"),  # é is two bytes: seven in all
        ("026349\x00", "invalid_charset"),
        ("0B0YBK7", "invalid_structure"),  # a digit first: all digits
        ("02634B4", "invalid_structure"),
        ("B15KXQ7", "invalid_checksum"),
        ("0263495", "invalid_checksum"),
        ("0264394", "invalid_checksum"),  # two digits swapped
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("sedol", text), error, "sedol")


@pytest.mark.parametrize(
    "text, answer",
    [("B15KXQ", "8"), ("026349", "4"), ("b0ybkj", "7"), ("02634B", None), ("A15KXQ", None), ("B15KX", None),
     ("B15KXQ8", None)],
)
def test_completion(text, answer):
    assert norvalt.complete("sedol", text) == answer


bodies = st.one_of(
    st.text(alphabet=string.digits, min_size=6, max_size=6),
    st.tuples(st.sampled_from(CONSONANTS), st.text(alphabet=ALPHABET, min_size=5, max_size=5)).map("".join),
)


@given(body=bodies)
def test_exactly_one_check_digit_completes_any_body(body):
    results = [norvalt.validate_sedol(body + digit)["error"] for digit in string.digits]
    assert results.count(None) == 1
    assert set(results) <= {None, "invalid_checksum"}
    assert norvalt.complete("sedol", body) == string.digits[results.index(None)]


def generated(count, seed):
    """Valid SEDOLs of both forms, and every one-character change of each."""
    rng = random.Random(seed)
    numbers = []
    for i in range(count):
        if i % 2:
            body = "".join(rng.choice(string.digits) for _ in range(6))
        else:
            body = rng.choice(CONSONANTS) + "".join(rng.choice(ALPHABET) for _ in range(5))
        numbers.append(body + norvalt.complete("sedol", body))
    changes = string.digits + string.ascii_uppercase + "b_"
    return numbers + [n[:i] + c + n[i + 1:] for n in numbers for i in range(7) for c in changes if c != n[i]]


def test_same_verdicts_as_python_stdnum():
    peer = pytest.importorskip("stdnum.gb.sedol")
    different = [n for n in generated(40, 7) if peer.is_valid(n) != norvalt.is_valid_sedol(n)]
    assert different == []
