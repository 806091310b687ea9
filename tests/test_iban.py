import pytest

import norvalt
from conftest import assert_invalid


@pytest.mark.parametrize(
    "text, compact, formatted, bban_length",
    [
        ("DE43 1234 5678 9012 3456 78", "DE43123456789012345678", "DE43 1234 5678 9012 3456 78", 18),
        ("gb42-abcd-1234-5612-3456-78", "GB42ABCD12345612345678", "GB42 ABCD 1234 5612 3456 78", 18),
        ("NO2812345678901", "NO2812345678901", "NO28 1234 5678 901", 11),
        ("LC11ABCD111111111111111111111111", "LC11ABCD111111111111111111111111",
         "LC11 ABCD 1111 1111 1111 1111 1111 1111", 28),
        ("\tDE89.3704-0044 0532..0130 00 ", "DE89370400440532013000", "DE89 3704 0044 0532 0130 00", 18),
        ("be71 0961 2345 6769", "BE71096123456769", "BE71 0961 2345 6769", 12),
    ],
)
def test_valid(text, compact, formatted, bban_length):
    result = norvalt.validate_iban(text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": formatted, "error": None, "kind": "iban",
        "country": compact[:2], "check_digits": compact[2:4], "bban_length": bban_length,
    }
    assert list(result) == ["is_valid", "compact", "formatted", "error", "kind",
                            "country", "check_digits", "bban_length"]
    assert norvalt.is_valid_iban(text) is True
    for form in (compact, formatted):
        assert norvalt.validate_iban(form)["compact"] == compact


@pytest.mark.parametrize(
    "text, error",
    [
        ("", "invalid_length"),
        (" \t-. ", "invalid_length"),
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
        ("DE" + "1" * 252, "invalid_length"),  # 254 significant bytes
        ("DE" + "1" * 253, "invalid_charset"),  # the 255th significant byte
        ("DE43 " + "- " * 500 + "1" * 18, "invalid_checksum"),  # separators never overflow
    ],
)
def test_invalid(text, error):
    assert_invalid(norvalt.validate_iban(text), error, "iban")
    assert norvalt.is_valid_iban(text) is False


def test_every_country_of_the_table_has_its_length():
    lengths = {
        15: "NO", 16: "BE", 18: "DK FI FO GL NL SD", 19: "MK SI", 20: "AT BA EE KZ LT LU XK",
        21: "CH HR LI LV", 22: "BG BH CR DE GB GE IE ME RS VA", 23: "AE GI IL IQ TL",
        24: "AD CZ ES MD PK RO SA SE SK TN VG", 25: "LY PT ST", 26: "IS TR",
        27: "FR GR IT MC MR SM", 28: "AL AZ BY CY DO GT HU LB PL SV", 29: "BR EG PS QA UA",
        30: "JO KW MU", 31: "MT SC", 32: "LC",
    }
    assert sum(len(codes.split()) for codes in lengths.values()) == 79
    for length, codes in lengths.items():
        for country in codes.split():
            bban = "1" * (length - 4)
            # the check digits that make this BBAN valid
            digits = "".join(str(ord(c) - 55) for c in country) + "00"
            check = 98 - int(bban + digits) % 97
            iban = f"{country}{check:02d}{bban}"
            assert norvalt.validate_iban(iban)["bban_length"] == length - 4, iban
            assert norvalt.validate_iban(iban + "1")["error"] == "invalid_length", iban
            assert norvalt.validate_iban(iban[:-1])["error"] == "invalid_length", iban
