"""Canadian business numbers (ca.bn): nine digits with a Luhn check digit, or a fifteen-character
program account."""

import random

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind", "form", "program"]


def luhn_ok(digits):
    total = 0
    for i, c in enumerate(reversed(digits)):
        d = int(c) * (2 if i % 2 else 1)
        total += d - 9 if d > 9 else d
    return total % 10 == 0


def reference(number):
    if len(number) == 9:
        return number.isdigit() and luhn_ok(number)
    return (len(number) == 15 and number[:9].isdigit() and number[9:11].isalpha() and number[9:11].isupper()
            and number[11:].isdigit() and luhn_ok(number[:9]))


@pytest.mark.parametrize(
    "text, compact, formatted, form, program",
    [
        ("12302 6635", "123026635", "123026635", "bn9", None),
        ("123026635 RC 0001", "123026635RC0001", "123026635 RC 0001", "bn15", "RC"),
        ("123456782", "123456782", "123456782", "bn9", None),  # the CRA's example number
        ("123456782 RT 0001", "123456782RT0001", "123456782 RT 0001", "bn15", "RT"),
        ("123456782rp0002", "123456782RP0002", "123456782 RP 0002", "bn15", "RP"),
        ("123-456-782-RZ-0001", "123456782RZ0001", "123456782 RZ 0001", "bn15", "RZ"),
    ],
)
def test_valid(text, compact, formatted, form, program):
    result = validated("ca.bn", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "ca.bn", "form": form, "program": program}
    assert list(result) == KEYS
    assert norvalt.ca.bn.validate(formatted) == result


@pytest.mark.parametrize(
    "text, error",
    [
        ("12345678", "invalid_length"),
        ("1234567820", "invalid_length"),
        ("123456782RT001", "invalid_length"),
        ("123456782RT00001", "invalid_length"),
        ("12345678X", "invalid_charset"),
        ("123456782R10001", "invalid_charset"),  # the program is two letters
        ("123456782RT000X", "invalid_charset"),
        ("12345678XRT0001", "invalid_charset"),
        ("123456783", "invalid_checksum"),
        ("123456783RT0001", "invalid_checksum"),  # the account's number is the business number
        ("123456872", "invalid_checksum"),
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("ca.bn", text), error, "ca.bn")


@pytest.mark.parametrize("text, answer", [("12345678", "2"), ("12302 663", "5"), ("1234567", None),
                                          ("123456782RT0001", None)])
def test_completion(text, answer):
    assert norvalt.complete("ca.bn", text) == answer


def generated(rnd):
    while True:
        number = "".join(rnd.choice("0123456789") for _ in range(9))
        if luhn_ok(number):
            return number + rnd.choice(["", "RT0001", "RP0001", "RC0002", "RM0001"])


@settings(max_examples=examples(200), deadline=None)
@given(seed=st.integers(0, 2**32))
def test_generated_numbers_and_their_mutations(seed):
    number = generated(random.Random(seed))
    assert validated("ca.bn", number)["is_valid"]
    assert norvalt.complete("ca.bn", number[:8]) == number[8]
    for i in range(len(number)):
        for c in "0123456789RTX":
            mutant = number[:i] + c + number[i + 1:]
            assert norvalt.is_valid("ca.bn", mutant) is reference(mutant), mutant


PEER_PROGRAMS = ("RC", "RM", "RP", "RT")


def test_same_verdicts_as_stdnum():
    peer = pytest.importorskip("stdnum.ca.bn")
    rnd = random.Random(59)
    for _ in range(examples(40)):
        number = generated(rnd)
        for i in range(len(number)):
            for c in "0123456789RTX":
                mutant = number[:i] + c + number[i + 1:]
                ours = norvalt.is_valid("ca.bn", mutant)
                if len(mutant) == 15 and mutant[9:11] not in PEER_PROGRAMS:
                    # The peer takes the four programs RC, RM, RP and RT only; the CRA issues more
                    # (RR for charities, RZ for information returns, ...), so ours are not looked up.
                    assert ours is reference(mutant), mutant
                    continue
                assert ours is peer.is_valid(mutant), mutant
