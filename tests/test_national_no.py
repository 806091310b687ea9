"""Norwegian numbers: the organisation number (no.orgnr), nine digits with a mod 11 check digit."""

import random

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind"]
WEIGHTS = (3, 2, 7, 6, 5, 4, 3, 2)


def check_digit(eight):
    """The organisation number's check digit of eight digits, or None where the remainder leaves ten."""
    check = (11 - sum(w * int(d) for w, d in zip(WEIGHTS, eight)) % 11) % 11
    return None if check == 10 else str(check)


def generated(rnd):
    while True:
        body = "".join(rnd.choice("0123456789") for _ in range(8))
        if check_digit(body) is not None:
            return body + check_digit(body)


@pytest.mark.parametrize(
    "text, compact, formatted",
    [
        # organisation numbers as the Brønnøysund Register Centre publishes them
        ("988 077 917", "988077917", "988 077 917"),
        ("974760673", "974760673", "974 760 673"),  # the Register Centre itself
        ("995-525-828", "995525828", "995 525 828"),
        ("923609016", "923609016", "923 609 016"),
    ],
)
def test_valid(text, compact, formatted):
    result = validated("no.orgnr", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "no.orgnr"}
    assert list(result) == KEYS
    assert norvalt.no.orgnr.validate(formatted) == result


@pytest.mark.parametrize(
    "text, error",
    [
        ("98807791", "invalid_length"),
        ("9880779170", "invalid_length"),
        ("NO988077917", "invalid_length"),  # a VAT prefix is not part of the number
        ("988077917MVA", "invalid_length"),
        ("98807791X", "invalid_charset"),
        ("９88077917", "invalid_length"),  # a full-width digit is three bytes
        ("988077918", "invalid_checksum"),
        ("988707917", "invalid_checksum"),  # two digits swapped
        ("123456700", "invalid_checksum"),  # remainder 1: no check digit is issued
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("no.orgnr", text), error, "no.orgnr")


@pytest.mark.parametrize(
    "text, answer",
    [("988 077 91", "7"), ("97476067", "3"), ("12345670", None), ("9880779", None), ("9880779X", None)],
)
def test_completion(text, answer):
    assert norvalt.complete("no.orgnr", text) == answer


@settings(max_examples=examples(200), deadline=None)
@given(seed=st.integers(0, 2**32))
def test_generated_numbers_and_every_wrong_check_digit(seed):
    number = generated(random.Random(seed))
    result = validated("no.orgnr", f"{number[:3]} {number[3:6]} {number[6:]}")
    assert result["is_valid"] and result["compact"] == number
    assert norvalt.complete("no.orgnr", number[:-1]) == number[-1]
    for digit in "0123456789":
        if digit != number[-1]:
            assert norvalt.validate("no.orgnr", number[:-1] + digit)["error"] == "invalid_checksum"


def mutations(number):
    for i in range(len(number)):
        for c in "0123456789A":
            if c != number[i]:
                yield number[:i] + c + number[i + 1:]


def test_same_verdicts_as_stdnum():
    orgnr = pytest.importorskip("stdnum.no.orgnr")
    mva = pytest.importorskip("stdnum.no.mva")
    rnd = random.Random(43)
    for _ in range(examples(40)):
        number = generated(rnd)
        for text in [number, *mutations(number)]:
            assert norvalt.is_valid("no.orgnr", text) is orgnr.is_valid(text), text
            # the VAT number is the organisation number and MVA, which the strict VAT form also takes without MVA
            assert norvalt.is_valid_vat_strict("NO" + text + "MVA") is mva.is_valid("NO" + text + "MVA"), text
