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
            "ESA1234567B", "FI12345671", "FR39123456782", "FRAB123456782", "GB123456750", "GBGD123", "gb gd 8888 100 03",
            "HR12345678901", "HU12345678", "IE1234567TW", "IT12345678903", "LT123456789012",
            "LU12345678", "LV12345678901", "LV32867300679", "MT12345678", "NL123456789B01", "PL1234567860",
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
    "gtin": KindData(
        texts=[
            "4006381333931", "400-638-133-393-1", "036000291452", "10614141000415", "96385074",
            "00000096385074", "9780471117094", "2000000000008", "1400000000007", "4006381333932",
            "9638507X", "40063813339", "036000291453",
        ],
        samples=["10614141000415", "40063813339", "9638507X", "4006381333932"],
        compaction=Rule("10614141000415", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("1 0614141 00041 5", "10614141000415", "invalid_length"),
    ),
    "sscc": KindData(
        texts=[
            "106141411234567897", "1 0614141 123456789 7", "340123450000000000", "006141411234567890",
            "106141411234567898", "10614141123456789", "10614141123456789X",
        ],
        samples=["106141411234567897", "10614141123456789", "10614141123456789X", "106141411234567898"],
        compaction=Rule("340123450000000000", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("1 0614141 123456789 7", "106141411234567897", "invalid_length"),
    ),
    "ismn": KindData(
        texts=[
            "979-0-3452-4680-5", "9790230671187", "M-2306-7118-7", "m230671187", "979-0-060-11561-5",
            "M230671188", "9780230671187", "0230671187", "M23067118X", "979023067118",
        ],
        samples=["979-0-3452-4680-5", "979023067118", "M23067118X", "9780230671187", "M230671188"],
        compaction=Rule("M230671187", SEPARATORS, "upper",
                        ("9" * 254, "invalid_length"), ("9" * 255, "invalid_length")),
        long=Long("979-0-3452-4680-5", "9790345246805", "invalid_length"),
    ),
    "isni": KindData(
        texts=[
            "0000 0001 2281 955X", "0000000121032683", "0000-0001-2281-955x", "0000 0001 2103 2684",
            "000000012103268X", "00000001210326X3", "0000 0001 2103 268", "ISNI 0000 0001 2103 2683",
        ],
        samples=["0000 0001 2281 955X", "0000 0001 2103 268", "00000001210326X3", "0000 0001 2103 2684"],
        compaction=Rule("000000012281955X", SEPARATORS, "x",
                        ("0" * 254, "invalid_length"), ("0" * 255, "invalid_length")),
        long=Long("0000 0001 2103 2683", "0000000121032683", "invalid_length"),
    ),
    "orcid": KindData(
        texts=[
            "0000-0002-1825-0097", "0000-0002-1694-233X", "0000 0002 1694 233x", "0009-0001-5055-9262",
            "0000-0001-2281-955X", "0000-0002-1825-0098", "0000-0002-1825-009", "0000-0002-182X-0097",
            "https://orcid.org/0000-0002-1825-0097",
        ],
        samples=["0000-0002-1694-233X", "0000-0002-1825-009", "0000-0002-182X-0097", "0000-0002-1825-0098"],
        compaction=Rule("000000021694233X", SEPARATORS, "x",
                        ("0" * 254, "invalid_length"), ("0" * 255, "invalid_length")),
        long=Long("0000-0002-1825-0097", "0000000218250097", "invalid_length"),
    ),
    "ar.cuit": KindData(
        texts=["20-26756539-3", "20267565393", "33 69345023 9", "20267565392", "21267565393", "2026756539",
               "2026756539X"],
        samples=["20-05536168-2", "2026756539", "2026756539X", "21267565393", "20267565392"],
        compaction=Rule("20267565393", SEPARATORS, None,
                        ("2" * 254, "invalid_length"), ("2" * 255, "invalid_length")),
        long=Long("20-26756539-3", "20267565393", "invalid_length"),
    ),
    "cl.rut": KindData(
        texts=["12.531.909-2", "125319092", "76086428-5", "7.608.642-8", "12531909-3", "76086A28-5", "1253190",
               "1.000.005-k", "1000005K"],
        samples=["76086428-5", "1253190", "76086A28-5", "12531909-3"],
        compaction=Rule("60803000K", SEPARATORS, "upper",
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("12.531.909-2", "125319092", "invalid_length"),
    ),
    "co.nit": KindData(
        texts=["213.123.432-1", "2131234321", "2131234325", "800.197.268-4", "1234567", "21312343X1"],
        samples=["213.123.432-1", "1234567", "21312343X1", "2131234325"],
        compaction=Rule("2131234321", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("213.123.432-1", "2131234321", "invalid_length"),
    ),
    "tr.vkn": KindData(
        texts=["4540536920", "454 053 6920", "4540536921", "454053692", "45405369X0"],
        samples=["4540536920", "454053692", "45405369X0", "4540536921"],
        compaction=Rule("4540536920", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("4540536920", "4540536920", "invalid_length"),
    ),
    "tr.tckimlik": KindData(
        texts=["17291716060", "172 917 160 60", "17291716050", "1729171606", "07291716092", "1729171606X"],
        samples=["17291716060", "1729171606", "1729171606X", "07291716092", "17291716050"],
        compaction=Rule("17291716060", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("17291716060", "17291716060", "invalid_length"),
    ),
    "ru.inn": KindData(
        texts=["7707083893", "123456789047", "1234567894", "123456789037", "1234567895", "12345678904",
               "77070838X3", "7707 0838 93"],
        samples=["7707083893", "12345678904", "77070838X3", "123456789037"],
        compaction=Rule("123456789047", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("7707083893", "7707083893", "invalid_length"),
    ),
    "jp.cn": KindData(
        texts=["5-8356-7825-6246", "5835678256246", "2835678256246", "583567825624", "583567825624X"],
        samples=["5-8356-7825-6246", "583567825624", "583567825624X", "2835678256246"],
        compaction=Rule("5835678256246", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("5-8356-7825-6246", "5835678256246", "invalid_length"),
    ),
    "kr.brn": KindData(
        texts=["116-82-00276", "1168200276", "134-86-72683", "116820027", "116820027X", "1160000276", "0998200276"],
        samples=["116-82-00276", "116820027", "116820027X", "1160000276"],
        compaction=Rule("1168200276", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("116-82-00276", "1168200276", "invalid_length"),
    ),
    "cn.uscc": KindData(
        texts=["91110000600037341L", "9 1 110000 600037341L", "91110000600037341l", "A1110000600037341L",
               "91110000600037341", "91110000600037341I", "911A0000600037341L", "91110000600037341M"],
        samples=["91110000600037341L", "91110000600037341", "91110000600037341I", "911A0000600037341L",
                 "91110000600037341M"],
        compaction=Rule("91110000600037341L", SEPARATORS, "upper",
                        ("9" * 254, "invalid_length"), ("9" * 255, "invalid_charset")),
        long=Long("91110000600037341L", "91110000600037341L", "invalid_charset"),
    ),
    "cn.ric": KindData(
        texts=["360426199101010071", "11010519491231002x", "360426199101010072", "36042619910101007",
               "36042619910101007A", "990426199101010071", "360426199113010071"],
        samples=["360426199101010071", "36042619910101007", "36042619910101007A", "990426199101010071",
                 "360426199113010071", "360426199101010072"],
        compaction=Rule("11010519491231002X", SEPARATORS, "x",
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("360426199101010071", "360426199101010071", "invalid_length"),
    ),
    "tw.ubn": KindData(
        texts=["00501503", "0050 1503", "00501502", "0050150", "0050150X", "10458575", "10458574"],
        samples=["00501503", "0050150", "0050150X", "00501502"],
        compaction=Rule("00501503", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("00501503", "00501503", "invalid_length"),
    ),
    "sg.uen": KindData(
        texts=["00192200M", "197401143C", "S16FC0121D", "t01fc6132d", "0019220", "00192200_", "A0192200M",
               "00192200N", "S16ZZ0121D"],
        samples=["197401143C", "0019220", "00192200_", "A0192200M", "00192200N"],
        compaction=Rule("S16FC0121D", SEPARATORS, "upper",
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("S16FC0121D", "S16FC0121D", "invalid_length"),
    ),
    "do.rnc": KindData(
        texts=["1-01-85004-3", "101850043", "224-0002211-1", "00113918205", "101850042", "00113918204",
               "10185004", "1018A0043"],
        samples=["1-01-85004-3", "10185004", "1018A0043", "101850042"],
        compaction=Rule("101850043", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("1-01-85004-3", "101850043", "invalid_length"),
    ),
    "cusip": KindData(
        texts=[
            "037833100", "38259p 508", "17275R102", "0378331*1", "123#5@7*7", "037833101", "03783310",
            "0378331000", "03783310A", "0378_3100",
        ],
        samples=["037833100", "03783310", "0378_3100", "037833101"],
        compaction=Rule("17275R102", SEPARATORS, "upper",
                        ("0" * 254, "invalid_length"), ("0" * 255, "invalid_charset")),
        long=Long("037833100", "037833100", "invalid_charset"),
    ),
    "sedol": KindData(
        texts=[
            "B15KXQ8", "b15 kxq8", "0263494", "B0YBKJ7", "B15KXQ7", "A15KXQ8", "0B0YBK7", "B15KXQ",
            "B15KXQB",
        ],
        samples=["B15KXQ8", "B15KXQ", "A15KXQ8", "0B0YBK7", "B15KXQ7"],
        compaction=Rule("B0YBKJ7", SEPARATORS, "upper",
                        ("0" * 254, "invalid_length"), ("0" * 255, "invalid_charset")),
        long=Long("B15KXQ8", "B15KXQ8", "invalid_charset"),
    ),
    "figi": KindData(
        texts=[
            "BBG000BLNQ16", "bbg000 blnq16", "BBG000B9XRY4", "BBG000BLNQ17", "BBG000BLNA16", "BBH000BLNQ16",
            "GGG000BLNQ10", "BBG000BLNQ1",
        ],
        samples=["BBG000BLNQ16", "BBG000BLNQ1", "BBG000BLNA16", "BBH000BLNQ16", "BBG000BLNQ17"],
        compaction=Rule("BBG000B9XRY4", SEPARATORS, "upper",
                        ("B" * 254, "invalid_length"), ("B" * 255, "invalid_charset")),
        long=Long("BBG000BLNQ16", "BBG000BLNQ16", "invalid_charset"),
    ),
    "imei": KindData(
        texts=[
            "490154203237518", "49-015420-323751-8", "35686800-004141-20", "35209900176148", "490154203237519",
            "4901542032375", "49015420323751X", "49015420323751800",
        ],
        samples=["490154203237518", "4901542032375", "49015420323751X", "490154203237519"],
        compaction=Rule("356938035643809", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("490154203237518", "490154203237518", "invalid_length"),
    ),
    "vin": KindData(
        texts=[
            "1M8GDM9AXKP042788", "1m8gdm9axkp042788", "1HGCM82633A004352", "WP0ZZZ99ZTS392124",
            "1HGCM82634A004352", "1HGCM82633A0O4352", "1HGCM82633A00435", "1HGCM82633A0043521",
        ],
        samples=["1M8GDM9AXKP042788", "WP0ZZZ99ZTS392124", "1HGCM82633A00435", "1HGCM82633A0O4352"],
        compaction=Rule("1HGCM82633A004352", SEPARATORS, "upper",
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_charset")),
        long=Long("1M8GDM9AXKP042788", "1M8GDM9AXKP042788", "invalid_charset"),
    ),
    "us.aba": KindData(
        texts=[
            "111000025", "0210-0002-1", "322271627", "011000015", "111000026", "131000028", "11100002",
            "11100002X",
        ],
        samples=["111000025", "11100002", "11100002X", "131000028", "111000026"],
        compaction=Rule("021000021", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("111000025", "111000025", "invalid_length"),
    ),
    "ch.uid": KindData(
        texts=["CHE-100.155.212", "che 107.787.577", "CHE109322551", "CHE-100.155.213", "CHE-100.155.21",
               "CHF100155212", "CHE10015521X", "100155212", "CHE-123.456.720"],
        samples=["CHE-100.155.212", "CHE12345678", "CHF100155212", "CHE10015521X", "CHE100155213"],
        compaction=Rule("CHE100155212", SEPARATORS, "upper",
                        ("CHE" + "1" * 251, "invalid_length"), ("CHE" + "1" * 252, "invalid_charset")),
        long=Long("CHE-100.155.212", "CHE100155212", "invalid_charset"),
    ),
    "no.orgnr": KindData(
        texts=["988 077 917", "995525828", "974-760-673", "988077918", "98807791", "9880779170",
               "98807791X", "123456700"],
        samples=["988 077 917", "98807791", "98807791X", "988077918"],
        compaction=Rule("988077917", SEPARATORS, None,
                        ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("988 077 917", "988077917", "invalid_length"),
    ),
    "au.abn": KindData(
        texts=["51 824 753 556", "53004085616", "51-824-753-557", "5182475355", "518247535560", "5182475355X"],
        samples=["51 824 753 556", "5182475355", "5182475355X", "51824753557"],
        compaction=Rule("51824753556", SEPARATORS, None, ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("51 824 753 556", "51824753556", "invalid_length"),
    ),
    "au.acn": KindData(
        texts=["004 085 616", "000000019", "004-085-617", "00408561", "0040856160", "00408561X"],
        samples=["004 085 616", "00408561", "00408561X", "004085617"],
        compaction=Rule("004085616", SEPARATORS, None, ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("004 085 616", "004085616", "invalid_length"),
    ),
    "au.tfn": KindData(
        texts=["123 456 782", "876 543 210", "123456783", "1234567", "1234567890", "12345678X", "12345678"],
        samples=["123 456 782", "1234567", "12345678X", "123456783"],
        compaction=Rule("123456782", SEPARATORS, None, ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("123 456 782", "123456782", "invalid_length"),
    ),
    "nz.ird": KindData(
        texts=["49-091-850", "35901981", "49098576", "136-410-132", "136410133", "9125568", "150000008",
               "4909185X", "1234567890"],
        samples=["49-091-850", "9125568", "4909185X", "150000008", "49091851"],
        compaction=Rule("49091850", SEPARATORS, None, ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("49-091-850", "49091850", "invalid_length"),
    ),
    "ca.bn": KindData(
        texts=["123456782", "12302 6635", "123026635 RC 0001", "123456782rt0001", "123456783", "12345678",
               "12345678X", "123456782RT000X", "123456782RT001"],
        samples=["123456782 RT 0001", "12345678", "12345678X", "123456783"],
        compaction=Rule("123456782RT0001", SEPARATORS, "upper", ("1" * 254, "invalid_length"), ("1" * 255, "invalid_charset")),
        long=Long("123 456 782", "123456782", "invalid_charset"),
    ),
    "us.ein": KindData(
        texts=["04-2103594", "911144442", "91-1144442", "07-1234567", "00-0000000", "12345678", "1234567890",
               "12-345678X"],
        samples=["04-2103594", "12345678", "12-345678X", "07-1234567"],
        compaction=Rule("042103594", SEPARATORS, None, ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("04-2103594", "042103594", "invalid_length"),
    ),
    "in.gstin": KindData(
        texts=["27AAPFU0939F1ZV", "27 aapfu 0939 f1zv", "27AAPFU0939F1Z", "369296450896540", "27AAPFU0939F1AA",
               "27AAPFU0939F1ZO", "00AAPFU0939F1ZV", "27AAPFU0939F0ZV"],
        samples=["27AAPFU0939F1ZV", "27AAPFU0939F1Z", "369296450896540", "27AAPFU0939F1AA", "27AAPFU0939F1ZO"],
        compaction=Rule("27AAPFU0939F1ZV", SEPARATORS, "upper", ("A" * 254, "invalid_length"), ("A" * 255, "invalid_charset")),
        long=Long("27AAPFU0939F1ZV", "27AAPFU0939F1ZV", "invalid_charset"),
    ),
    "in.pan": KindData(
        texts=["ACUPA7085R", "aapfu 0939 f", "ACUPA7085RR", "ABMPA32111", "ABMXA3211G", "ACUPA0000R"],
        samples=["ACUPA7085R", "ACUPA7085RR", "ABMPA32111", "ABMXA3211G"],
        compaction=Rule("ACUPA7085R", SEPARATORS, "upper", ("A" * 254, "invalid_length"), ("A" * 255, "invalid_charset")),
        long=Long("ACUPA7085R", "ACUPA7085R", "invalid_charset"),
    ),
    "br.cnpj": KindData(
        texts=["16.727.230/0001-97", "12.ABC.345/01DE-35", "12abc34501de35", "16.727.230.0001-98", "1672723000019",
               "16727230000197 ", "16727230_00197", "1672723000019X", "11.222.333/0001-81"],
        samples=["16.727.230/0001-97", "1672723000019", "16727230_00197", "16727230000198"],
        compaction=Rule("12ABC34501DE35", SEPARATORS + "/", "upper", ("A" * 254, "invalid_length"),
                        ("A" * 255, "invalid_charset")),
        long=Long("16.727.230/0001-97", "16727230000197", "invalid_charset"),
    ),
    "br.cpf": KindData(
        texts=["390.533.447-05", "39053344705", "231.002.999-00", "111.111.111-11", "3905334470", "3905334470X"],
        samples=["390.533.447-05", "3905334470", "3905334470X", "111.111.111-11", "231.002.999-00"],
        compaction=Rule("39053344705", SEPARATORS, None, ("1" * 254, "invalid_length"), ("1" * 255, "invalid_length")),
        long=Long("390.533.447-05", "39053344705", "invalid_length"),
    ),
    "mx.rfc": KindData(
        texts=["GODE 561231 GR8", "MAB-930714-8T4", "VACE-460910-SX6", "gode561231gr8", "COMG-600703", "GODE561331GR8",
               "GOD1561231GR8", "GODE561231GR_", "AB&9307148T4", "GODE000229GR1"],
        samples=["GODE 561231 GR8", "COMG-600703", "GOD1561231GR8", "GODE561331GR8", "VACE-460910-SX6"],
        compaction=Rule("GODE561231GR8", SEPARATORS, "upper", ("A" * 254, "invalid_length"), ("A" * 255, "invalid_charset")),
        long=Long("GODE 561231 GR8", "GODE561231GR8", "invalid_charset"),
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
