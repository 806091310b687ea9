"""The Luhn, Verhoeff and Damm check digits as module functions."""

import pytest
from hypothesis import given, settings, strategies as st

from conftest import examples

import norvalt

LUHN_64 = "3982597919074833788762328601290404796669725102734646869589693506"


@pytest.mark.parametrize(
    "text, expected",
    [
        ("12345674", True),
        ("1234 5674", True),
        ("1234-5674", True),
        ("  1234 5674  ", True),
        ("--1234--5674-", True),
        ("12345675", False),
        ("1234\t5674", False),  # only spaces and hyphens are skipped
        ("1234.5674", False),
        ("1234_5674", False),
        ("12345674\n", False),
        ("１２３４５６７４", False),  # full-width digits are not ASCII digits
        ("0", True),
        ("00", True),
        ("5", False),  # a single digit passes only when it is 0
        ("", False),
        ("-", False),
        (" - - ", False),  # separators but no digit
        ("0" * 64, True),
        ("0" * 65, False),  # more than 64 digits, although the sum is 0
        (LUHN_64, True),
        ("0" + LUHN_64, False),
        (" ".join(LUHN_64), True),  # separators do not count towards the 64
        ("1234\x005674", False),
    ],
)
def test_luhn_validate(text, expected):
    assert norvalt.luhn_validate(text) is expected


@pytest.mark.parametrize(
    "text, digit",
    [
        ("1234567", 4),
        ("9", 1),
        ("00", 0),
        ("", 0),
        ("7992739871", 3),
        # every byte counts as the value (byte - 48) mod 256; nothing is skipped
        ("1234 567", 2),
        (" ", 9),
        ("-", 3),
        ("12.5", 0),
        ("a", 1),
        ("\x00", 3),
        ("€", 2),  # three bytes
    ],
)
def test_luhn_generate(text, digit):
    answer = norvalt.luhn_generate(text)
    assert type(answer) is int
    assert answer == digit


@settings(max_examples=examples(500), deadline=None)
@given(digits=st.text(alphabet="0123456789", min_size=1, max_size=63))
def test_luhn_generate_completes_every_digit_string(digits):
    check = norvalt.luhn_generate(digits)
    assert norvalt.luhn_validate(digits + str(check))
    # and it is the only digit that does
    others = [d for d in "0123456789" if d != str(check)]
    assert not any(norvalt.luhn_validate(digits + d) for d in others)


@pytest.mark.parametrize(
    "text, expected",
    [
        ("2363", True),
        ("2364", False),
        ("2336", False),  # adjacent transposition
        ("123451", True),
        ("84736430954837281", True),  # longer than the eight permutations
        ("84736430954837218", False),
        ("11111111111111111111111111111111111111110", True),
        ("0", True),
        ("00", False),  # P maps 0 to a non-zero value from position 1 on
        ("000", False),
        ("", False),
        ("23 63", False),
        ("236-3", False),
        (" 2363", False),
        ("２３６３", False),
        ("2363\x00", False),
    ],
)
def test_verhoeff_validate(text, expected):
    assert norvalt.verhoeff_validate(text) is expected


@pytest.mark.parametrize(
    "text, expected",
    [
        ("5724", True),
        ("5723", False),
        ("572", False),
        ("5742", False),  # adjacent transposition
        ("84736430954837286", True),
        ("11111111111111111111111111111111111111115", True),
        ("0", True),
        ("00", True),
        ("0" * 300, True),  # no length limit
        ("", False),
        ("57 24", False),
        ("57-24", False),
        ("5724 ", False),
        ("５７２４", False),
        ("\x005724", False),
    ],
)
def test_damm_validate(text, expected):
    assert norvalt.damm_validate(text) is expected


CHECKS = ["luhn_validate", "verhoeff_validate", "damm_validate"]
HOSTILE = ["", " ", "-", "\t-. ", "\x00", "\x00" * 100, "é" * 300, "\U0010ffff" * 10,
           "1" * 100_000, "0" * 100_000, "1 " * 50_000, "\ud7ff", "0\x000"]


@pytest.mark.parametrize("text", HOSTILE)
def test_hostile_text_gives_an_answer(text):
    for name in CHECKS:
        assert type(getattr(norvalt, name)(text)) is bool
    assert norvalt.luhn_generate(text) in range(10)


@settings(max_examples=examples(300), deadline=None)
@given(text=st.text())
def test_any_text_gives_an_answer(text):
    for name in CHECKS:
        assert type(getattr(norvalt, name)(text)) is bool
    assert norvalt.luhn_generate(text) in range(10)


@pytest.mark.parametrize("name", CHECKS + ["luhn_generate"])
def test_non_str_raises_before_any_check(name):
    with pytest.raises(TypeError, match=r"^argument 'input': 'int' object cannot be converted to "):
        getattr(norvalt, name)(1234)
