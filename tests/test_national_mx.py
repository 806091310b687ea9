"""Mexican taxpayer numbers (mx.rfc): a person's 13 characters or a company's 12, the date in
the details; the check character only in the strict form."""

import datetime
import random
import string

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind", "rfc_type", "date"]
VALUES = "0123456789ABCDEFGHIJKLMN&OPQRSTUVWXYZ "
ALNUM = string.digits + string.ascii_uppercase


def check_character(body):
    total = sum(VALUES.index(c) * (13 - i) for i, c in enumerate(body.rjust(12)))
    return "0123456789A"[(11 - total % 11) % 11]


def is_date(yymmdd):
    try:
        # a year divisible by four is a leap year in the register's range (2000 among them)
        datetime.date(2000 + int(yymmdd[:2]), int(yymmdd[2:4]), int(yymmdd[4:]))
        return True
    except ValueError:
        return False


def reference(number, strict):
    letters = len(number) - 9
    if letters not in (3, 4):
        return False
    if not all(c in string.ascii_uppercase + "&" for c in number[:letters]):
        return False
    if not number[letters:letters + 6].isdigit() or not all(c in ALNUM for c in number[letters + 6:]):
        return False
    if not is_date(number[letters:letters + 6]):
        return False
    return not strict or check_character(number[:-1]) == number[-1]


@pytest.mark.parametrize(
    "text, compact, formatted, rfc_type, date, strict",
    [
        ("GODE 561231 GR8", "GODE561231GR8", "GODE 561231 GR8", "person", "561231", True),
        ("MAB-930714-8T4", "MAB9307148T4", "MAB 930714 8T4", "company", "930714", True),
        ("mab 930714 8t4", "MAB9307148T4", "MAB 930714 8T4", "company", "930714", True),
        # published, in use, and failing the check character: valid only leniently
        ("VACE-460910-SX6", "VACE460910SX6", "VACE 460910 SX6", "person", "460910", False),
        ("A&B000229AB5", "A&B000229AB5", "A&B 000229 AB5", "company", "000229", None),  # & in a name; 29 February 2000
    ],
)
def test_valid(text, compact, formatted, rfc_type, date, strict):
    result = validated("mx.rfc", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "mx.rfc", "rfc_type": rfc_type, "date": date}
    assert list(result) == KEYS
    assert norvalt.mx.rfc.validate(formatted) == result
    strict_result = validated("mx.rfc", text, strict=True)
    expected = strict if strict is not None else check_character(compact[:-1]) == compact[-1]
    assert strict_result == (result if expected else {**strict_result, "error": "invalid_checksum"})


@pytest.mark.parametrize(
    "text, error",
    [
        ("COMG-600703", "invalid_length"),  # a person's number without its homoclave
        ("GODE561231GR80", "invalid_length"),
        ("GOD1561231GR8", "invalid_charset"),
        ("GODE56123AGR8", "invalid_charset"),
        ("GODE561231G_8", "invalid_charset"),
        ("GOÑE561231GR8", "invalid_length"),  # Ñ is two bytes: letters beyond ASCII are not taken
        ("GODE561331GR8", "invalid_structure"),  # month 13
        ("GODE560230GR8", "invalid_structure"),
        ("GODE010229GR8", "invalid_structure"),  # 2001 had no 29 February
        ("MAB930700874", "invalid_structure"),  # day 0
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("mx.rfc", text), error, "mx.rfc")
    assert_invalid(validated("mx.rfc", text, strict=True), error, "mx.rfc")


@pytest.mark.parametrize("text", ["GODE561231GR9", "MAB9307148T5", "VACE460910SX6", "GODE561231RG8"])
def test_the_check_character_is_strict_only(text):
    assert validated("mx.rfc", text)["is_valid"]
    assert_invalid(validated("mx.rfc", text, strict=True), "invalid_checksum", "mx.rfc")


@pytest.mark.parametrize("text, answer", [("GODE 561231 GR", "8"), ("MAB-930714-8T", "4"), ("GODE561331GR", None),
                                          ("GODE561231G", None), ("GODE561231", None)])
def test_completion(text, answer):
    assert norvalt.complete("mx.rfc", text) == answer
    if answer is not None:
        assert validated("mx.rfc", text + answer, strict=True)["is_valid"]


def generated(rnd):
    letters = rnd.choice((3, 4))
    date = datetime.date.fromordinal(rnd.randint(datetime.date(1930, 1, 1).toordinal(),
                                                 datetime.date(2029, 12, 31).toordinal()))
    body = ("".join(rnd.choice(string.ascii_uppercase + "&") for _ in range(letters)) + date.strftime("%y%m%d")
            + "".join(rnd.choice(ALNUM) for _ in range(2)))
    return body + check_character(body)


@settings(max_examples=examples(150), deadline=None)
@given(seed=st.integers(0, 2**32))
def test_generated_numbers_and_their_mutations(seed):
    rnd = random.Random(seed)
    number = generated(rnd)
    assert validated("mx.rfc", number, strict=True)["is_valid"]
    assert norvalt.complete("mx.rfc", number[:-1]) == number[-1]
    for i in range(len(number)):
        for c in rnd.sample(ALNUM + "&", 8):
            mutant = number[:i] + c + number[i + 1:]
            for strict in (False, True):
                assert norvalt.is_valid("mx.rfc", mutant, strict=strict) is reference(mutant, strict), mutant


def test_same_verdicts_as_stdnum():
    peer = pytest.importorskip("stdnum.mx.rfc")
    rnd = random.Random(71)
    for _ in range(examples(30)):
        number = generated(rnd)
        for i in range(len(number)):
            for c in ALNUM + "&":
                mutant = number[:i] + c + number[i + 1:]
                for strict in (False, True):
                    ours = norvalt.is_valid("mx.rfc", mutant, strict=strict)
                    theirs = peer.is_valid(mutant, validate_check_digits=strict)
                    if ours != theirs:
                        assert difference(peer, mutant, ours, strict), (mutant, strict)


# The peer's characters for the first two of the homoclave (the checked form only).
PEER_HOMOCLAVE = ("123456789ABCDEFGHIJKLMNOPQRSTUV", "123456789" + string.ascii_uppercase)


def difference(peer, number, ours, strict):
    """Where the peer refuses what we take, by one of its two further rules: the words the SAT
    replaces in a name's letters (it refuses them whatever follows), and, with the check
    character, the characters of the homoclave's first two places (no 0, nothing past V first)."""
    letters, homoclave = number[:-9], number[-3:]
    tail = "561231GR8" if len(letters) == 4 else "9307148T4"
    if not ours:
        return False
    if not peer.is_valid(letters + tail):
        return True
    return strict and (homoclave[0] not in PEER_HOMOCLAVE[0] or homoclave[1] not in PEER_HOMOCLAVE[1])
