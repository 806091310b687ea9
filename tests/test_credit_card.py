"""Payment card numbers: compaction, length, Luhn, brand and grouping."""

import pytest

import norvalt
from conftest import assert_invalid, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind", "brand"]


def card(prefix, length):
    """A number of the given length that starts with prefix, padded with
    zeros and completed with its Luhn check digit."""
    body = prefix.ljust(length - 1, "0")
    total = 0
    for position, char in enumerate(reversed(body)):
        d = int(char)
        if position % 2 == 0:  # doubled once the check digit stands to the right
            d = d * 2 - 9 if d > 4 else d * 2
        total += d
    return body + str(-total % 10)


@pytest.mark.parametrize(
    "text, compact, formatted, brand",
    [
        ("4000 0000 0000 0002", "4000000000000002", "4000 0000 0000 0002", "visa"),
        ("4000000000006", "4000000000006", "4000 0000 0000 6", "visa"),
        ("4000000000000000006", "4000000000000000006", "4000 0000 0000 0000 006", "visa"),
        ("370000000000002", "370000000000002", "3700 000000 00002", "amex"),
        ("3400 000000 00009", "340000000000009", "3400 000000 00009", "amex"),
        ("5100000000000008", "5100000000000008", "5100 0000 0000 0008", "mastercard"),
        ("501800000009", "501800000009", "5018 0000 0009", "maestro"),
        ("30000000000004", "30000000000004", "3000 0000 0000 04", "diners_club"),
        ("36000000000008", "36000000000008", "3600 0000 0000 08", "diners_club"),
        # a 15-digit Diners number is grouped in fours: only amex has 4-6-5
        ("360000000000004", "360000000000004", "3600 0000 0000 004", "diners_club"),
        ("400000000000006", "400000000000006", "4000 0000 0000 006", "unknown"),
        ("1000000000000008", "1000000000000008", "1000 0000 0000 0008", "unknown"),
        # an amex prefix at 16 digits is no amex and is grouped in fours
        ("3400000000000000", "3400000000000000", "3400 0000 0000 0000", "unknown"),
        ("8100000000000000000", "8100000000000000000", "8100 0000 0000 0000 000", "unionpay"),
    ],
)
def test_valid(text, compact, formatted, brand):
    result = validated("credit_card", text)
    assert list(result) == KEYS
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted,
                      "error": None, "kind": "credit_card", "brand": brand}
    assert norvalt.validate_credit_card(formatted) == result


# (number, brand): each rule at both ends of its ranges, and its prefix at
# lengths the rule does not cover.
BRANDS = [
    (card("4", 13), "visa"), (card("4", 16), "visa"), (card("4", 19), "visa"),
    *[(card("4", n), "unknown") for n in (12, 14, 15, 17, 18)],
    (card("34", 15), "amex"), (card("37", 15), "amex"),
    (card("34", 14), "unknown"), (card("37", 16), "unknown"),
    (card("51", 16), "mastercard"), (card("55", 16), "mastercard"),
    (card("2221", 16), "mastercard"), (card("2720", 16), "mastercard"),
    ("2221000000000009", "mastercard"), ("2720000000000005", "mastercard"),
    (card("50", 16), "unknown"), (card("56", 16), "unknown"),
    (card("2220", 16), "unknown"), (card("2721", 16), "unknown"),
    (card("51", 19), "unknown"), (card("55", 15), "unknown"), (card("2221", 17), "unknown"),
    ("2200000000000004", "mir"),
    (card("2200", 16), "mir"), (card("2204", 19), "mir"), (card("2204", 17), "mir"),
    (card("2205", 16), "unknown"), (card("2200", 15), "unknown"),
    *[(card(p, n), "maestro")
      for p in ("5018", "5020", "5038", "5893", "6304", "6759", "6761", "6762", "6763",
                "676770", "676774")
      for n in (12, 19)],
    (card("6759", 16), "maestro"),
    (card("6760", 16), "unknown"), (card("676771", 12), "unknown"), (card("676773", 16), "unknown"),
    ("6011000000000004", "discover"), ("6500000000000002", "discover"),
    ("6440000000000005", "discover"),
    (card("65", 19), "discover"), (card("6011", 17), "discover"),
    (card("644", 18), "discover"), (card("649", 16), "discover"),
    (card("643", 16), "unknown"), (card("6010", 16), "unknown"),
    (card("65", 15), "unknown"), (card("6011", 12), "unknown"),
    ("5060990000000008", "verve"),
    *[(card(p, n), "verve")
      for p in ("506099", "506198", "507865", "507964") for n in (16, 18, 19)],
    (card("506098", 16), "unknown"), (card("506199", 16), "unknown"),
    (card("507864", 16), "unknown"), (card("507965", 16), "unknown"),
    (card("506099", 17), "unknown"),
    # Verve's 650002-650027 and Dankort's 4571 are taken by earlier rules
    *[(card(p, n), "discover") for p in ("650002", "650027") for n in (16, 18, 19)],
    (card("4571", 16), "visa"),
    ("5019000000000008", "dankort"), (card("5019", 17), "unknown"),
    ("9792000000000003", "troy"), (card("9792", 19), "unknown"),
    ("6200000000000005", "unionpay"),
    (card("62", 19), "unionpay"), (card("81", 16), "unionpay"),
    (card("62", 17), "unknown"), (card("81", 12), "unknown"),
    ("3528000000000007", "jcb"),
    (card("3528", 19), "jcb"), (card("3589", 16), "jcb"),
    (card("3527", 16), "unknown"), (card("3590", 16), "unknown"), (card("3528", 15), "unknown"),
    *[(card(p, n), "diners_club") for p in ("30", "36", "38", "39") for n in (14, 19)],
    (card("30", 15), "diners_club"),
    (card("30", 13), "unknown"), (card("35", 14), "unknown"), (card("37", 14), "unknown"),
    (card("1", 16), "unknown"), (card("0", 12), "unknown"), (card("9", 19), "unknown"),
]


@pytest.mark.parametrize("number, brand", BRANDS)
def test_brand(number, brand):
    result = norvalt.validate_credit_card(number)
    assert result["is_valid"], number
    assert result["brand"] == brand


@pytest.mark.parametrize(
    "length, formatted",
    [
        (12, "4444 4444 4444"),
        (13, "4444 4444 4444 4"),
        (14, "4444 4444 4444 44"),
        (15, "4444 4444 4444 444"),
        (16, "4444 4444 4444 4444"),
        (17, "4444 4444 4444 4444 4"),
        (19, "4444 4444 4444 4444 444"),
    ],
)
def test_grouping_in_fours(length, formatted):
    number = card("4" * (length - 1), length)
    assert norvalt.validate_credit_card(number)["formatted"] == formatted[:-1] + number[-1]


@pytest.mark.parametrize(
    "text, error",
    [
        ("40000000002", "invalid_length"),  # 11 digits
        ("40000000000000000007", "invalid_length"),  # 20 digits
        ("4000 0000 0000 0000 0000", "invalid_length"),
        ("abc", "invalid_length"),  # length is judged before the characters
        ("x" * 20, "invalid_length"),
        ("4000000000000003", "invalid_checksum"),
        ("400000000003", "invalid_checksum"),
        ("4000x000000000002", "invalid_charset"),
        ("4000/0000/0000/0002", "invalid_charset"),
        ("4000_0000_0000_0002", "invalid_charset"),
        ("4000\n0000\n0000\n0002", "invalid_charset"),
        ("4000000000000002\r", "invalid_charset"),
        ("400000000000000\x002", "invalid_charset"),  # a NUL is one significant byte
        ("40000000000000002\x00\x00\x00", "invalid_length"),
        ("4000 0000 0000 00é", "invalid_charset"),  # é is two bytes: 16 in all
        ("４０００", "invalid_charset"),  # four full-width digits are 12 bytes
        ("４０００" * 4, "invalid_length"),  # 48 bytes
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("credit_card", text), error, "credit_card")


@pytest.mark.parametrize("length", range(12, 20))
def test_every_place_of_each_length(length):
    # Compact numbers are read a word at a time, grouped ones a byte at a
    # time: a fault at any place, in either reading, must show.
    number = card("4" + "7" * (length - 5) + "93", length)
    assert norvalt.is_valid_credit_card(number)
    for i in range(length):
        for byte in "/:X\x7f":
            spoiled = number[:i] + byte + number[i + 1:]
            assert not norvalt.is_valid_credit_card(spoiled), spoiled
            assert norvalt.validate_credit_card(spoiled)["error"] == "invalid_charset", spoiled
        changed = number[:i] + str((int(number[i]) + 5) % 10) + number[i + 1:]
        assert norvalt.validate_credit_card(changed)["error"] == "invalid_checksum", changed
        assert not norvalt.is_valid_credit_card(changed + " "), changed
        spaced = number[:i] + " " + number[i:]
        assert norvalt.is_valid_credit_card(spaced) and norvalt.is_valid_credit_card(spaced.replace(" ", "-"))
        assert norvalt.validate_credit_card(spaced)["compact"] == number


@pytest.mark.parametrize("length", [11, 20])
def test_digits_just_outside_the_lengths(length):
    number = card("4", length)
    for text in (number, " ".join(number), number[:4] + "-" + number[4:]):
        assert not norvalt.is_valid_credit_card(text)
        assert norvalt.validate_credit_card(text)["error"] == "invalid_length"
