"""Swiss numbers: the UID (ch.uid), CHE and nine digits with a mod 11 check digit."""

import random

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind"]
WEIGHTS = (5, 4, 3, 2, 7, 6, 5, 4)


def check_digit(eight):
    """The UID's check digit of eight digits, or None where the remainder leaves ten."""
    check = (11 - sum(w * int(d) for w, d in zip(WEIGHTS, eight)) % 11) % 11
    return None if check == 10 else str(check)


def generated(rnd):
    while True:
        body = "".join(rnd.choice("0123456789") for _ in range(8))
        if check_digit(body) is not None:
            return "CHE" + body + check_digit(body)


@pytest.mark.parametrize(
    "text, compact, formatted",
    [
        # published UIDs of the register (the federal statistical office's examples among them)
        ("CHE-100.155.212", "CHE100155212", "CHE-100.155.212"),
        ("CHE-107.787.577", "CHE107787577", "CHE-107.787.577"),
        ("che 116.281.710", "CHE116281710", "CHE-116.281.710"),
        ("CHE109322551", "CHE109322551", "CHE-109.322.551"),
        ("CHE-123.456.788", "CHE123456788", "CHE-123.456.788"),
    ],
)
def test_valid(text, compact, formatted):
    result = validated("ch.uid", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "ch.uid"}
    assert list(result) == KEYS
    assert norvalt.ch.uid.validate(formatted) == result
    assert norvalt.ch.uid.is_valid(compact) is True


@pytest.mark.parametrize(
    "text, error",
    [
        ("CHE-100.155.21", "invalid_length"),
        ("CHE-100.155.2120", "invalid_length"),
        ("100.155.212", "invalid_length"),  # the prefix is part of the number
        ("CHE-100.155.212 MWST", "invalid_length"),  # the VAT suffix belongs to the VAT number
        ("ADM-100.155.212", "invalid_prefix"),
        ("CH-0100.155.212", "invalid_prefix"),
        ("CHE-100.155.21X", "invalid_charset"),
        ("CHE-1O0.155.212", "invalid_charset"),
        ("CHE-100.155.213", "invalid_checksum"),
        ("CHE-107.787.578", "invalid_checksum"),
        ("CHE-101.055.212", "invalid_checksum"),  # two digits swapped
        ("CHE-123.456.720", "invalid_checksum"),  # remainder 1: no check digit is issued
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("ch.uid", text), error, "ch.uid")


@pytest.mark.parametrize(
    "text, answer",
    [("CHE-100.155.21", "2"), ("che 107 787 57", "7"), ("CHE-123.456.72", None), ("CHE-100.155.2", None),
     ("CHE-100.155.212", None), ("CHX10015521", None)],
)
def test_completion(text, answer):
    assert norvalt.complete("ch.uid", text) == answer


@settings(max_examples=examples(200), deadline=None)
@given(seed=st.integers(0, 2**32))
def test_generated_numbers_and_every_wrong_check_digit(seed):
    number = generated(random.Random(seed))
    result = validated("ch.uid", f"{number[:3]}-{number[3:6]}.{number[6:9]}.{number[9:]}")
    assert result["is_valid"] and result["compact"] == number
    assert norvalt.complete("ch.uid", number[:-1]) == number[-1]
    for digit in "0123456789":
        if digit != number[-1]:
            assert norvalt.validate("ch.uid", number[:-1] + digit)["error"] == "invalid_checksum"


def mutations(number):
    """Every text that differs from number in one character (a digit or a letter)."""
    for i in range(len(number)):
        for c in "0123456789AEX":
            if c != number[i]:
                yield number[:i] + c + number[i + 1:]


def test_same_verdicts_as_stdnum():
    uid = pytest.importorskip("stdnum.ch.uid")
    vat = pytest.importorskip("stdnum.ch.vat")
    rnd = random.Random(41)
    for _ in range(examples(40)):
        number = generated(rnd)
        for text in [number, *mutations(number)]:
            assert norvalt.is_valid("ch.uid", text) is uid.is_valid(text), text
            for suffix in ("MWST", "TVA", "IVA", "TPV"):
                assert norvalt.is_valid_vat_strict(text + suffix) is vat.is_valid(text + suffix), text + suffix
            # One difference: the peer requires the suffix; the strict VAT form also takes the UID alone.
            assert norvalt.is_valid_vat_strict(text) is uid.is_valid(text), text
