import itertools
import string

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

# The 28 countries with a national rule; Greece answers to EL as well.
COUNTRIES = ("AT BE BG CY CZ DE DK EE ES FI FR GB GR HR HU "
             "IE IT LT LU LV MT NL PL PT RO SE SI SK").split()
PREFIXES = COUNTRIES + ["EL"]


def assert_valid(text, compact, country):
    result = validated("vat", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact,
                      "error": None, "kind": "vat", "country": country}
    assert list(result) == ["is_valid", "compact", "formatted", "error", "kind", "country"]
    assert norvalt.validate_vat(compact)["compact"] == compact


# Whole numbers as a caller writes them.
@pytest.mark.parametrize(
    "text, compact, country",
    [
        ("DE 123 456 789", "DE123456789", "DE"),
        ("EL123456783", "EL123456783", "GR"),  # EL stays in the text, the country is GR
        ("el 123 456 783", "EL123456783", "GR"),
        ("gr 123456783", "GR123456783", "GR"),
        ("atu12345678", "ATU12345678", "AT"),  # folding makes the letters upper case
        ("nl123456789b01", "NL123456789B01", "NL"),
        ("ie1234567tw", "IE1234567TW", "IE"),
        ("fr ab 123456782", "FRAB123456782", "FR"),
        ("GB 980 7806 84", "GB980780684", "GB"),
        ("gbgd123", "GBGD123", "GB"),
    ],
)
def test_valid_numbers(text, compact, country):
    assert_valid(text, compact, country)


@pytest.mark.parametrize(
    "text, error",
    [
        ("DE1", "invalid_length"),
        ("D E-1", "invalid_length"),
        ("RO1", "invalid_length"),  # too short before the rule sees it
        ("DE12", "invalid_structure"),
        ("EL123456789", "invalid_structure"),
        ("GR123456789", "invalid_structure"),
        ("CHE-123.456.789", "unsupported_country"),
        ("NO123456789MVA", "unsupported_country"),
        ("IS12345", "unsupported_country"),
        ("EU123456789", "unsupported_country"),
        ("XX12345", "unsupported_country"),
        ("1E123456789", "invalid_country"),
        ("D1123456789", "invalid_country"),
        ("ÄT12345678", "invalid_country"),  # Ä is two bytes, neither of them A-Z
        ("_DE123456789", "invalid_country"),
        # a line feed or underscore is no separator: it stays and the rule refuses it
        ("DE\n123456789", "invalid_structure"),
        ("DE123456789\n", "invalid_structure"),
        ("DE123_456_789", "invalid_structure"),
        ("DE_123456789", "invalid_structure"),
        ("DE123456789 \r", "invalid_structure"),
        ("DE12345678\x00", "invalid_structure"),
        ("DE12345678é", "invalid_structure"),
        ("FR40303265045\n", "invalid_structure"),
        ("GB\n980780684", "invalid_structure"),
    ],
)
def test_invalid_numbers(text, error):
    assert_invalid(validated("vat", text), error, "vat")


# Texts at the edges of how the verdict reads a number: a byte of eight
# bits whose low seven bits are a digit or a capital (both bytes of ±, ²
# and Â), first bytes that share their low five bits with a prefix's
# letters, the bytes between the digits and the capitals where a digit or a
# letter may stand, GB's two letter pairs and no other, compact numbers of
# 15 and 16 bytes, and separators past 64 bytes.
@pytest.mark.parametrize(
    "text, error",
    [
        ("ES\u00b1234567B", "invalid_structure"),  # C2 B1: "B1" in seven bits
        ("IE1\u00b23456T", "invalid_structure"),
        ("FRA\u00b123456782", "invalid_structure"),
        ("CY0234567\u00c2", "invalid_structure"),
        ("!TU12345678", "invalid_country"),  # 0x21 reads the row of A
        ("A4U12345678", "invalid_country"),  # 0x34 reads the row of T
        ("\x01TU12345678", "invalid_country"),
        ("aT\x15U12345678", "invalid_structure"),  # 0x15 is U in five bits
        ("ES:1234567B", "invalid_structure"),
        ("ESA1234567@", "invalid_structure"),
        ("IE1:23456T", "invalid_structure"),
        ("FR@A123456782", "invalid_structure"),
        ("GBGA123", "invalid_structure"),
        ("GBHD123", "invalid_structure"),
        ("GBHD888850015", "invalid_structure"),
        ("GBGA888810003", "invalid_structure"),
        ("AT" + "1" * 13, "invalid_structure"),
        ("AT" + "1" * 14, "invalid_structure"),
        ("NL123456789B0123", "invalid_structure"),
        ("XX" + "1" * 14, "unsupported_country"),
        ("BE2123456749", "invalid_structure"),
        ("SI02345678", "invalid_structure"),
        ("PL1234567860" + " " * 60 + "0", "invalid_structure"),
        ("DE" + " " * 70, "invalid_length"),
        (" " * 70 + "1E123456789", "invalid_country"),
        ("de" + " " * 70 + "123456789", None),
        ("GB HA 888 850 015" + "\t" * 50, None),
        ("IT 12345678903" + "-" * 60, None),
        ("RO12", None),
        ("ro 1 2", None),
        ("GBGD000", None),
        ("BE1000000021", None),
        ("SI12345678", None),
    ],
)
def test_edges_of_the_reading(text, error):
    if error is None:
        result = validated("vat", text)
        assert result["is_valid"], repr(text)
        assert norvalt.is_valid_vat(result["compact"])
    else:
        assert_invalid(validated("vat", text), error, "vat")


# The compact text's capacity comes before the prefix and the rule (the
# edge itself is in test_kinds.py).
@pytest.mark.parametrize(
    "text, error",
    [
        ("XX" + "1" * 252, "unsupported_country"),
        ("DE" + "1" * 253 + "\n!", "invalid_charset"),
        ("12" + "1" * 300, "invalid_charset"),  # before the prefix is looked at
    ],
)
def test_compact_capacity(text, error):
    assert_invalid(validated("vat", text), error, "vat")


def test_every_prefix_of_two_letters():
    # "@@@@" fails every national rule, so only the prefix decides the error.
    for first, second in itertools.product(string.ascii_uppercase, repeat=2):
        prefix = first + second
        expected = "invalid_structure" if prefix in PREFIXES else "unsupported_country"
        assert norvalt.validate_vat(prefix + "@@@@")["error"] == expected, prefix
        assert norvalt.validate_vat(prefix.lower() + "@@@@")["error"] == expected, prefix


# National parts with the answer of their country's rule: the published
# cases, and for every country a number that passes and numbers that fail
# on the count, on the shape and, where there is one, on the check.
RULE_CASES = {
    "AT": {True: ["U12345678", "U00000000"],
           False: ["U1234567", "U123456789", "X12345678", "12345678U", "U1234567A"]},
    "BE": {True: ["0123456749", "0000009797", "0403019261", "1000000021"],
           False: ["123456749", "01234567490", "2123456749", "0123456A49",
                   "0123456748", "0000009700"]},
    "BG": {True: ["123456789", "1234567890"],
           False: ["12345678", "12345678901", "12345678A", "123456789A"]},
    "CY": {True: ["02345678A", "10259033P", "92345678Z"],
           False: ["0234567A", "02345678AB", "12345678A", "023456789", "0234567AA", "A2345678A"]},
    "CZ": {True: ["12345678", "123456789", "1234567890"],
           False: ["1234567", "12345678901", "1234567A", "123456789A"]},
    "DE": {True: ["123456789", "000000000"],
           False: ["12345678", "1234567890", "12345678X", "X23456789"]},
    "DK": {True: ["12345678"], False: ["1234567", "123456789", "1234567X"]},
    "EE": {True: ["123456789"], False: ["12345678", "1234567890", "12345678X"]},
    "GR": {True: ["123456783", "100000090"],  # remainder 10 counts as 0
           False: ["12345678", "1234567830", "12345678X", "123456789", "100000091"]},
    "ES": {True: ["A1234567B", "12345678Z", "123456789", "X1234567L"],
           False: ["A123456B", "A12345678B", "AB2345678", "A123456BC", "A1234567+"]},
    "FI": {True: ["12345671", "10000020"],  # remainder 10: digit 1; remainder 0: digit 0
           False: ["1234567", "123456710", "1234567A", "12345670", "00711110", "00711119"]},
    "FR": {True: ["40303265045", "23334175221", "84323140392", "11123456782",
                  "AB123456782", "1A123456782", "A1123456782", "ZZ000000000"],
           False: ["4030326504", "403032650450", "4@303265045", "40A03265045",
                   "39123456782", "12123456782", "41303265045", "00000000000"]},
    "GB": {True: ["980780684", "802311782", "434031494", "100190874",
                  "980780684001", "GD123", "HA499", "GD000",
                  "GD888810003", "HA888850015", "GD888800000"],  # GD8888/HA8888, the number, it mod 97
           False: ["98078068", "9807806840", "98078068400", "1234567501",
                   "98078068A", "GD12A", "HB123", "GD1234", "AD123",
                   "123456750", "123459280", "123456789", "980780685",
                   "000000000", "000000000001",
                   "GD888810004", "GD888710003", "GD88881000A", "HB888850015", "GD8888100033",
                   "GD88881000"]},
    "HR": {True: ["12345678901"], False: ["1234567890", "123456789012", "1234567890A"]},
    "HU": {True: ["12345678"], False: ["1234567", "123456789", "1234567A"]},
    "IE": {True: ["1234567T", "1234567TW", "1A23456T", "9Z99999Z"],
           False: ["1234567", "1234567TWX", "1A23456TW", "1+23456T", "A234567T",
                   "12345678", "123456TT", "1A2345TT", "1234567T1"]},
    "IT": {True: ["12345678903", "00000000018"],
           False: ["1234567890", "123456789030", "1234567890A", "12345678904"]},
    "LT": {True: ["123456789", "123456789012"],
           False: ["12345678", "1234567890", "12345678901", "12345678A"]},
    "LU": {True: ["12345678"], False: ["1234567", "123456789", "1234567A"]},
    "LV": {True: ["12345678901"], False: ["1234567890", "123456789012", "1234567890A"]},
    "MT": {True: ["12345678"], False: ["1234567", "123456789", "1234567A"]},
    "NL": {True: ["123456789B01"],
           False: ["123456789B1", "123456789B012", "123456789C01", "12345678AB01", "123456789B0A"]},
    "PL": {True: ["1234567860", "1000000006"],
           False: ["123456786", "12345678600", "123456786A", "1234567861",
                   "1234567890", "1234567891"]},  # for 123456789 no check digit fits
    "PT": {True: ["123456789", "999999990", "100000070"],  # remainder 1 gives 0
           False: ["12345678", "1234567890", "12345678A", "123456788", "100000071"]},
    "RO": {True: ["12", "1234567890", "00"],
           False: ["12345678901", "1A", "123456789A"]},
    "SE": {True: ["123456789001"],
           False: ["12345678901", "1234567890011", "123456789002", "123456789011",
                   "12345678A001"]},
    "SI": {True: ["12345678"], False: ["1234567", "123456789", "02345678", "1234567A"]},
    "SK": {True: ["1234567890"], False: ["123456789", "12345678901", "123456789A"]},
}
assert sorted(RULE_CASES) == sorted(COUNTRIES)

VALID_PARTS = [(c, p) for c, cases in RULE_CASES.items() for p in cases[True]]
INVALID_PARTS = [(c, p) for c, cases in RULE_CASES.items() for p in cases[False]]


def _prefixes(country):
    return ["GR", "EL"] if country == "GR" else [country]


@pytest.mark.parametrize("country, part", VALID_PARTS)
def test_national_rule_accepts(country, part):
    for prefix in _prefixes(country):
        assert_valid(prefix + part, prefix + part, country)


@pytest.mark.parametrize("country, part", INVALID_PARTS)
def test_national_rule_rejects(country, part):
    for prefix in _prefixes(country):
        assert_invalid(validated("vat", prefix + part), "invalid_structure", "vat")


@pytest.mark.parametrize("country, part", VALID_PARTS)
def test_stray_byte_fails_every_rule(country, part):
    prefix = _prefixes(country)[-1]
    for stray in ("\n", "_", "\r", "/", "é"):
        for text in (prefix + part + stray, prefix + stray + part):
            assert norvalt.validate_vat(text)["error"] == "invalid_structure", repr(text)


def test_shape_only_countries_accept_any_digits():
    for country, length in [("DE", 9), ("DK", 8), ("EE", 9), ("HR", 11), ("HU", 8),
                            ("LU", 8), ("LV", 11), ("MT", 8), ("SK", 10)]:
        for digit in "0123456789":
            assert norvalt.is_valid_vat(country + digit * length), (country, digit)


def test_finnish_remainder_one_has_no_check_digit():
    # 0071111 weighs to 89, remainder 1: every final digit fails
    for digit in "0123456789":
        assert norvalt.is_valid_vat("FI0071111" + digit) is False


def test_french_numeric_key_is_unique_per_siren():
    for siren in ("303265045", "334175221", "323140392", "123456782", "000000000"):
        passing = [key for key in range(100) if norvalt.is_valid_vat(f"FR{key:02d}{siren}")]
        assert len(passing) == 1, siren
    assert norvalt.is_valid_vat("FR12000000000")  # SIREN 0: key 12


def test_spanish_and_french_letters_are_folded_first():
    assert_valid("esx1234567l", "ESX1234567L", "ES")
    assert_valid("fr1a123456782", "FR1A123456782", "FR")


# Numbers of the right prefixes with digits, letters and stray bytes mixed in.
vat_like = st.builds(
    lambda prefix, body: prefix + body,
    st.sampled_from(PREFIXES + ["CH", "XX", "el", "gb"]),
    st.text(alphabet="0123456789ABUZ -._\n", max_size=16),
)


@settings(max_examples=examples(1000), deadline=None)
@given(text=vat_like)
def test_verdict_matches_result_and_compact_is_stable(text):
    result = validated("vat", text)
    if result["is_valid"]:
        assert result["formatted"] == result["compact"]
        assert result["country"] == ("GR" if result["compact"][:2] == "EL" else result["compact"][:2])
        assert norvalt.validate_vat(result["compact"]) == result
    else:
        assert result["error"] in {"invalid_length", "invalid_structure", "invalid_country",
                                   "unsupported_country"}


@pytest.mark.parametrize("prefix", PREFIXES)
def test_compact_and_spaced_numbers_agree(prefix):
    # A compact number of some lengths is judged in one pass, partly from a
    # table of shapes; the same number with a space takes every national rule.
    for length in range(0, 17):
        for digits in ("0" * length, "1234567890123456"[:length], "9876543210987654"[:length],
                       "1234567890123456"[:max(length - 1, 0)] + "A"[:length]):
            compact = prefix + digits
            assert norvalt.is_valid_vat(compact) == norvalt.is_valid_vat(prefix + " " + digits), compact
            assert norvalt.validate_vat(compact)["is_valid"] == norvalt.is_valid_vat(compact), compact


# A spelling of up to 64 bytes is compacted by the validator's own loop and
# judged by the table of shapes; past 64 bytes the text takes the national
# rules themselves. Each spelling must answer as the same text padded past
# 64 bytes.
def _spellings(number):
    head, tail = number[:2], number[2:]
    return [number, number.lower(), head + " " + tail, head.lower() + "-" + tail.lower(), head + "." + tail,
            head + "\t" + tail.lower(), head + "  " + tail, head + " " + tail[:3] + " " + tail[3:],
            head + "/" + tail, head + "\x00" + tail, head + "\u00e9" + tail[1:], head + " " + tail + "-",
            head.lower() + " " + tail[:-1] + "\u00e9"]


@pytest.mark.parametrize("country, part", VALID_PARTS + INVALID_PARTS)
def test_spellings_answer_as_the_national_rules(country, part):
    for prefix in _prefixes(country) + ["XX", "C1"]:
        for text in _spellings(prefix + part):
            expected = norvalt.validate_vat(text[:2] + " " * 64 + text[2:])
            assert norvalt.validate_vat(text) == expected, repr(text)
            assert norvalt.is_valid_vat(text) == expected["is_valid"], repr(text)


def _as_padded(text):
    expected = norvalt.validate_vat(text[:2] + " " * 64 + text[2:])
    assert norvalt.validate_vat(text) == expected, repr(text)
    assert norvalt.is_valid_vat(text) == expected["is_valid"], repr(text)


# One number of each compact length from 4 to 16, valid where one is listed.
_BY_LENGTH = {5: "RO123", 6: "RO1234", 16: "NL123456789B0123"}
for _country, _part in VALID_PARTS + INVALID_PARTS:
    _BY_LENGTH.setdefault(len(_country + _part), _country + _part)


# At every place of a number of each length: a separator, a pair of
# dropped bytes, a small letter, and the bytes just outside the small
# letters' and the separators' ranges.
@pytest.mark.parametrize("number", [_BY_LENGTH[n] for n in sorted(_BY_LENGTH) if 4 <= n <= 16])
def test_short_spellings_by_position(number):
    n = len(number)
    for i in range(n + 1):
        for separator in " -.\t":
            _as_padded(number[:i] + separator + number[i:])
        for j in range(i, n + 1):
            _as_padded(number[:i] + " " + number[i:j] + "--" + number[j:])
        if i < n:
            _as_padded(number[:i] + number[i].lower() + number[i + 1:])
            _as_padded(number[:i].lower() + number[i:])
            for near in ("`", "{", "@", "[", ",", "/", "\x1f", "\x7f", "\x00", "\u00e9"):
                _as_padded(number[:i] + near + number[i + 1:])
    _as_padded(" " * (16 - n) + number)
    _as_padded(number.lower() + "." * (16 - n))
