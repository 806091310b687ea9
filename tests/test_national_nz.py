"""New Zealand IRD numbers (nz.ird): 8 or 9 digits in the issued range, a check digit by two
sets of weights."""

import random

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind"]
PRIMARY, SECONDARY = (3, 2, 7, 6, 5, 4, 3, 2), (7, 4, 3, 2, 5, 2, 7, 6)


def check_digit(eight):
    for weights in (PRIMARY, SECONDARY):
        total = sum(w * int(d) for w, d in zip(weights, eight))
        check = 0 if total % 11 == 0 else 11 - total % 11
        if check < 10:
            return str(check)
    return None


def reference(number):
    if len(number) not in (8, 9) or not number.isdigit():
        return False
    padded = number.zfill(9)
    return 10_000_000 < int(padded) < 150_000_000 and check_digit(padded[:8]) == padded[8]


@pytest.mark.parametrize(
    "text, compact, formatted",
    [
        # the examples of Inland Revenue's description of the check digit
        ("49091850", "49091850", "49-091-850"),
        ("35901981", "35901981", "35-901-981"),
        ("49098576", "49098576", "49-098-576"),
        ("136410132", "136410132", "136-410-132"),
        ("136 410 132", "136410132", "136-410-132"),
        ("30000033", "30000033", "30-000-033"),  # the primary weights leave ten: the secondary decide
    ],
)
def test_valid(text, compact, formatted):
    result = validated("nz.ird", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "nz.ird"}
    assert list(result) == KEYS
    assert norvalt.nz.ird.validate(formatted) == result


@pytest.mark.parametrize(
    "text, error",
    [
        ("9125568", "invalid_length"),  # Inland Revenue's example of a number too short
        ("1364101320", "invalid_length"),
        ("NZ49091850", "invalid_length"),
        ("4909185X", "invalid_charset"),
        ("10000000", "invalid_structure"),  # the range is open at both ends
        ("150000008", "invalid_structure"),
        ("009999999", "invalid_structure"),
        ("136410133", "invalid_checksum"),  # Inland Revenue's example of a wrong check digit
        ("49091851", "invalid_checksum"),
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("nz.ird", text), error, "nz.ird")


@pytest.mark.parametrize(
    "text, answer",
    [("4909185", "0"), ("13641013", "2"), ("3000003", "3"), ("0900000", None), ("490918", None)],
)
def test_completion(text, answer):
    assert norvalt.complete("nz.ird", text) == answer


def generated(rnd):
    while True:
        number = str(rnd.randrange(10_000_001, 150_000_000))
        if reference(number):
            return number


@settings(max_examples=examples(200), deadline=None)
@given(seed=st.integers(0, 2**32))
def test_generated_numbers_and_their_mutations(seed):
    number = generated(random.Random(seed))
    assert validated("nz.ird", number)["is_valid"]
    assert norvalt.complete("nz.ird", number[:-1]) == number[-1]
    for i in range(len(number)):
        for c in "0123456789":
            mutant = number[:i] + c + number[i + 1:]
            assert norvalt.is_valid("nz.ird", mutant) is reference(mutant), mutant


def test_same_verdicts_as_stdnum():
    peer = pytest.importorskip("stdnum.nz.ird")
    rnd = random.Random(53)
    for _ in range(examples(40)):
        number = generated(rnd)
        for i in range(len(number)):
            for c in "0123456789A":
                mutant = number[:i] + c + number[i + 1:]
                assert norvalt.is_valid("nz.ird", mutant) is peer.is_valid(mutant), mutant
