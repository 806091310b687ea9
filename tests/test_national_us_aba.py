import random
import string

import pytest
from hypothesis import given, strategies as st

import norvalt
from conftest import COMMON_KEYS

# The first pairs a routing number may begin with.
PREFIXES = ["00"] + ["%02d" % p for p in list(range(1, 13)) + list(range(21, 33)) + list(range(61, 73))] + ["80"]


def validated(text):
    """What validate("us.aba", ...) answers, once every other way of reaching the kind agrees."""
    result = norvalt.validate("us.aba", text)
    verdict = result["is_valid"]
    assert norvalt.is_valid("us.aba", text) is verdict
    assert norvalt.us.aba.is_valid(text) is verdict
    assert norvalt.validate("us.aba", text, strict=True) == result == norvalt.us.aba.validate(text)
    assert norvalt.is_valid_many("us.aba", [text]) == [verdict]
    return result


@pytest.mark.parametrize(
    "text, compact, aba_type, district",
    [
        # published routing numbers
        ("111000025", "111000025", "primary", 11),
        ("021000021", "021000021", "primary", 2),
        ("011000015", "011000015", "primary", 1),
        ("026009593", "026009593", "primary", 2),
        ("121000358", "121000358", "primary", 12),
        ("091000019", "091000019", "primary", 9),
        ("322271627", "322271627", "thrift", 12),
        ("211274450", "211274450", "thrift", 1),
        ("256074974", "256074974", "thrift", 5),
        ("655060042", "655060042", "electronic", 5),
        ("000000518", "000000518", "government", None),
        # traveler's cheques, generated
        ("800000019", "800000019", "travelers_cheque", None),
        ("0210-0002-1", "021000021", "primary", 2),  # separators drop
        ("021 000 021", "021000021", "primary", 2),
    ],
)
def test_valid(text, compact, aba_type, district):
    result = validated(text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "us.aba",
        "aba_type": aba_type, "district": district,
    }
    assert list(result) == COMMON_KEYS + ["aba_type", "district"]


@pytest.mark.parametrize(
    "text, error",
    [
        ("11100002", "invalid_length"),
        ("1110000250", "invalid_length"),
        ("111000025/", "invalid_length"),  # a slash is no separator: ten bytes
        ("11100002B", "invalid_charset"),
        ("1110000é", "invalid_charset"),  # é is two bytes: nine in all
        ("11100002\n", "invalid_charset"),
        # pairs no routing number begins with, each with the check digit that the weights ask for
        ("131000021", "invalid_prefix"),
        ("201000029", "invalid_prefix"),
        ("331000025", "invalid_prefix"),
        ("601000027", "invalid_prefix"),
        ("731000023", "invalid_prefix"),
        ("811000024", "invalid_prefix"),
        ("991000025", "invalid_prefix"),
        ("111000026", "invalid_checksum"),
        ("112000025", "invalid_checksum"),
        ("120000025", "invalid_checksum"),  # two digits swapped
    ],
)
def test_invalid(text, error):
    assert validated(text) == {"is_valid": False, "compact": "", "formatted": "", "error": error, "kind": "us.aba"}


@pytest.mark.parametrize(
    "text, answer",
    [("11100002", "5"), ("0210-0002", "1"), ("80000001", "9"), ("13100002", None), ("1110000", None),
     ("111000025", None), ("1110000X", None)],
)
def test_completion(text, answer):
    assert norvalt.complete("us.aba", text) == answer == norvalt.us.aba.complete(text)


def test_the_namespace_describes_the_kind():
    kind = norvalt.us.aba
    assert (kind.name, kind.strict, kind.completion) == ("us.aba", False, True)
    assert kind.is_valid(kind.example)
    assert "us.aba" in norvalt.KINDS and not hasattr(norvalt, "validate_us.aba")


bodies = st.tuples(st.sampled_from(PREFIXES), st.text(alphabet=string.digits, min_size=6, max_size=6)).map("".join)


@given(body=bodies)
def test_exactly_one_check_digit_completes_any_body(body):
    results = [norvalt.validate("us.aba", body + digit)["error"] for digit in string.digits]
    assert results.count(None) == 1
    assert set(results) <= {None, "invalid_checksum"}
    assert norvalt.complete("us.aba", body) == string.digits[results.index(None)]


def generated(count, seed):
    """Valid routing numbers of every first pair, and every one-digit change of each."""
    rng = random.Random(seed)
    numbers = []
    for i in range(count):
        body = PREFIXES[i % len(PREFIXES)] + "".join(rng.choice(string.digits) for _ in range(6))
        numbers.append(body + norvalt.complete("us.aba", body))
    changes = string.digits + "X"
    return numbers + [n[:i] + c + n[i + 1:] for n in numbers for i in range(9) for c in changes if c != n[i]]


def test_same_verdicts_as_python_stdnum():
    peer = pytest.importorskip("stdnum.us.rtn")
    # and every first pair 00 to 99 completed by the peer's own check digit
    pairs = ["%02d1000%02d" % (p, p) for p in range(100)]
    texts = generated(76, 1) + [body + peer.calc_check_digit(body) for body in pairs]
    different = [n for n in texts if peer.is_valid(n) != norvalt.is_valid("us.aba", n)]
    # python-stdnum tests no first pair: the routing numbers it takes beyond
    # ours are exactly those whose pair is outside 00-12, 21-32, 61-72 and 80
    assert sorted(n[:2] for n in different) == sorted(set("%02d" % p for p in range(100)) - set(PREFIXES))
    assert all(peer.is_valid(n) and norvalt.validate("us.aba", n)["error"] == "invalid_prefix" for n in different)
