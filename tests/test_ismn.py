import random

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind", "ismn_type", "ismn13"]


def gs1_check(body):
    return str(-sum((3 if i % 2 == 0 else 1) * int(d) for i, d in enumerate(reversed(body))) % 10)


@pytest.mark.parametrize(
    "text, compact, formatted, ismn_type, ismn13",
    [
        # published examples (the ISMN agency's manual and python-stdnum's documentation)
        ("979-0-3452-4680-5", "9790345246805", "979-0-3452-4680-5", "ismn13", "9790345246805"),
        ("979-0-2600-0043-8", "9790260000438", "979-0-2600-0043-8", "ismn13", "9790260000438"),
        ("9790060115615", "9790060115615", "979-0-060-11561-5", "ismn13", "9790060115615"),
        ("M-2306-7118-7", "M230671187", "M-2306-7118-7", "ismn10", "9790230671187"),
        ("m 060 11561 5", "M060115615", "M-060-11561-5", "ismn10", "9790060115615"),
        # one publisher length per range: 3, 4, 5, 6 and 7 digits
        ("9790099999996", "9790099999996", "979-0-099-99999-6", "ismn13", "9790099999996"),
        ("M399999993", "M399999993", "M-3999-9999-3", "ismn10", "9790399999993"),
        ("9790571100513", "9790571100513", "979-0-57110-051-3", "ismn13", "9790571100513"),
        ("M-706700-00-7", "M706700007", "M-706700-00-7", "ismn10", "9790706700007"),
        ("9790900000002", "9790900000002", "979-0-9000000-0-2", "ismn13", "9790900000002"),
    ],
)
def test_valid(text, compact, formatted, ismn_type, ismn13):
    result = validated("ismn", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": formatted, "error": None, "kind": "ismn",
        "ismn_type": ismn_type, "ismn13": ismn13,
    }
    assert list(result) == KEYS
    for form in (compact, formatted):
        assert norvalt.validate_ismn(form)["compact"] == compact


@pytest.mark.parametrize(
    "text, error",
    [
        ("", "invalid_length"),
        ("979023067118", "invalid_length"),
        ("M23067118", "invalid_length"),
        ("97902306711870", "invalid_length"),
        ("ISMN M230671187", "invalid_length"),
        ("M23067118X", "invalid_charset"),
        ("N230671187", "invalid_charset"),
        ("979O230671187", "invalid_charset"),
        ("979023067118\n", "invalid_charset"),
        # a digit in place of the M, or 13 digits outside 979-0: other numbers
        ("0230671187", "invalid_prefix"),
        ("0306406152", "invalid_prefix"),  # an ISBN-10
        ("9780306406157", "invalid_prefix"),  # an ISBN-13
        ("9791090636071", "invalid_prefix"),  # an ISBN-13 under 979
        ("M230671188", "invalid_checksum"),
        ("9790230671188", "invalid_checksum"),
        ("M230671178", "invalid_checksum"),  # two digits swapped
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("ismn", text), error, "ismn")


@pytest.mark.parametrize(
    "text, check",
    [
        ("M23067118", "7"),
        ("m-2306-7118", "7"),
        ("979023067118", "7"),
        ("979-0-3452-4680", "5"),
        ("978030640615", None),
        ("M2306711", None),
        ("M230671187", None),
        ("02306711X", None),
    ],
)
def test_completion(text, check):
    assert norvalt.complete("ismn", text) == check


@settings(max_examples=examples(200), deadline=None)
@given(digits=st.text("0123456789", min_size=8, max_size=8), old=st.booleans())
def test_both_forms_agree(digits, old):
    check = gs1_check("9790" + digits)
    ismn13, ismn10 = "9790" + digits + check, "M" + digits + check
    result = norvalt.validate_ismn(ismn10 if old else ismn13)
    assert result["is_valid"] and result["ismn13"] == ismn13
    assert result["formatted"].replace("-", "") == (ismn10 if old else ismn13)
    assert norvalt.complete("ismn", (ismn10 if old else ismn13)[:-1]) == check
    other = str((int(check) + 1) % 10)
    assert norvalt.validate_ismn((ismn10 if old else ismn13)[:-1] + other)["error"] == "invalid_checksum"


def test_same_verdicts_as_python_stdnum():
    ismn = pytest.importorskip("stdnum.ismn")
    rng = random.Random(20261219)
    texts = []
    for _ in range(500):
        digits = "".join(rng.choice("0123456789") for _ in range(8))
        check = gs1_check("9790" + digits)
        number = rng.choice(["9790", "M", "m"]) + digits + check
        i = rng.randrange(len(number))
        texts += [number, number[:i] + rng.choice("0123456789MX") + number[i + 1:], number[:i] + number[i + 1:]]
    assert [norvalt.is_valid_ismn(t) for t in texts] == [ismn.is_valid(t) for t in texts]
    # the formatted text of the thirteen-digit form is the same; the old form keeps its M
    for t in texts[::3]:
        assert norvalt.validate_ismn(norvalt.validate_ismn(t)["ismn13"])["formatted"] == ismn.format(t)
