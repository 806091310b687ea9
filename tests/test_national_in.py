"""Indian numbers: the GST identification number (in.gstin, a check character mod 36) and the
Permanent Account Number (in.pan, a format check with the holder type)."""

import random
import string

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

ALNUM = string.digits + string.ascii_uppercase
HOLDERS = {"A": "association_of_persons", "B": "body_of_individuals", "C": "company", "F": "firm",
           "G": "government", "H": "hindu_undivided_family", "J": "artificial_juridical_person",
           "K": "krish", "L": "local_authority", "P": "individual", "T": "trust"}
STATES = [f"{n:02}" for n in range(1, 39)] + ["97", "99"]


def gstin_check(fourteen):
    total = 0
    for i, c in enumerate(fourteen):
        product = ALNUM.index(c) * (2 if i % 2 else 1)
        total += product // 36 + product % 36
    return ALNUM[(36 - total % 36) % 36]


def pan_ok(pan):
    return (len(pan) == 10 and all(c in string.ascii_uppercase for c in pan[:5] + pan[9])
            and pan[5:9].isdigit() and pan[3] in HOLDERS and pan[5:9] != "0000")


def gstin_ok(number):
    return (len(number) == 15 and number[:2] in STATES and pan_ok(number[2:12]) and number[12] in ALNUM[1:]
            and number[13] == "Z" and number[14] in ALNUM and gstin_check(number[:14]) == number[14])


@pytest.mark.parametrize(
    "text, compact, holder_type",
    [
        ("ACUPA7085R", "ACUPA7085R", "individual"),
        ("AAPPV8261K", "AAPPV8261K", "individual"),
        ("aapfu 0939 f", "AAPFU0939F", "firm"),
        ("AAACI1681G", "AAACI1681G", "company"),
        ("AAATT0001T", "AAATT0001T", "trust"),
    ],
)
def test_valid_pan(text, compact, holder_type):
    result = validated("in.pan", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact, "error": None,
                      "kind": "in.pan", "holder_type": holder_type}
    assert list(result) == ["is_valid", "compact", "formatted", "error", "kind", "holder_type"]
    assert norvalt.in_.pan.validate(compact) == result


@pytest.mark.parametrize(
    "text, compact, state, pan",
    [
        ("27AAPFU0939F1ZV", "27AAPFU0939F1ZV", "27", "AAPFU0939F"),
        ("27 aapfu 0939 f1zv", "27AAPFU0939F1ZV", "27", "AAPFU0939F"),
        ("29AAACI1681G1ZL", "29AAACI1681G1ZL", "29", "AAACI1681G"),  # a PAN of the list above, its check computed
        ("07AAACI1681G2ZQ", "07AAACI1681G2ZQ", "07", "AAACI1681G"),  # a second registration
    ],
)
def test_valid_gstin(text, compact, state, pan):
    result = validated("in.gstin", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact, "error": None,
                      "kind": "in.gstin", "state": state, "pan": pan}
    assert norvalt.in_.gstin.validate(compact) == result


@pytest.mark.parametrize(
    "kind, text, error",
    [
        ("in.pan", "ACUPA7085RR", "invalid_length"),
        ("in.pan", "ACUPA708R", "invalid_length"),
        ("in.pan", "ABMPA32111", "invalid_charset"),  # the last is a letter
        ("in.pan", "ACUP17085R", "invalid_charset"),
        ("in.pan", "ABMXA3211G", "invalid_structure"),  # no holder type X
        ("in.pan", "ACUPA0000R", "invalid_structure"),  # serial numbers run from 0001
        ("in.gstin", "27AAPFU0939F1Z", "invalid_length"),
        ("in.gstin", "369296450896540", "invalid_charset"),
        ("in.gstin", "2AAAPFU0939F1ZV", "invalid_charset"),
        ("in.gstin", "27AAPFU0939F1-V", "invalid_length"),  # the hyphen is a separator
        ("in.gstin", "27AAPFU0939F1AA", "invalid_structure"),  # the 14th is Z
        ("in.gstin", "00AAPFU0939F1ZV", "invalid_structure"),  # no state 00
        ("in.gstin", "40AAPFU0939F1ZV", "invalid_structure"),
        ("in.gstin", "27AAPFU0939F0ZV", "invalid_structure"),  # registrations count from 1
        ("in.gstin", "27AAPXU0939F1ZV", "invalid_structure"),  # the PAN's holder type
        ("in.gstin", "27AAPFU0939F1ZO", "invalid_checksum"),
        ("in.gstin", "27AAPFU9039F1ZV", "invalid_checksum"),  # two digits of the PAN swapped
    ],
)
def test_invalid(kind, text, error):
    assert_invalid(validated(kind, text), error, kind)


@pytest.mark.parametrize("text, answer", [("27AAPFU0939F1Z", "V"), ("27 aapfu 0939 f1z", "V"),
                                          ("27AAPFU0939F1", None), ("27AAPFU0939F1Z_", None)])
def test_gstin_completion(text, answer):
    assert norvalt.complete("in.gstin", text) == answer


def generated_pan(rnd):
    letters = string.ascii_uppercase
    return ("".join(rnd.choice(letters) for _ in range(3)) + rnd.choice(sorted(HOLDERS)) + rnd.choice(letters)
            + f"{rnd.randrange(1, 10000):04}" + rnd.choice(letters))


def generated_gstin(rnd):
    body = rnd.choice(STATES) + generated_pan(rnd) + rnd.choice(ALNUM[1:]) + "Z"
    return body + gstin_check(body)


@settings(max_examples=examples(150), deadline=None)
@given(seed=st.integers(0, 2**32))
def test_generated_numbers_and_their_mutations(seed):
    rnd = random.Random(seed)
    pan, gstin = generated_pan(rnd), generated_gstin(rnd)
    assert validated("in.pan", pan)["holder_type"] == HOLDERS[pan[3]]
    assert validated("in.gstin", gstin)["pan"] == gstin[2:12]
    assert norvalt.complete("in.gstin", gstin[:-1]) == gstin[-1]
    for i in range(15):
        for c in rnd.sample(ALNUM, 6):
            mutant = gstin[:i] + c + gstin[i + 1:]
            assert norvalt.is_valid("in.gstin", mutant) is gstin_ok(mutant), mutant
            if i < 10:
                mutant = pan[:i] + c + pan[i + 1:]
                assert norvalt.is_valid("in.pan", mutant) is pan_ok(mutant), mutant


def test_same_verdicts_as_stdnum():
    peer_gstin = pytest.importorskip("stdnum.in_.gstin")
    peer_pan = pytest.importorskip("stdnum.in_.pan")
    rnd = random.Random(61)
    for _ in range(examples(30)):
        gstin, pan = generated_gstin(rnd), generated_pan(rnd)
        for i in range(15):
            for c in ALNUM:
                mutant = gstin[:i] + c + gstin[i + 1:]
                ours = norvalt.is_valid("in.gstin", mutant)
                if mutant[:2] in ("38", "97", "99"):
                    # The peer knows the states 01 to 37; the GST register adds 38 (Ladakh), 97 (other
                    # territory) and 99 (the centre's jurisdiction).
                    assert ours is gstin_ok(mutant), mutant
                else:
                    assert ours is peer_gstin.is_valid(mutant), mutant
                if i < 10:
                    mutant = pan[:i] + c + pan[i + 1:]
                    assert norvalt.is_valid("in.pan", mutant) is peer_pan.is_valid(mutant), mutant
