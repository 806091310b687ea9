"""What the cross-cutting tests know of each identifier kind, in one place:
its typical texts, samples that reach every error code it declares (the
first one valid), and how it compacts its text. One entry per kind of
norvalt.KINDS, in its order; a test parametrised over the kinds takes its
entry with ``of(kind)``, which names a missing one in the first failure.
"""

from typing import List, NamedTuple, Optional

import pytest

from conftest import address_of_length

SEPARATORS = "\t -."


class Rule(NamedTuple):
    """What a kind does to its text before its own tests."""

    sample: str  # a valid compact text, in both forms where the kind has a strict one
    drops: str  # the separators dropped
    folds: Optional[str]  # "upper": a-z to A-Z; "x": x to X only; None: kept as written
    at_254: tuple  # (254 kept bytes, the error they give, None for valid)
    at_255: tuple  # (255 kept bytes, the error)


class Long(NamedTuple):
    """A valid text to pad with ten million blanks, its compact text (None:
    too long once padded, as an address, which is never compacted), and the
    error of ten million digits."""

    text: str
    compact: Optional[str]
    digits_error: str


class KindData(NamedTuple):
    texts: List[str]  # typical texts, valid and invalid (threads, leak check, allocations, fuzz seeds)
    samples: List[str]  # the first valid; together they reach every code the kind declares
    compaction: Rule
    long: Long


KINDS = {
    "iban": KindData(
        texts=[
            "DE89 3704 0044 0532 0130 00", "gb42-abcd-1234-5612-3456-78", "NO2812345678901",
            "LC11ABCD111111111111111111111111", "DE43123456789012345679", "XX43123456789012345678",
            "DEX3123456789012345678", "1E43123456789012345678", "DE43123456789012345/78", "DE43",
        ],
        samples=["GB82 WEST 1234 5698 7654 32", "", "DE4312345678901234567", "DE43123456789012345/78",
                 "DE43123456789012345679", "DEX3123456789012345678", "1E43123456789012345678",
                 "XX43123456789012345678"],
        compaction=Rule("GB29NWBK60161331926819", SEPARATORS, "upper",
                        ("DE" + "1" * 252, "invalid_length"), ("DE" + "1" * 253, "invalid_charset")),
        long=Long("DE89 3704 0044 0532 0130 00", "DE89370400440532013000", "invalid_charset"),
    ),
    "bic": KindData(
        texts=[
            "ABCDDEFF", "abcddeff500", "ABCD DE FF 500", "ABCDDE2A", "ABCDDEFFXXX", "ABC1DEFF",
            "ABCD1EFF", "ABCDDEF_", "ABCDDEFF50",
        ],
        samples=["ABCDDEFF", "abcddeff500", "ABCDDEFF50", "ABC1DEFF", "ABCD1EFF"],
        compaction=Rule("ABCDDEFF500", SEPARATORS, "upper",
                        ("A" * 254, "invalid_length"), ("A" * 255, "invalid_charset")),
        long=Long("ABCDDEFF", "ABCDDEFF", "invalid_charset"),
    ),
    "credit_card": KindData(
        texts=[
            "4000 0000 0000 0002", "4000.0000.0000.0002", "4000000000006", "370000000000002",
            "5100000000000008", "2200000000000004", "501800000009", "6011000000000004",
            "5060990000000008", "5019000000000008", "9792000000000003", "6200000000000005",
            "3528000000000007", "30000000000004", "1000000000000008", "4000000000000003",
            "40000000002", "4000x000000000002",
        ],
        samples=["4111 1111 1111 1111", "370000000000002", "40000000002", "4000x000000000002",
                       "4000000000000003"],
        compaction=Rule("4000000000000002", SEPARATORS, None,
                              ("4" * 254, "invalid_length"), ("4" * 255, "invalid_length")),
        long=Long("4000 0000 0000 0002", "4000000000000002", "invalid_length"),
    ),
    "isbn": KindData(
        texts=[
            "0306406152", "0-306-40615-2", "080442957x", "978-0-306-40615-7", "9780804429573",
            "9791090636071", "0306406153", "9780306406158", "03064X6152", "978030640615X",
            "1234567890123", "ISBN 0306406152", "030640615",
        ],
        samples=["0-306-40615-2", "9791090636071", "030640615", "03064X6152", "1234567890123",
                 "0306406153"],
        compaction=Rule("080442957X", SEPARATORS, "x",
                        ("0" * 254, "invalid_length"), ("0" * 255, "invalid_length")),
        long=Long("0306406152", "0306406152", "invalid_length"),
    ),
    "issn": KindData(
        texts=[
            "1234-5679", "1234 5679", "0000-006x", "1234-5678", "1234.5679", "123456X9", "1234567",
            "123456790",
        ],
        samples=["0000-006x", "1234567", "1234.5679", "1234-5678"],
        # the full stop is no separator of an ISSN
        compaction=Rule("0000006X", "\t -", "x",
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_charset")),
        long=Long("1234-5679", "12345679", "invalid_charset"),
    ),
    "isin": KindData(
        texts=[
            "XS0000000017", "xs 0000 0000 17", "DE000ABC1235", "ZZ1234567895", "XS0000000018",
            "XS000000001", "X10000000017", "XS00000000_7",
        ],
        samples=["US0378331005", "XS000000001", "XS00000000_7", "XS0000000018", "X10000000017"],
        compaction=Rule("AU0000XVGZA3", SEPARATORS, "upper",
                        ("XS" + "0" * 252, "invalid_length"), ("XS" + "0" * 253, "invalid_charset")),
        long=Long("XS0000000017", "XS0000000017", "invalid_charset"),
    ),
    "lei": KindData(
        texts=[
            "ABCD00EFGH1234567835", "abcd 00ef gh12 3456 7835", "123400XYZ12345678916",
            "ABCD01EFGH1234567835", "ABCD00EFGH1234567836", "ABCD00EFGH12345678",
            "ABCD00EFGH123456783_",
        ],
        samples=["ABCD00EFGH1234567835", "ABCD00EFGH12345678", "ABCD00EFGH123456783_",
                    "ABCD00EFGH1234567836"],
        compaction=Rule("ABCD00EFGH1234567835", SEPARATORS, "upper",
                        ("A" * 254, "invalid_length"), ("A" * 255, "invalid_charset")),
        long=Long("ABCD00EFGH1234567835", "ABCD00EFGH1234567835", "invalid_charset"),
    ),
    "ean": KindData(
        texts=[
            "4006381333931", "400-638-133-393-1", "5901234123457", "96385074", "12345670",
            "4006381333932", "96385075", "9638507X", "40063813339", "123456789012",
        ],
        samples=["96385074", "4006381333931", "40063813339", "9638507X", "96385075"],
        compaction=Rule("4006381333931", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("4006381333931", "4006381333931", "invalid_length"),
    ),
    "vat": KindData(
        texts=[
            "DE 123 456 789", "de-123.456.789", "EL123456783", "gr 123456783", "ATU12345678",
            "BE0123456749", "BG1234567890", "CY02345678A", "CZ12345678", "DK12345678", "EE123456789",
            "ESA1234567B", "FI12345671", "FR39123456782", "FRAB123456782", "GB123456750", "GBGD123",
            "HR12345678901", "HU12345678", "IE1234567TW", "IT12345678903", "LT123456789012",
            "LU12345678", "LV12345678901", "MT12345678", "NL123456789B01", "PL1234567860",
            "PT999999990", "RO12", "SE123456789001", "SI12345678", "SK1234567890", "EL123456789",
            "DE12", "DE1", "CHE-123.456.789", "NO123456789MVA", "1E123456789", "DE\n123456789",
        ],
        samples=["EL123456783", "DE1", "DE" + "1" * 253, "DE12", "1E123456789", "XX12345"],
        # 254 bytes reach the national rule
        compaction=Rule("ATU13585627", SEPARATORS, "upper",
                        ("DE" + "1" * 252, "invalid_structure"), ("DE" + "1" * 253, "invalid_charset")),
        long=Long("DE 123 456 789", "DE123456789", "invalid_charset"),
    ),
    "email": KindData(
        texts=[
            "a@b.test", "John.Doe@Mail.Example.TEST", "user@a.b.c.d.test", "a@b.12a", "-a@b.test",
            "a" * 64 + "@b.test", "a" * 65 + "@b.test", "ab", "a@b", "abc", "a..b@c.test", "@b.test",
            "a@-b.test", "a@b..test", "a@b.123", " a@b.test", "a b@c.test", "a@b@c.test",
            "a@[192.0.2.1]", "a@b.testé", "a@b.c\x0b",
        ],
        samples=["John.Doe@Mail.Example.TEST", "ab", "a b@c.test", "a@b"],
        # an address is never compacted; its whole length is at most 254 bytes
        compaction=Rule("John.Doe@Mail.Example.TEST", "", None,
                        (address_of_length(254), None), (address_of_length(255), "invalid_length")),
        long=Long("a@b.test", None, "invalid_length"),
    ),
    "email_address": KindData(
        texts=[
            "user@example.com", "User@Example.COM", "Jörg.Müller@Bücher.Example.ORG", "用户@例子.广告",
            "θσερ@παράδειγμα.δοκιμή", "a@xn--bcher-kva.example", "a@xn--bcher-kva.org", "a@b", "a b@c.org",
            "a..b@c.org", '"a b"@c.org', "a@[192.0.2.1]", "Name <a@b.org>", "a@localhost", "a@b.test",
            "a@b.c\x0b", "a\u200b@b.org", "a@ab--c.org", "a@-b.org", "a@b.123", "a" * 65 + "@b.org",
            "a@b\u200dc.org", "a@\u0661\u06f1.org", "a@xn--a.org", "\u0301a@b.org",
        ],
        samples=["Jörg.Müller-Lüdenscheidt@bücher.de", "", "a b@c.org", "a@b", '"a b"@c.org', "a@localhost"],
        # an address is never compacted; its whole length is at most 254 bytes
        compaction=Rule("Jörg.Müller-Lüdenscheidt@bücher.de", "", None,
                        (address_of_length(254), None), (address_of_length(255), "invalid_length")),
        long=Long("a@b.org", None, "invalid_length"),
    ),
}


def of(kind):
    """The entry of a kind, or a failure that names the entry to add."""
    if kind not in KINDS:
        pytest.fail(f"tests/kind_data.py has no entry for the kind {kind!r}: add its texts, samples and "
                    "compaction rule", pytrace=False)
    return KINDS[kind]
