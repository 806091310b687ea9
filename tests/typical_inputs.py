"""Typical texts for every module function, valid and invalid, shared by the
long-run checks (threads, leak check, hostile text) and the fuzz seeds.

Keyed by what a function works on: an identifier kind serves both
`is_valid_<kind>` and `validate_<kind>`; the other functions by name.
"""

from kind_data import KINDS, of

# Each kind's typical texts, from its entry in tests/kind_data.py.
KIND_TEXTS = {kind: data.texts for kind, data in KINDS.items()}

FUNCTION_TEXTS = {
    "luhn_validate": ["1234 5674", "12345674", "1234-5674", "12345675", "1234\t5674", "1234.5674",
                      "0", "0" * 64, "0" * 65, "-"],
    "luhn_generate": ["1234567", "9", "00", "1234 567", "abc"],
    "verhoeff_validate": ["2363", "2364", "23 63", "0", "00", "２３６３"],
    "damm_validate": ["5724", "5723", "572", "0000", "57 24"],
    "iban_check_digits": ["DE00 3704 0044 0532 0130 00", "de??370400440532013000", "GB00WEST12345698765432",
                          "RU00044525225408178105380913104", "XX00370400440532013000", "DE003704004405320130",
                          "DE00370400440532013A00", "DEéé370400440532013000", "DE"],
    "make_iban": ["370400440532013000", "3704 0044 0532 0130 00", "WEST12345698765432",
                  "west 1234 5698 7654 32", "37040044053201300", "3704004405320130A0"],
    "isbn_check_digit": ["030640615", "0-306-40615-", "080442957", "978-0-306-40615", "979109063607",
                         "123456789012", "03064061X", "0306406152", "ISBN 030640615"],
    "issn_check_digit": ["1234-567", "0000 006", "1234.567", "123456X", "12345678"],
    "ean_check_digit": ["400638133393", "400-638-133-393", "9638507", "40063813339", "96385O7"],
    "isin_check_digit": ["US037833100", "xs 0000 0000 1", "DE000ABC123", "1S000000001", "XS00000000_",
                         "XS0000000017"],
    "lei_check_digits": ["ABCD00EFGH12345678", "abcd 00ef gh12 3456 78", "ABCD00EFGH1234567_",
                         "ABCD00EFGH1234567835"],
    "verhoeff_generate": ["236", "12345", "0", "23 6", "２３６", "abc"],
    "damm_generate": ["572", "0000", "57 2", "x"],
    "isbn_to_isbn13": ["0-306-40615-2", "080442957x", "978-0-306-40615-7", "9791090636071", "0306406153"],
    "isbn_to_isbn10": ["978-0-306-40615-7", "9780804429573", "080442957x", "9791090636071", "9780306406158"],
    "get_country": ["stub", "STUB", "DE", " stub"],
    "get_country_by_alpha3": ["stub", "DEU", "stub\n"],
    "get_currency": ["JPY", "XDR", "EUR", "USD", "usd", " EUR", "Eur"],
    "get_vat_rate": ["FR", "DK", "CH", "DE", "EL", "fr", "FR "],
}
# The functions that take a kind by name, with texts of the kinds they are
# called with below (FIRST_ARGUMENTS).
BY_NAME_TEXTS = ["DE89 3704 0044 0532 0130 00", "9780306406157", "DE136695976", "user@example.com",
                 "400638133393", "ABCD00EFGH12345678"]
FUNCTION_TEXTS.update({"is_valid": BY_NAME_TEXTS, "validate": BY_NAME_TEXTS, "complete": BY_NAME_TEXTS})

# Texts every function meets: empty, separators only, a NUL, non-ASCII,
# emoji, and texts that fill or overflow a 254-byte compact form.
HOSTILE_TEXTS = [
    "", " ", " \t-. ", "\x00", "é", "\U0001f600" * 3, "1" * 254, "1" * 255, "A" * 300, "é" * 200,
    "DE89\x00370400440532013000", "\u200b4000000000000002",
]


# The functions of two str parameters, and the first arguments that their
# typical texts go with as the second.
FIRST_ARGUMENTS = {
    "make_iban": ["DE", "gb", "XX", ""],
    "is_valid": ["iban", "isbn", "vat", "email"],
    "validate": ["iban", "isbn", "vat", "email"],
    "complete": ["iban", "ean", "lei"],
}
# Those whose first parameter takes any text too (the others take a kind).
ANY_FIRST = {"make_iban"}


def calls_for(name, text):
    """The argument tuples that call the named function on text: the text
    alone, or for a function of two parameters the text after each typical
    first argument, and the text as both."""
    if name in FIRST_ARGUMENTS:
        both = [(text, text)] if name in ANY_FIRST else []
        return [(first, text) for first in FIRST_ARGUMENTS[name]] + both
    return [(text,)]


def kind_of(name):
    """The identifier kind of an `is_valid_<kind>` or `validate_<kind>` function,
    or of their strict forms (`..._strict`), else None."""
    import norvalt

    for prefix in ("is_valid_", "validate_"):
        if name.startswith(prefix):
            kind = name[len(prefix):]
            if kind.endswith("_strict"):
                kind = kind[: -len("_strict")]
            if kind in norvalt.KINDS:
                return kind
    return None


def texts_for(name):
    """Typical texts for the module function of that name, hostile ones included."""
    kind = kind_of(name)
    own = of(kind).texts if kind is not None else FUNCTION_TEXTS[name]
    return own + HOSTILE_TEXTS
