import random
import string

import pytest
from hypothesis import given, strategies as st

import norvalt
from conftest import COMMON_KEYS, assert_invalid, validated

CONSONANTS = "".join(c for c in string.ascii_uppercase if c not in "AEIOU")
ALPHABET = string.digits + CONSONANTS
WITHHELD = ["BS", "BM", "GG", "GB", "GH", "KY", "VG"]
PREFIXES = [a + b for a in CONSONANTS for b in CONSONANTS if a + b not in WITHHELD]


@pytest.mark.parametrize(
    "text, compact",
    [
        # published FIGIs
        ("BBG000BLNQ16", "BBG000BLNQ16"),
        ("BBG000B9XRY4", "BBG000B9XRY4"),
        ("BBG000BPH459", "BBG000BPH459"),
        ("BBG000BVPV84", "BBG000BVPV84"),
        ("BBG000BKZB36", "BBG000BKZB36"),
        ("bbg000 blnq16", "BBG000BLNQ16"),  # lower case folds, separators drop
        ("BBG-000-BLN-Q16", "BBG000BLNQ16"),
    ],
)
def test_valid(text, compact):
    result = validated("figi", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "figi",
        "prefix": compact[:2],
    }
    assert list(result) == COMMON_KEYS + ["prefix"]


@pytest.mark.parametrize(
    "text, error",
    [
        ("BBG000BLNQ1", "invalid_length"),
        ("BBG000BLNQ166", "invalid_length"),
        ("BBG000BLNQ1/", "invalid_charset"),  # a slash is no separator
        ("BBG000BLNA16", "invalid_charset"),  # vowels never appear
        ("BBG000ELNQ16", "invalid_charset"),
        ("ABG000BLNQ16", "invalid_charset"),
        ("BBG000BLNQ1B", "invalid_charset"),  # the check character is always a digit
        ("BBG000BLN_16", "invalid_charset"),
        ("BBG000BLNé6", "invalid_charset"),  # é is two bytes: twelve in all
        ("BBG000BLNQ1\n", "invalid_charset"),
        ("BBH000BLNQ16", "invalid_prefix"),  # the third character is G
        ("1BG000BLNQ16", "invalid_prefix"),  # two letters first
        ("B1G000BLNQ16", "invalid_prefix"),
        # withheld pairs, each with the check digit that would make it valid
        ("BSG000BLNQ19", "invalid_prefix"),
        ("GGG000BLNQ10", "invalid_prefix"),
        ("KYG000BLNQ16", "invalid_prefix"),
        ("BBG000BLNQ17", "invalid_checksum"),
        ("BBG000BLQN16", "invalid_checksum"),  # two characters swapped
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("figi", text), error, "figi")


@pytest.mark.parametrize("prefix", WITHHELD)
def test_withheld_prefixes_are_refused_whatever_the_check_digit(prefix):
    errors = {norvalt.validate_figi(prefix + "G000BLNQ1" + d)["error"] for d in string.digits}
    assert errors == {"invalid_prefix"}
    assert norvalt.complete("figi", prefix + "G000BLNQ1") is None


@pytest.mark.parametrize(
    "text, answer",
    [("BBG000BLNQ1", "6"), ("bbg000b9xry", "4"), ("BBH000BLNQ1", None), ("BBG000BLNA1", None),
     ("BBG000BLNQ", None), ("BBG000BLNQ16", None)],
)
def test_completion(text, answer):
    assert norvalt.complete("figi", text) == answer


bodies = st.tuples(st.sampled_from(PREFIXES), st.text(alphabet=ALPHABET, min_size=8, max_size=8)).map(
    lambda parts: parts[0] + "G" + parts[1])


@given(body=bodies)
def test_exactly_one_check_digit_completes_any_body(body):
    results = [norvalt.validate_figi(body + digit)["error"] for digit in string.digits]
    assert results.count(None) == 1
    assert set(results) <= {None, "invalid_checksum"}
    assert norvalt.complete("figi", body) == string.digits[results.index(None)]


def generated(count, seed):
    """Valid FIGIs of random prefixes and bodies, and every one-character change of each."""
    rng = random.Random(seed)
    numbers = []
    for _ in range(count):
        body = rng.choice(PREFIXES) + "G" + "".join(rng.choice(ALPHABET) for _ in range(8))
        numbers.append(body + norvalt.complete("figi", body))
    changes = string.digits + string.ascii_uppercase + "b_"
    return numbers + [n[:i] + c + n[i + 1:] for n in numbers for i in range(12) for c in changes if c != n[i]]


def test_same_verdicts_as_python_stdnum():
    peer = pytest.importorskip("stdnum.figi")
    different = [n for n in generated(30, 5) if peer.is_valid(n) != norvalt.is_valid_figi(n)]
    assert different == []
