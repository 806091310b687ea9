"""Australian numbers: ABN (au.abn, mod 89), ACN (au.acn, weights 8 to 1 mod 10) and TFN
(au.tfn, weights mod 11)."""

import random

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind"]


def abn_ok(number):
    if number[0] == "0":  # check digits 10 to 99 only
        return False
    digits = [int(c) for c in number]
    digits[0] -= 1
    return sum(w * d for w, d in zip((10, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19), digits)) % 89 == 0


def acn_ok(number):
    return (10 - sum((8 - i) * int(c) for i, c in enumerate(number[:8])) % 10) % 10 == int(number[8])


def tfn_ok(number):
    if not number.isdigit():
        return False
    weights = (1, 4, 3, 7, 5, 8, 6, 9, 10) if len(number) == 9 else (10, 7, 8, 4, 6, 3, 5, 1)
    return sum(w * int(d) for w, d in zip(weights, number)) % 11 == 0


REFERENCE = {"au.abn": abn_ok, "au.acn": acn_ok, "au.tfn": tfn_ok}
LENGTHS = {"au.abn": (11,), "au.acn": (9,), "au.tfn": (8, 9)}

# The ACNs of the table ASIC publishes to show its check digit, every one.
ASIC_ACNS = ("000 000 019 000 250 000 000 500 005 000 750 005 001 000 004 001 250 004 001 500 009 001 749 999 "
             "001 999 999 002 249 998 002 499 998 002 749 993 002 999 993 003 249 992 003 499 992 003 749 988 "
             "003 999 988 004 249 987 004 499 987 004 749 982 004 999 982 005 249 981 005 499 981 005 749 986 "
             "005 999 977 006 249 976 006 499 976 006 749 980 006 999 980 007 249 989 007 499 989 007 749 975 "
             "007 999 975 008 249 974 008 499 974 008 749 979 008 999 979 009 249 969 009 499 969 009 749 964 "
             "009 999 964 010 249 966 010 499 966 010 749 961").split()
ASIC_ACNS = [" ".join(ASIC_ACNS[i:i + 3]) for i in range(0, len(ASIC_ACNS), 3)]


@pytest.mark.parametrize(
    "kind, text, compact, formatted",
    [
        ("au.abn", "51 824 753 556", "51824753556", "51 824 753 556"),  # the ATO's example
        ("au.abn", "53004085616", "53004085616", "53 004 085 616"),  # the ABN of ACN 004 085 616
        ("au.abn", "33-102-417-032", "33102417032", "33 102 417 032"),
        ("au.abn", "83 914 571 673", "83914571673", "83 914 571 673"),
        *[("au.acn", acn, acn.replace(" ", ""), acn) for acn in ASIC_ACNS],
        ("au.acn", "004-085-616", "004085616", "004 085 616"),
        ("au.tfn", "123 456 782", "123456782", "123 456 782"),
        ("au.tfn", "876543210", "876543210", "876 543 210"),
        ("au.tfn", "10000001", "10000001", "100 000 01"),  # eight digits, as first issued
    ],
)
def test_valid(kind, text, compact, formatted):
    result = validated(kind, text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None, "kind": kind}
    assert list(result) == KEYS
    assert norvalt.validate(kind, formatted) == result


@pytest.mark.parametrize(
    "kind, text, error",
    [
        ("au.abn", "5182475355", "invalid_length"),
        ("au.abn", "518247535560", "invalid_length"),
        ("au.abn", "ABN 51824753556", "invalid_length"),
        ("au.abn", "5182475355X", "invalid_charset"),
        ("au.abn", "51824753557", "invalid_checksum"),
        ("au.abn", "15824753556", "invalid_checksum"),  # the check digits swapped
        ("au.abn", "09442595399", "invalid_checksum"),  # passes mod 89, but 98 is its check pair
        ("au.acn", "00408561", "invalid_length"),
        ("au.acn", "00408561X", "invalid_charset"),
        ("au.acn", "004085617", "invalid_checksum"),
        ("au.acn", "040085616", "invalid_checksum"),
        ("au.tfn", "1234567", "invalid_length"),
        ("au.tfn", "1234567890", "invalid_length"),
        ("au.tfn", "12345678X", "invalid_charset"),
        ("au.tfn", "123456783", "invalid_checksum"),
        ("au.tfn", "999999999", "invalid_checksum"),
        ("au.tfn", "12345678", "invalid_checksum"),  # eight digits under their own weights
    ],
)
def test_invalid(kind, text, error):
    assert_invalid(validated(kind, text), error, kind)


@pytest.mark.parametrize(
    "kind, text, answer",
    [
        ("au.abn", "824 753 556", "51"), ("au.abn", "004085616", "53"), ("au.abn", "82475355", None),
        ("au.abn", "442595399", "98"),
        ("au.acn", "004 085 61", "6"), ("au.acn", "00000001", "9"), ("au.acn", "0040856", None),
        ("au.tfn", "123 456 78", "2"), ("au.tfn", "87654321", "0"), ("au.tfn", "1234567", None),
    ],
)
def test_completion(kind, text, answer):
    assert norvalt.complete(kind, text) == answer


def test_a_tfn_whose_ninth_digit_would_be_ten_has_no_completion():
    body = next(f"{n:08}" for n in range(10**7, 10**8)
                if sum(w * int(d) for w, d in zip((1, 4, 3, 7, 5, 8, 6, 9), f"{n:08}")) % 11 == 10)
    assert norvalt.complete("au.tfn", body) is None
    assert not any(norvalt.is_valid("au.tfn", body + d) for d in "0123456789")


def generated(kind, rnd):
    """A random number that the reference accepts, of one of the kind's lengths."""
    n = rnd.choice(LENGTHS[kind])
    while True:
        number = "".join(rnd.choice("0123456789") for _ in range(n))
        if REFERENCE[kind](number):
            return number


@pytest.mark.parametrize("kind", sorted(REFERENCE))
@settings(max_examples=examples(100), deadline=None)
@given(seed=st.integers(0, 2**32))
def test_generated_numbers_and_their_mutations(kind, seed):
    rnd = random.Random(seed)
    number = generated(kind, rnd)
    assert validated(kind, number)["is_valid"]
    if kind != "au.tfn" or len(number) == 9:
        head, tail = (number[2:], number[:2]) if kind == "au.abn" else (number[:-1], number[-1:])
        answer = norvalt.complete(kind, head)
        assert answer is not None and REFERENCE[kind](answer + head if kind == "au.abn" else head + answer)
    for i in range(len(number)):
        for c in "0123456789":
            mutant = number[:i] + c + number[i + 1:]
            assert norvalt.is_valid(kind, mutant) is REFERENCE[kind](mutant), mutant


def mutations(number):
    for i in range(len(number)):
        for c in "0123456789A":
            if c != number[i]:
                yield number[:i] + c + number[i + 1:]


@pytest.mark.parametrize("kind", sorted(REFERENCE))
def test_same_verdicts_as_stdnum(kind):
    peer = pytest.importorskip("stdnum." + kind.replace(".", "."))
    rnd = random.Random(47)
    for _ in range(examples(40)):
        number = generated(kind, rnd)
        for text in [number, *mutations(number)]:
            ours = norvalt.is_valid(kind, text)
            if kind == "au.tfn" and len(text) == 8:
                # The peer weighs eight digits by the first eight weights of nine; the ATO's
                # eight-digit numbers have weights of their own (10 7 8 4 6 3 5 1).
                assert ours is tfn_ok(text), text
                continue
            try:
                theirs = peer.is_valid(text)
            except ValueError:  # the peer's TFN check raises on a letter: not valid either way
                theirs = False
            assert ours is theirs, text
