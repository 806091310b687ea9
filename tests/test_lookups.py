"""The reference tables: currencies, VAT rates and countries, and their look-ups.

The tables are checked for form when they are compiled; here stand spot
checks of records a caller relies on, the invariants that tie the tables to
each other, and, where pycountry is installed, a cross-check of the codes."""

import itertools
import string
import struct
import unicodedata

import pytest
from hypothesis import given, settings, strategies as st

from conftest import examples

import norvalt

CURRENCY_KEYS = ["code", "numeric", "name", "symbol", "decimals", "countries"]
VAT_KEYS = ["country", "standard_rate", "reduced_rates"]

STUB = {
    "alpha2": "stub", "alpha3": "stub", "numeric": 0, "name": "stub",
    "official_name": None, "common_name": None,
    "flag": "", "currency": "", "calling_code": "", "tld": "",
    "eu_member": False, "iban_length": None,
}
COUNTRY_KEYS = list(STUB)

EU_MEMBERS = set("AT BE BG CY CZ DE DK EE ES FI FR GR HR HU IE IT LT LU LV MT NL PL PT RO SE SI SK".split())

LOOKUPS = ["get_country", "get_country_by_alpha3", "get_currency", "get_vat_rate"]
# Keys each look-up finds, to build near misses from.
STORED_KEYS = {"get_country": ["stub", "DE", "XK"], "get_country_by_alpha3": ["stub", "DEU", "XKK"],
               "get_currency": ["USD", "XCG"], "get_vat_rate": ["DE", "EE"]}
LOOKUP_KEYS = [(lookup, key) for lookup in LOOKUPS for key in STORED_KEYS[lookup]]


def as_single(value):
    """The nearest single-precision number, widened back to a Python float."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def all_codes(length):
    return ("".join(letters) for letters in itertools.product(string.ascii_uppercase, repeat=length))


def _stored(lookup, length):
    function = getattr(norvalt, lookup)
    return {code: record for code in all_codes(length) if (record := function(code)) is not None}


CURRENCIES = _stored("get_currency", 3)
VAT_RATES = _stored("get_vat_rate", 2)
COUNTRIES = _stored("get_country", 2)


# --- currencies ---------------------------------------------------------------

# A few rows: the lately changed (XCG, ZWG, BG under EUR), and each kind of
# row (no decimals, three and four, no user countries, users stored unsorted).
@pytest.mark.parametrize("record", [
    {"code": "JPY", "numeric": 392, "name": "Yen", "symbol": "\u00a5", "decimals": 0, "countries": ["JP"]},
    {"code": "XCG", "numeric": 532, "name": "Caribbean Guilder", "symbol": "Cg", "decimals": 2,
     "countries": ["CW", "SX"]},
    {"code": "ZWG", "numeric": 924, "name": "Zimbabwe Gold", "symbol": "ZiG", "decimals": 2, "countries": ["ZW"]},
    {"code": "XDR", "numeric": 960, "name": "SDR (Special Drawing Right)", "symbol": "SDR", "decimals": 0,
     "countries": []},
    {"code": "EUR", "numeric": 978, "name": "Euro", "symbol": "\u20ac", "decimals": 2,
     "countries": "AD AT AX BE BG BL CY DE EE ES FI FR GF GP GR HR IE IT LT LU LV MC ME MF MQ MT NL PM "
                  "PT RE SI SK SM TF VA YT".split()},
    {"code": "ZAR", "numeric": 710, "name": "Rand", "symbol": "R", "decimals": 2,
     "countries": ["ZA", "LS", "NA"]},  # stored, not sorted
    {"code": "KWD", "numeric": 414, "name": "Kuwaiti Dinar", "symbol": "\u062f.\u0643", "decimals": 3,
     "countries": ["KW"]},
    {"code": "CLF", "numeric": 990, "name": "Unidad de Fomento", "symbol": "CLF", "decimals": 4, "countries": ["CL"]},
], ids=lambda record: record["code"])
def test_currency_record(record):
    result = norvalt.get_currency(record["code"])
    assert result == record
    assert list(result) == CURRENCY_KEYS
    assert type(result["numeric"]) is int and type(result["decimals"]) is int
    assert type(result["countries"]) is list


# Withdrawn from ISO 4217 (BGN, ANG, ZWL and CUC lately), precious metals,
# bond-market units, the test and no-currency codes, and what is no code.
@pytest.mark.parametrize("code", ["BGN", "ANG", "ZWL", "CUC", "HRK", "SLL", "VEF",
                                  "XAU", "XAG", "XPD", "XPT", "XBA", "XTS", "XXX", "CNH",
                                  "BOVX", "EU", "\u20ac"])
def test_codes_the_currency_table_lacks(code):
    assert norvalt.get_currency(code) is None


# Symbols whose characters are easily misread, by code point: right-to-left
# letters with full stops before, between and after, and letters outside Latin.
@pytest.mark.parametrize(
    "code, code_points",
    [
        ("AED", [0x062F, 0x2E, 0x0625]),
        ("BHD", [0x2E, 0x062F, 0x2E, 0x0628]),
        ("MAD", [0x062F, 0x2E, 0x0645, 0x2E]),
        ("AFN", [0x060B]),
        ("IRR", [0xFDFC]),
        ("PKR", [0x20A8]),
        ("GHS", [0x47, 0x48, 0x20B5]),
        ("KGS", [0x043B, 0x0432]),
        ("XPF", [0x20A3]),
    ],
)
def test_currency_symbol_code_points(code, code_points):
    assert [ord(c) for c in norvalt.get_currency(code)["symbol"]] == code_points


def test_currency_invariants():
    records = list(CURRENCIES.values())
    assert len(records) == 168
    assert all(code == r["code"] for code, r in CURRENCIES.items())
    assert len({r["numeric"] for r in records}) == 168
    assert all(8 <= r["numeric"] <= 997 for r in records)
    by_decimals = {}
    for r in records:
        by_decimals.setdefault(r["decimals"], set()).add(r["code"])
    assert {d: len(codes) for d, codes in by_decimals.items()} == {2: 139, 0: 20, 3: 7, 4: 2}
    assert {"JPY", "XDR"} <= by_decimals[0] and "KWD" in by_decimals[3] and "CLF" in by_decimals[4]

    # the funds and units of account have no sign: their code stands for one
    same = {r["code"] for r in records if r["symbol"] == r["code"]}
    assert len(same) == 12 and {"CLF", "VED", "XAD", "XSU"} <= same
    sharing = {}
    for r in records:
        sharing[r["symbol"]] = sharing.get(r["symbol"], 0) + 1
    assert {s: n for s, n in sharing.items() if n > 1} == {
        "$": 8, "kr": 4, "\u00a3": 4, "\u20a8": 4, "L": 3, "\u20a9": 2,
        "\u20a1": 2, "\ufdfc": 2, "K": 2, "Br": 2, "\u00a5": 2, "\u20b1": 2}
    assert all(1 <= len(r["symbol"]) <= 4 and len(r["symbol"].encode()) <= 6 for r in records)
    assert all(r["name"].isascii() for r in records)

    users = {r["code"]: r["countries"] for r in records}
    assert {code for code, countries in users.items() if not countries} == {"XAD", "XDR", "XSU", "XUA"}
    assert max(users.values(), key=len) == users["EUR"] and len(users["EUR"]) == 36
    assert all(len(set(countries)) == len(countries) for countries in users.values())
    under = lambda country: sorted(code for code, countries in users.items() if country in countries)
    assert under("CH") == ["CHE", "CHF", "CHW"]
    assert under("US") == ["USD", "USN"]
    assert under("NA") == ["NAD", "ZAR"] and under("LS") == ["LSL", "ZAR"] and under("SZ") == ["SZL"]
    assert under("BT") == ["BTN", "INR"]
    assert under("SV") == ["SVC", "USD"] and under("PA") == ["PAB", "USD"] and under("HT") == ["HTG", "USD"]
    assert under("BG") == ["EUR"] and under("CW") == under("SX") == ["XCG"] and under("ZW") == ["ZWG"]
    assert under("CU") == ["CUP"] and under("VE") == ["VED", "VES"]


def test_every_country_but_those_without_a_universal_currency_has_one():
    users = {c for r in CURRENCIES.values() for c in r["countries"]}
    # ISO 4217 names no currency for AQ, GS and PS; XK is outside ISO 3166.
    assert users == set(COUNTRIES) - {"AQ", "GS", "PS", "XK"}
    assert len(users) == 246


def _ascii(name):
    """A name as the currency table writes it: without diacritics, straight quotes."""
    name = name.replace("\u2019", "'")
    return "".join(c for c in unicodedata.normalize("NFKD", name) if not unicodedata.combining(c))


def test_currencies_agree_with_pycountry():
    pycountry = pytest.importorskip("pycountry", minversion="26")
    # List one less precious metals, bond-market units, the test and the no-currency code.
    left_out = set("XAG XAU XPD XPT XBA XBB XBC XBD XTS XXX".split())
    theirs = {c.alpha_3: c for c in pycountry.currencies if c.alpha_3 not in left_out}
    assert set(theirs) == set(CURRENCIES)
    for code, record in CURRENCIES.items():
        assert (record["numeric"], record["name"]) == (int(theirs[code].numeric), _ascii(theirs[code].name)), code


# --- VAT rates ----------------------------------------------------------------

# The rows changed in 2025-2026, and one of each other kind of row: no
# reduced rate, three, a half per cent, rates single precision cannot hold.
@pytest.mark.parametrize("country, standard, reduced", [
    ("EE", 24, [9, 13]),
    ("FI", 25.5, [10, 13.5]),
    ("LT", 21, [5, 12]),
    ("RO", 21, [11]),
    ("SK", 23, [5, 19]),
    ("DE", 19, [7]),
    ("FR", 20, [5.5, 10]),
    ("DK", 25, []),
    ("CH", 8.1, [2.6, 3.8]),
    ("LU", 17, [3, 8, 14]),
    ("IE", 23, [9, 13.5]),
])
def test_vat_record(country, standard, reduced):
    result = norvalt.get_vat_rate(country)
    assert result == {"country": country, "standard_rate": as_single(standard),
                      "reduced_rates": [as_single(r) for r in reduced]}
    assert list(result) == VAT_KEYS
    assert type(result["standard_rate"]) is float
    assert type(result["reduced_rates"]) is list
    assert all(type(r) is float for r in result["reduced_rates"])


def test_vat_table_holds_exactly_these_countries():
    assert set(VAT_RATES) == EU_MEMBERS | {"GB", "CH", "IS", "NO"}
    assert {c for c, r in VAT_RATES.items() if not r["reduced_rates"]} == {"DK"}


def test_vat_invariants():
    for country, r in VAT_RATES.items():
        assert r["country"] == country
        # reduced rates ascend and stay below the standard rate
        rates = r["reduced_rates"] + [r["standard_rate"]]
        assert rates == sorted(set(rates)) and rates[0] > 0, country
        assert 15 <= r["standard_rate"] <= 27 or country == "CH"


def test_vat_rates_widen_exactly_from_single_precision():
    ch = norvalt.get_vat_rate("CH")
    assert ch["standard_rate"] == 8.100000381469727
    assert ch["reduced_rates"] == [2.5999999046325684, 3.799999952316284]
    # every rate is the single-precision number nearest a rate of at most two
    # decimals, and only CH's are not exact
    inexact = set()
    for country, r in VAT_RATES.items():
        for rate in [r["standard_rate"], *r["reduced_rates"]]:
            assert as_single(round(rate, 2)) == rate, country
            if round(rate, 2) != rate:
                inexact.add(country)
    assert inexact == {"CH"}


@pytest.mark.parametrize("country", ["EL", "US", "de", "XI", "GRC"])
def test_countries_the_vat_table_lacks(country):
    assert norvalt.get_vat_rate(country) is None


# --- countries ----------------------------------------------------------------

@pytest.mark.parametrize("lookup", ["get_country", "get_country_by_alpha3"])
def test_stub_country(lookup):
    result = getattr(norvalt, lookup)("stub")
    assert result == STUB
    assert list(result) == COUNTRY_KEYS
    assert type(result["numeric"]) is int and result["eu_member"] is False
    # absent fields stay apart from empty ones
    assert [k for k, v in result.items() if v is None] == ["official_name", "common_name", "iban_length"]
    assert [k for k, v in result.items() if v == ""] == ["flag", "currency", "calling_code", "tld"]


def _country(alpha2, alpha3, numeric, name, official_name, common_name, flag, currency, calling_code, tld,
             eu_member, iban_length):
    return dict(zip(COUNTRY_KEYS, (alpha2, alpha3, numeric, name, official_name, common_name, flag, currency,
                                   calling_code, tld, eu_member, iban_length)))


@pytest.mark.parametrize("record", [
    _country("DE", "DEU", 276, "Germany", "Federal Republic of Germany", None, "\U0001F1E9\U0001F1EA",
             "EUR", "49", ".de", True, 22),
    _country("GB", "GBR", 826, "United Kingdom", "United Kingdom of Great Britain and Northern Ireland", None,
             "\U0001F1EC\U0001F1E7", "GBP", "44", ".uk", False, 22),
    # outside ISO 3166-1: the user-assigned codes CLDR gives
    _country("XK", "XKK", 983, "Kosovo", "Republic of Kosovo", None, "\U0001F1FD\U0001F1F0",
             "EUR", "383", "", False, 20),
    # no currency, no calling code, no IBAN
    _country("AQ", "ATA", 10, "Antarctica", None, None, "\U0001F1E6\U0001F1F6", "", "", ".aq", False, None),
    # no ccTLD delegated; IBANs of the Netherlands' banks start with NL
    _country("BQ", "BES", 535, "Bonaire, Sint Eustatius and Saba", "Bonaire, Sint Eustatius and Saba", None,
             "\U0001F1E7\U0001F1F6", "USD", "599", "", False, None),
    _country("BG", "BGR", 100, "Bulgaria", "Republic of Bulgaria", None, "\U0001F1E7\U0001F1EC",
             "EUR", "359", ".bg", True, 22),
    _country("TW", "TWN", 158, "Taiwan, Province of China", "Taiwan, Province of China", "Taiwan",
             "\U0001F1F9\U0001F1FC", "TWD", "886", ".tw", False, None),
    _country("CI", "CIV", 384, "C\u00f4te d'Ivoire", "Republic of C\u00f4te d'Ivoire", None,
             "\U0001F1E8\U0001F1EE", "XOF", "225", ".ci", False, None),
    _country("RU", "RUS", 643, "Russian Federation", None, None, "\U0001F1F7\U0001F1FA",
             "RUB", "7", ".ru", False, 33),
], ids=lambda record: record["alpha2"])
def test_country_record(record):
    assert norvalt.get_country(record["alpha2"]) == record
    assert norvalt.get_country_by_alpha3(record["alpha3"]) == record
    assert list(norvalt.get_country(record["alpha2"])) == COUNTRY_KEYS


def test_both_country_lookups_give_equal_but_distinct_records():
    for alpha2, alpha3 in (("stub", "stub"), ("DE", "DEU"), ("XK", "XKK")):
        by_alpha2, by_alpha3 = norvalt.get_country(alpha2), norvalt.get_country_by_alpha3(alpha3)
        assert by_alpha2 == by_alpha3 and by_alpha2 is not by_alpha3


# Not stored: lower case, the exceptionally reserved UK and EU, other codes for Kosovo.
@pytest.mark.parametrize("key", ["de", "deu", "De", "ZZ", "ZZZ", "UK", "EU", "XKX", "KOS", "STUB", "Stub", "stu",
                                 "stubs", "", "DE ", "D", "276"])
def test_country_misses(key):
    assert norvalt.get_country(key) is None
    assert norvalt.get_country_by_alpha3(key) is None


def test_country_table_holds_every_country_once():
    assert len(COUNTRIES) == 250 and "XK" in COUNTRIES
    by_alpha3 = _stored("get_country_by_alpha3", 3)
    assert len(by_alpha3) == 250
    assert {r["alpha3"]: r for r in COUNTRIES.values()} == by_alpha3
    assert all(code == r["alpha2"] for code, r in COUNTRIES.items())
    assert len({r["numeric"] for r in COUNTRIES.values()}) == 250
    assert all(1 <= r["numeric"] <= 999 for r in COUNTRIES.values())
    # a three-letter key is an alpha-3 code only, a two-letter one an alpha-2 code only
    assert not set(by_alpha3) & set(_stored("get_country", 3))


def test_country_invariants():
    records = COUNTRIES.values()
    assert all(r["flag"] == "".join(chr(0x1F1E6 + ord(c) - 65) for c in r["alpha2"]) for r in records)
    assert {r["alpha2"] for r in records if r["eu_member"]} == EU_MEMBERS
    assert all(r["name"] and r["official_name"] != "" and r["common_name"] != "" for r in records)
    no_tld = {r["alpha2"] for r in records if not r["tld"]}
    assert no_tld == {"BL", "BQ", "EH", "MF", "UM", "XK"}
    assert all(r["tld"] in ("", "." + r["alpha2"].lower()) for r in records if r["alpha2"] != "GB")
    assert {r["alpha2"] for r in records if not r["calling_code"]} == {"AQ", "BV", "GS", "HM", "PN", "TF", "UM"}
    assert all(r["calling_code"].isdigit() and not r["calling_code"].startswith("0")
               for r in records if r["calling_code"])
    shared = {}
    for r in records:
        shared.setdefault(r["calling_code"], set()).add(r["alpha2"])
    assert {"US", "CA", "PR", "JM"} <= shared["1"] and shared["7"] == {"RU", "KZ"}


def test_country_currencies_are_in_the_currency_table():
    for alpha2, r in COUNTRIES.items():
        if alpha2 == "AQ":
            assert r["currency"] == ""
            continue
        currency = norvalt.get_currency(r["currency"])
        assert currency is not None, alpha2
        # the main currency lists its country, but where ISO 4217 names none
        assert (alpha2 in currency["countries"]) == (alpha2 not in {"GS", "PS", "XK"}), alpha2
    # of several currencies in use, the country's own
    assert [COUNTRIES[c]["currency"] for c in ("BT", "LS", "NA", "PA", "HT", "ZW", "SV", "CU")] == [
        "BTN", "LSL", "NAD", "PAB", "HTG", "ZWG", "USD", "CUP"]


def test_iban_lengths_come_from_the_iban_registry():
    with_iban = {alpha2: r["iban_length"] for alpha2, r in COUNTRIES.items() if r["iban_length"] is not None}
    assert len(with_iban) == 89
    assert {with_iban[c] for c in ("NO", "BE", "RU", "LC")} == {15, 16, 33, 32}
    assert all(15 <= length <= 33 and type(length) is int for length in with_iban.values())
    # territories whose IBANs start with another country's code have none of their own
    assert not {"GF", "GP", "RE", "GG", "JE", "IM", "AX", "PR"} & set(with_iban)


# --- what every look-up shares ------------------------------------------------

def _near_misses(key):
    return [
        "", key.lower(), key.upper() if key.islower() else key[0] + key[1:].lower(),
        " " + key, key + " ", "\t" + key, key + "\n", key + "\x00", key + key,
        key * 200, key[:-1], "\uff21" + key[1:],  # a full-width letter first
        key[:-1] + "\u00e9",
    ]


@pytest.mark.parametrize("lookup, key", LOOKUP_KEYS)
def test_only_the_exact_bytes_match(lookup, key):
    function = getattr(norvalt, lookup)
    assert function(key) is not None
    for text in _near_misses(key):
        if text != key:
            assert function(text) is None, repr(text)


@pytest.mark.parametrize("lookup, key", LOOKUP_KEYS)
def test_keyword_and_position_give_the_same_answer(lookup, key):
    function = getattr(norvalt, lookup)
    parameter = {"get_country": "alpha2", "get_country_by_alpha3": "alpha3",
                 "get_currency": "code", "get_vat_rate": "country"}[lookup]
    assert function(**{parameter: key}) == function(key)


@pytest.mark.parametrize("lookup, key, list_key", [
    ("get_currency", "USD", "countries"), ("get_vat_rate", "DE", "reduced_rates"),
    ("get_country", "stub", None), ("get_country_by_alpha3", "stub", None),
    ("get_country", "DE", None), ("get_country_by_alpha3", "DEU", None)])
def test_every_call_builds_new_objects(lookup, key, list_key):
    function = getattr(norvalt, lookup)
    first = function(key)
    pristine = function(key)
    assert first == pristine and first is not pristine
    if list_key:
        assert first[list_key] is not pristine[list_key]
        first[list_key].append("changed")
    first["name" if "name" in first else "country"] = "changed"
    first.clear()
    assert function(key) == pristine


def test_a_non_str_key_raises_and_finds_nothing():
    with pytest.raises(TypeError, match=r"^argument 'code': 'int' object cannot be converted to 'str'$"):
        norvalt.get_currency(978)
    with pytest.raises(TypeError, match=r"^get_vat_rate\(\) missing 1 required positional argument: 'country'$"):
        norvalt.get_vat_rate()


KNOWN = {
    "get_country": set(COUNTRIES) | {"stub"},
    "get_country_by_alpha3": {r["alpha3"] for r in COUNTRIES.values()} | {"stub"},
    "get_currency": set(CURRENCIES), "get_vat_rate": set(VAT_RATES),
}


@pytest.mark.parametrize("lookup", LOOKUPS)
@settings(max_examples=examples(300), deadline=None)
@given(text=st.one_of(st.text(), st.text(alphabet="ABCDEFGHIJKLMNOPQRSTUVWXYZstub \t", max_size=5)))
def test_any_text_is_a_hit_or_none(lookup, text):
    result = getattr(norvalt, lookup)(text)
    assert (result is not None) == (text in KNOWN[lookup])
