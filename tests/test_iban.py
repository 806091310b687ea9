import random
import string

import pytest

import norvalt
from conftest import assert_invalid, validated
from iban_examples import REGISTRY_EXAMPLES, with_check_digits


@pytest.mark.parametrize(
    "text, compact, formatted, bban_length",
    [
        ("DE43 1234 5678 9012 3456 78", "DE43123456789012345678", "DE43 1234 5678 9012 3456 78", 18),
        ("gb42-abcd-1234-5612-3456-78", "GB42ABCD12345612345678", "GB42 ABCD 1234 5612 3456 78", 18),
        ("NO2812345678901", "NO2812345678901", "NO28 1234 5678 901", 11),
        ("LC11ABCD111111111111111111111111", "LC11ABCD111111111111111111111111",
         "LC11 ABCD 1111 1111 1111 1111 1111 1111", 28),
        ("be71 0961 2345 6769", "BE71096123456769", "BE71 0961 2345 6769", 12),
    ],
)
def test_valid(text, compact, formatted, bban_length):
    result = validated("iban", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": formatted, "error": None, "kind": "iban",
        "country": compact[:2], "check_digits": compact[2:4], "bban_length": bban_length,
    }
    assert list(result) == ["is_valid", "compact", "formatted", "error", "kind",
                            "country", "check_digits", "bban_length"]
    for form in (compact, formatted):
        assert norvalt.validate_iban(form)["compact"] == compact


@pytest.mark.parametrize(
    "text, error",
    [
        ("DE43", "invalid_length"),
        ("DE4312345678901234567", "invalid_length"),
        ("DE43123456789012345679", "invalid_checksum"),
        ("XX43123456789012345678", "unsupported_country"),
        ("XX00", "invalid_length"),  # too short before the country is looked at
        ("XX4312", "unsupported_country"),  # an unknown country before its length
        ("DEX3123456789012345678", "invalid_structure"),
        ("1E43123456789012345678", "invalid_country"),
        ("ÄE43123456789012345678", "invalid_country"),
        # line breaks, underscores and slashes are kept, so the length is off...
        ("DE43\n1234 5678 9012 3456 78", "invalid_length"),
        ("DE43_1234_5678_9012_3456_78", "invalid_length"),
        # ...or, at the right length, the character is refused
        ("DE43123456789012345/78", "invalid_charset"),
        ("DE4312345678901234567\r", "invalid_charset"),
        ("DE431234567890123456é", "invalid_charset"),  # é is two bytes
        ("DE4312345678901234567é", "invalid_length"),
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("iban", text), error, "iban")


# The shortest and the longest, and countries added lately (RU the longest at 33).
@pytest.mark.parametrize(
    "country, length",
    [("NO", 15), ("DE", 22), ("LC", 32), ("RU", 33), ("BI", 27), ("FK", 18), ("YE", 30)],
)
def test_country_lengths(country, length):
    assert norvalt.get_country(country)["iban_length"] == length
    assert norvalt.is_valid_iban(with_check_digits(country, "1" * (length - 4))) is True


def test_exactly_the_registry_countries_at_their_lengths_are_accepted():
    # Every pair of letters at every length from 5 to 40, with check digits
    # that hold, against the IBAN lengths of the country table.
    letters = string.ascii_uppercase
    pairs = [a + b for a in letters for b in letters]
    lengths = {c: r["iban_length"] for c in pairs if (r := norvalt.get_country(c)) and r["iban_length"]}
    assert len(lengths) == 89 and min(lengths.values()) == 15 and max(lengths.values()) == 33
    for country in pairs:
        for length in range(5, 41):
            iban = with_check_digits(country, "1" * (length - 4))
            result = norvalt.validate_iban(iban)
            if country not in lengths:
                assert result["error"] == "unsupported_country", iban
            elif length == lengths[country]:
                assert (result["compact"], result["country"], result["bban_length"]) == (iban, country, length - 4)
            else:
                assert result["error"] == "invalid_length", iban


def _remainder(text):
    """MOD 97-10 by a big integer: each letter its two digits (A = 10)."""
    return int("".join(str(int(c, 36)) for c in text)) % 97


@pytest.mark.parametrize("example", REGISTRY_EXAMPLES)
def test_random_bbans_of_every_country_against_big_integers(example):
    # Compact texts take a one-pass check of their own (a vector one where
    # the processor has it), whose places shift with every letter; lower
    # case takes the full way.
    rng = random.Random(example)
    country, length = example[:2], len(example)
    for alphabet in (string.digits, string.digits + string.ascii_uppercase):
        for right in (True, False) * 8:
            bban = "".join(rng.choice(alphabet) for _ in range(length - 4))
            check = 98 - _remainder(bban + country + "00") if right else rng.randrange(100)
            iban = f"{country}{check:02d}{bban}"
            valid = _remainder(bban + country + f"{check:02d}") == 1
            result = norvalt.validate_iban(iban)
            assert (result["is_valid"], result["error"]) == (valid, None if valid else "invalid_checksum"), iban
            assert norvalt.is_valid_iban(iban) is valid
            assert norvalt.validate_iban(iban.lower()) == result


# The bytes on each side of the digits and of the upper-case letters, and
# NUL and DEL: a compact text is checked in one pass of its own, which must
# draw those edges where the full way does.
_EDGE_BYTES = ["/", "0", "9", ":", "@", "A", "Z", "[", "`", "\x00", "\x7f"]


@pytest.mark.parametrize("country, length", [("NO", 15), ("BE", 16), ("DK", 18), ("MK", 19), ("AT", 20),
                                             ("GB", 22), ("FR", 27), ("LC", 32), ("RU", 33)])
def test_each_byte_at_each_place_of_a_compact_iban_as_the_full_way_answers(country, length):
    # Lower-case country letters take the full way (compaction, then every
    # test in order); the same text in upper case takes the compact pass.
    valid = with_check_digits(country, "7" * (length - 4))
    for place in range(2, length):
        for byte in _EDGE_BYTES:
            text = valid[:place] + byte + valid[place + 1:]
            full_way = norvalt.validate_iban(text[:2].lower() + text[2:])
            assert norvalt.validate_iban(text) == full_way, text
            assert norvalt.is_valid_iban(text) is full_way["is_valid"], text


class _Text(str):
    pass


@pytest.mark.parametrize("text", ["DE89370400440532013000", "DE89 3704 0044 0532 0130 00"])
def test_a_str_subclass_given_compact_or_formatted_gets_plain_str_answers(text):
    # An exact str equal to the answer may be handed back as it is; a
    # subclass never is.
    result = norvalt.validate_iban(_Text(text))
    assert type(result["compact"]) is str and type(result["formatted"]) is str
    assert result == norvalt.validate_iban(text)
