"""The reference tables: currencies, VAT rates and countries, and their look-ups."""

import itertools
import string
import struct

import pytest
from hypothesis import given, settings, strategies as st

import norvalt

# code | numeric | decimals | symbol | name | countries (in stored order)
CURRENCY_TABLE = """
AED | 784 | 2 | د.إ  | UAE Dirham                              | AE
AFN | 971 | 2 | ؋    | Afghani                                 | AF
ALL |   8 | 2 | L    | Lek                                     | AL
AMD |  51 | 2 | ֏    | Armenian Dram                           | AM
ANG | 532 | 2 | ƒ    | Netherlands Antillean Guilder           | CW SX
AOA | 973 | 2 | Kz   | Kwanza                                  | AO
ARS |  32 | 2 | $    | Argentine Peso                          | AR
AUD |  36 | 2 | A$   | Australian Dollar                       | AU CC CX HM KI NF NR TV
AWG | 533 | 2 | ƒ    | Aruban Florin                           | AW
AZN | 944 | 2 | ₼    | Azerbaijan Manat                        | AZ
BAM | 977 | 2 | KM   | Convertible Mark                        | BA
BBD |  52 | 2 | Bds$ | Barbados Dollar                         | BB
BDT |  50 | 2 | ৳    | Taka                                    | BD
BGN | 975 | 2 | лв   | Bulgarian Lev                           | BG
BHD |  48 | 3 | .د.ب | Bahraini Dinar                          | BH
BIF | 108 | 0 | FBu  | Burundi Franc                           | BI
BMD |  60 | 2 | $    | Bermudian Dollar                        | BM
BND |  96 | 2 | B$   | Brunei Dollar                           | BN
BOB |  68 | 2 | Bs.  | Boliviano                               | BO
BOV | 984 | 2 | BOV  | Mvdol                                   | BO
BRL | 986 | 2 | R$   | Brazilian Real                          | BR
BSD |  44 | 2 | $    | Bahamian Dollar                         | BS
BTN |  64 | 2 | Nu.  | Ngultrum                                | BT
BWP |  72 | 2 | P    | Pula                                    | BW
BYN | 933 | 2 | Br   | Belarusian Ruble                        | BY
BZD |  84 | 2 | BZ$  | Belize Dollar                           | BZ
CAD | 124 | 2 | CA$  | Canadian Dollar                         | CA
CDF | 976 | 2 | FC   | Congolese Franc                         | CD
CHE | 947 | 2 | CHE  | WIR Euro                                | CH
CHF | 756 | 2 | Fr.  | Swiss Franc                             | CH LI
CHW | 948 | 2 | CHW  | WIR Franc                               | CH
CLF | 990 | 4 | CLF  | Unidad de Fomento                       | CL
CLP | 152 | 0 | $    | Chilean Peso                            | CL
CNY | 156 | 2 | ¥    | Yuan Renminbi                           | CN
COP | 170 | 2 | $    | Colombian Peso                          | CO
COU | 970 | 2 | COU  | Unidad de Valor Real                    | CO
CRC | 188 | 2 | ₡    | Costa Rican Colon                       | CR
CUC | 931 | 2 | $    | Peso Convertible                        | CU
CUP | 192 | 2 | ₱    | Cuban Peso                              | CU
CVE | 132 | 2 | $    | Cabo Verde Escudo                       | CV
CZK | 203 | 2 | Kč   | Czech Koruna                            | CZ
DJF | 262 | 0 | Fdj  | Djibouti Franc                          | DJ
DKK | 208 | 2 | kr   | Danish Krone                            | DK FO GL
DOP | 214 | 2 | RD$  | Dominican Peso                          | DO
DZD |  12 | 2 | د.ج  | Algerian Dinar                          | DZ
EGP | 818 | 2 | E£   | Egyptian Pound                          | EG
ERN | 232 | 2 | Nfk  | Nakfa                                   | ER
ETB | 230 | 2 | Br   | Ethiopian Birr                          | ET
EUR | 978 | 2 | €    | Euro                                    | AT BE CY DE EE ES FI FR GR HR IE IT LT LU LV MT NL PT SI SK
FJD | 242 | 2 | FJ$  | Fiji Dollar                             | FJ
FKP | 238 | 2 | £    | Falkland Islands Pound                  | FK
GBP | 826 | 2 | £    | Pound Sterling                          | GB GG IM JE
GEL | 981 | 2 | ₾    | Lari                                    | GE
GHS | 936 | 2 | GH₵  | Ghana Cedi                              | GH
GIP | 292 | 2 | £    | Gibraltar Pound                         | GI
GMD | 270 | 2 | D    | Dalasi                                  | GM
GNF | 324 | 0 | FG   | Guinean Franc                           | GN
GTQ | 320 | 2 | Q    | Quetzal                                 | GT
GYD | 328 | 2 | G$   | Guyana Dollar                           | GY
HKD | 344 | 2 | HK$  | Hong Kong Dollar                        | HK
HNL | 340 | 2 | L    | Lempira                                 | HN
HTG | 332 | 2 | G    | Gourde                                  | HT
HUF | 348 | 2 | Ft   | Forint                                  | HU
IDR | 360 | 2 | Rp   | Rupiah                                  | ID
ILS | 376 | 2 | ₪    | New Israeli Sheqel                      | IL PS
INR | 356 | 2 | ₹    | Indian Rupee                            | IN BT
IQD | 368 | 3 | ع.د  | Iraqi Dinar                             | IQ
IRR | 364 | 2 | ﷼    | Iranian Rial                            | IR
ISK | 352 | 0 | kr   | Iceland Krona                           | IS
JMD | 388 | 2 | J$   | Jamaican Dollar                         | JM
JOD | 400 | 3 | د.ا  | Jordanian Dinar                         | JO
JPY | 392 | 0 | ¥    | Yen                                     | JP
KES | 404 | 2 | KSh  | Kenyan Shilling                         | KE
KGS | 417 | 2 | лв   | Som                                     | KG
KHR | 116 | 2 | ៛    | Riel                                    | KH
KMF | 174 | 0 | CF   | Comorian Franc                          | KM
KPW | 408 | 2 | ₩    | North Korean Won                        | KP
KRW | 410 | 0 | ₩    | Won                                     | KR
KWD | 414 | 3 | د.ك  | Kuwaiti Dinar                           | KW
KYD | 136 | 2 | CI$  | Cayman Islands Dollar                   | KY
KZT | 398 | 2 | ₸    | Tenge                                   | KZ
LAK | 418 | 2 | ₭    | Lao Kip                                 | LA
LBP | 422 | 2 | ل.ل  | Lebanese Pound                          | LB
LKR | 144 | 2 | Rs   | Sri Lanka Rupee                         | LK
LRD | 430 | 2 | L$   | Liberian Dollar                         | LR
LSL | 426 | 2 | M    | Loti                                    | LS
LYD | 434 | 3 | ل.د  | Libyan Dinar                            | LY
MAD | 504 | 2 | د.م. | Moroccan Dirham                         | MA EH
MDL | 498 | 2 | L    | Moldovan Leu                            | MD
MGA | 969 | 2 | Ar   | Malagasy Ariary                         | MG
MKD | 807 | 2 | ден  | Denar                                   | MK
MMK | 104 | 2 | K    | Kyat                                    | MM
MNT | 496 | 2 | ₮    | Tugrik                                  | MN
MOP | 446 | 2 | MOP$ | Pataca                                  | MO
MRU | 929 | 2 | UM   | Ouguiya                                 | MR
MUR | 480 | 2 | ₨    | Mauritius Rupee                         | MU
MVR | 462 | 2 | Rf   | Rufiyaa                                 | MV
MWK | 454 | 2 | MK   | Malawi Kwacha                           | MW
MXN | 484 | 2 | MX$  | Mexican Peso                            | MX
MXV | 979 | 2 | MXV  | Mexican Unidad de Inversion (UDI)       | MX
MYR | 458 | 2 | RM   | Malaysian Ringgit                       | MY
MZN | 943 | 2 | MT   | Mozambique Metical                      | MZ
NAD | 516 | 2 | N$   | Namibia Dollar                          | NA
NGN | 566 | 2 | ₦    | Naira                                   | NG
NIO | 558 | 2 | C$   | Cordoba Oro                             | NI
NOK | 578 | 2 | kr   | Norwegian Krone                         | NO BV SJ
NPR | 524 | 2 | ₨    | Nepalese Rupee                          | NP
NZD | 554 | 2 | NZ$  | New Zealand Dollar                      | NZ CK NU PN TK
OMR | 512 | 3 | ر.ع. | Rial Omani                              | OM
PAB | 590 | 2 | B/.  | Balboa                                  | PA
PEN | 604 | 2 | S/.  | Sol                                     | PE
PGK | 598 | 2 | K    | Kina                                    | PG
PHP | 608 | 2 | ₱    | Philippine Peso                         | PH
PKR | 586 | 2 | ₨    | Pakistan Rupee                          | PK
PLN | 985 | 2 | zł   | Zloty                                   | PL
PYG | 600 | 0 | ₲    | Guarani                                 | PY
QAR | 634 | 2 | ر.ق  | Qatari Rial                             | QA
RON | 946 | 2 | lei  | Romanian Leu                            | RO
RSD | 941 | 2 | din. | Serbian Dinar                           | RS
RUB | 643 | 2 | ₽    | Russian Ruble                           | RU
RWF | 646 | 0 | RF   | Rwanda Franc                            | RW
SAR | 682 | 2 | ر.س  | Saudi Riyal                             | SA
SBD |  90 | 2 | SI$  | Solomon Islands Dollar                  | SB
SCR | 690 | 2 | ₨    | Seychelles Rupee                        | SC
SDG | 938 | 2 | ج.س. | Sudanese Pound                          | SD
SEK | 752 | 2 | kr   | Swedish Krona                           | SE
SGD | 702 | 2 | S$   | Singapore Dollar                        | SG
SHP | 654 | 2 | £    | Saint Helena Pound                      | SH
SLE | 925 | 2 | Le   | Leone                                   | SL
SOS | 706 | 2 | Sh   | Somali Shilling                         | SO
SRD | 968 | 2 | Sr$  | Surinam Dollar                          | SR
SSP | 728 | 2 | SS£  | South Sudanese Pound                    | SS
STN | 930 | 2 | Db   | Dobra                                   | ST
SVC | 222 | 2 | ₡    | El Salvador Colon                       | SV
SYP | 760 | 2 | £S   | Syrian Pound                            | SY
SZL | 748 | 2 | E    | Lilangeni                               | SZ
THB | 764 | 2 | ฿    | Baht                                    | TH
TJS | 972 | 2 | SM   | Somoni                                  | TJ
TMT | 934 | 2 | T    | Turkmenistan New Manat                  | TM
TND | 788 | 3 | د.ت  | Tunisian Dinar                          | TN
TOP | 776 | 2 | T$   | Pa'anga                                 | TO
TRY | 949 | 2 | ₺    | Turkish Lira                            | TR
TTD | 780 | 2 | TT$  | Trinidad and Tobago Dollar              | TT
TWD | 901 | 2 | NT$  | New Taiwan Dollar                       | TW
TZS | 834 | 2 | TSh  | Tanzanian Shilling                      | TZ
UAH | 980 | 2 | ₴    | Hryvnia                                 | UA
UGX | 800 | 0 | USh  | Uganda Shilling                         | UG
USD | 840 | 2 | $    | US Dollar                               | US AS EC GU MH FM MP PW PR TL TC VG VI
USN | 997 | 2 | $    | US Dollar (Next day)                    | US
UYI | 940 | 0 | UYI  | Uruguay Peso en Unidades Indexadas (UI) | UY
UYU | 858 | 2 | $U   | Peso Uruguayo                           | UY
UYW | 927 | 4 | UYW  | Unidad Previsional                      | UY
UZS | 860 | 2 | сўм  | Uzbekistan Sum                          | UZ
VED | 926 | 2 | VED  | Bolivar Soberano                        | VE
VES | 928 | 2 | Bs.S | Bolivar Soberano                        | VE
VND | 704 | 0 | ₫    | Dong                                    | VN
VUV | 548 | 0 | VT   | Vatu                                    | VU
WST | 882 | 2 | WS$  | Tala                                    | WS
XAF | 950 | 0 | FCFA | CFA Franc BEAC                          | CM CF TD CG GQ GA
XCD | 951 | 2 | EC$  | East Caribbean Dollar                   | AG DM GD KN LC VC AI MS
XDR | 960 | 0 | SDR  | SDR (Special Drawing Right)             |
XOF | 952 | 0 | CFA  | CFA Franc BCEAO                         | BJ BF CI GW ML NE SN TG
XPF | 953 | 0 | ₣    | CFP Franc                               | PF NC WF
XSU | 994 | 0 | XSU  | Sucre                                   |
XUA | 965 | 0 | XUA  | ADB Unit of Account                     |
YER | 886 | 2 | ﷼    | Yemeni Rial                             | YE
ZAR | 710 | 2 | R    | Rand                                    | ZA LS NA SZ
ZMW | 967 | 2 | ZK   | Zambian Kwacha                          | ZM
ZWL | 932 | 2 | Z$   | Zimbabwe Dollar                         | ZW
"""


def _parse_currencies(table):
    rows = {}
    for line in table.strip("\n").split("\n"):
        code, numeric, decimals, symbol, name, countries = (cell.strip() for cell in line.split("|"))
        rows[code] = {"code": code, "numeric": int(numeric), "name": name, "symbol": symbol,
                      "decimals": int(decimals), "countries": countries.split()}
    return rows


CURRENCIES = _parse_currencies(CURRENCY_TABLE)

# country: (standard rate, reduced rates), as decimal values
VAT_TABLE = {
    "AT": (20, [10, 13]), "BE": (21, [6, 12]), "BG": (20, [9]), "CH": (8.1, [2.6, 3.8]),
    "CY": (19, [5, 9]), "CZ": (21, [12]), "DE": (19, [7]), "DK": (25, []),
    "EE": (22, [9]), "ES": (21, [4, 10]), "FI": (25.5, [10, 14]), "FR": (20, [5.5, 10]),
    "GB": (20, [5]), "GR": (24, [6, 13]), "HR": (25, [5, 13]), "HU": (27, [5, 18]),
    "IE": (23, [9, 13.5]), "IS": (24, [11]), "IT": (22, [4, 5, 10]), "LT": (21, [5, 9]),
    "LU": (17, [3, 8, 14]), "LV": (21, [5, 12]), "MT": (18, [5, 7]), "NL": (21, [9]),
    "NO": (25, [12, 15]), "PL": (23, [5, 8]), "PT": (23, [6, 13]), "RO": (19, [5, 9]),
    "SE": (25, [6, 12]), "SI": (22, [5, 9.5]), "SK": (23, [5, 10]),
}

STUB = {
    "alpha2": "stub", "alpha3": "stub", "numeric": 0, "name": "stub",
    "official_name": None, "common_name": None,
    "flag": "", "currency": "", "calling_code": "", "tld": "",
    "eu_member": False, "iban_length": None,
}

CURRENCY_KEYS = ["code", "numeric", "name", "symbol", "decimals", "countries"]
VAT_KEYS = ["country", "standard_rate", "reduced_rates"]
COUNTRY_KEYS = list(STUB)

LOOKUPS = ["get_country", "get_country_by_alpha3", "get_currency", "get_vat_rate"]
# A key each look-up finds, to build near misses from.
STORED_KEY = {"get_country": "stub", "get_country_by_alpha3": "stub",
              "get_currency": "USD", "get_vat_rate": "DE"}


def as_single(value):
    """The nearest single-precision number, widened back to a Python float."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def all_codes(length):
    return ("".join(letters) for letters in itertools.product(string.ascii_uppercase, repeat=length))


# --- currencies ---------------------------------------------------------------

@pytest.mark.parametrize("code", sorted(CURRENCIES))
def test_currency_record(code):
    result = norvalt.get_currency(code)
    assert result == CURRENCIES[code]
    assert list(result) == CURRENCY_KEYS
    assert type(result["numeric"]) is int and type(result["decimals"]) is int
    assert type(result["countries"]) is list


def test_currency_table_holds_exactly_these_codes():
    found = {code for code in all_codes(3) if norvalt.get_currency(code) is not None}
    assert found == set(CURRENCIES)
    assert len(found) == 169


def test_currency_edge_cases():
    assert norvalt.get_currency("JPY") == {
        "code": "JPY", "numeric": 392, "name": "Yen", "symbol": "\u00a5", "decimals": 0, "countries": ["JP"]}
    eur = norvalt.get_currency("EUR")
    assert (eur["numeric"], eur["name"], eur["symbol"], eur["decimals"]) == (978, "Euro", "\u20ac", 2)
    assert eur["countries"] == "AT BE CY DE EE ES FI FR GR HR IE IT LT LU LV MT NL PT SI SK".split()
    xdr = norvalt.get_currency("XDR")
    assert (xdr["decimals"], xdr["symbol"], xdr["countries"]) == (0, "SDR", [])
    assert [norvalt.get_currency(c)["decimals"] for c in ("CLF", "UYW", "KWD", "JPY")] == [4, 4, 3, 0]
    assert norvalt.get_currency("BHD")["symbol"].startswith(".")
    ves, ved = norvalt.get_currency("VES"), norvalt.get_currency("VED")
    assert ves["name"] == ved["name"] == "Bolivar Soberano"
    assert ves["countries"] == ved["countries"] == ["VE"]
    assert (ves["numeric"], ves["symbol"], ved["numeric"], ved["symbol"]) == (928, "Bs.S", 926, "VED")
    assert norvalt.get_currency("ZAR")["countries"] == ["ZA", "LS", "NA", "SZ"]  # stored, not sorted


# Symbols whose characters are easily misread, by code point.
@pytest.mark.parametrize(
    "code, code_points",
    [
        ("AED", [0x062F, 0x2E, 0x0625]),
        ("AFN", [0x060B]),
        ("BHD", [0x2E, 0x062F, 0x2E, 0x0628]),
        ("DZD", [0x062F, 0x2E, 0x062C]),
        ("IQD", [0x0639, 0x2E, 0x062F]),
        ("IRR", [0xFDFC]),
        ("JOD", [0x062F, 0x2E, 0x0627]),
        ("KWD", [0x062F, 0x2E, 0x0643]),
        ("LBP", [0x0644, 0x2E, 0x0644]),
        ("LYD", [0x0644, 0x2E, 0x062F]),
        ("MAD", [0x062F, 0x2E, 0x0645, 0x2E]),
        ("OMR", [0x0631, 0x2E, 0x0639, 0x2E]),
        ("QAR", [0x0631, 0x2E, 0x0642]),
        ("SAR", [0x0631, 0x2E, 0x0633]),
        ("SDG", [0x062C, 0x2E, 0x0633, 0x2E]),
        ("TND", [0x062F, 0x2E, 0x062A]),
        ("YER", [0xFDFC]),
        *[(code, [0x20A8]) for code in ("MUR", "NPR", "PKR", "SCR")],
        *[(code, [0x20B1]) for code in ("CUP", "PHP")],
        *[(code, [0x0192]) for code in ("ANG", "AWG")],
        *[(code, [0x00A5]) for code in ("CNY", "JPY")],
        *[(code, [0x20A9]) for code in ("KPW", "KRW")],
        *[(code, [0x00A3]) for code in ("FKP", "GBP", "GIP", "SHP")],
        ("XPF", [0x20A3]),
        ("GHS", [0x47, 0x48, 0x20B5]),
        *[(code, [0x043B, 0x0432]) for code in ("BGN", "KGS")],
        ("UZS", [0x0441, 0x045E, 0x043C]),
        ("MKD", [0x0434, 0x0435, 0x043D]),
        ("EUR", [0x20AC]),
    ],
)
def test_currency_symbol_code_points(code, code_points):
    assert [ord(c) for c in norvalt.get_currency(code)["symbol"]] == code_points


def test_currency_invariants():
    records = [norvalt.get_currency(code) for code in CURRENCIES]
    assert len({r["numeric"] for r in records}) == 169
    assert all(8 <= r["numeric"] <= 997 for r in records)
    by_decimals = {}
    for r in records:
        by_decimals.setdefault(r["decimals"], set()).add(r["code"])
    assert {d: len(codes) for d, codes in by_decimals.items()} == {2: 140, 0: 20, 3: 7, 4: 2}
    assert by_decimals[0] == set("BIF CLP DJF GNF ISK JPY KMF KRW PYG RWF UGX UYI VND VUV "
                                 "XAF XDR XOF XPF XSU XUA".split())
    assert by_decimals[3] == set("BHD IQD JOD KWD LYD OMR TND".split())
    assert by_decimals[4] == {"CLF", "UYW"}

    assert {r["code"] for r in records if r["symbol"] == r["code"]} == set(
        "BOV CHE CHW CLF COU MXV UYI UYW VED XSU XUA".split())
    sharing = {}
    for r in records:
        sharing[r["symbol"]] = sharing.get(r["symbol"], 0) + 1
    assert {s: n for s, n in sharing.items() if n > 1} == {
        "$": 9, "kr": 4, "\u00a3": 4, "\u20a8": 4, "L": 3, "\u20a9": 2, "\u043b\u0432": 2,
        "\u20a1": 2, "\ufdfc": 2, "\u0192": 2, "K": 2, "Br": 2, "\u00a5": 2, "\u20b1": 2}
    assert all(1 <= len(r["symbol"]) <= 4 and len(r["symbol"].encode()) <= 6 for r in records)
    assert all(r["name"].isascii() for r in records)

    users = {r["code"]: r["countries"] for r in records}
    assert {code for code, countries in users.items() if not countries} == {"XDR", "XSU", "XUA"}
    assert max(users.values(), key=len) == users["EUR"] and len(users["EUR"]) == 20
    assert all(len(set(countries)) == len(countries) for countries in users.values())
    everyone = [c for countries in users.values() for c in countries]
    assert all(len(c) == 2 and c.isascii() and c.isupper() for c in everyone)
    assert len(set(everyone)) == 229
    under = lambda country: sorted(code for code, countries in users.items() if country in countries)
    assert under("CH") == ["CHE", "CHF", "CHW"]
    assert under("US") == ["USD", "USN"]
    assert under("NA") == ["NAD", "ZAR"] and under("LS") == ["LSL", "ZAR"] and under("SZ") == ["SZL", "ZAR"]
    assert under("BT") == ["BTN", "INR"]


@pytest.mark.parametrize("code", ["XAU", "XXX", "XAG", "XTS", "HRK", "VEF", "ZWG", "BOVX", "EU", "€"])
def test_codes_the_currency_table_lacks(code):
    assert norvalt.get_currency(code) is None


# --- VAT rates ----------------------------------------------------------------

@pytest.mark.parametrize("country", sorted(VAT_TABLE))
def test_vat_record(country):
    standard, reduced = VAT_TABLE[country]
    result = norvalt.get_vat_rate(country)
    assert result == {"country": country, "standard_rate": as_single(standard),
                      "reduced_rates": [as_single(r) for r in reduced]}
    assert list(result) == VAT_KEYS
    assert type(result["standard_rate"]) is float
    assert type(result["reduced_rates"]) is list
    assert all(type(r) is float for r in result["reduced_rates"])
    # reduced rates ascend and stay below the standard rate
    rates = result["reduced_rates"] + [result["standard_rate"]]
    assert rates == sorted(set(rates))


def test_vat_table_holds_exactly_these_countries():
    found = {code for code in all_codes(2) if norvalt.get_vat_rate(code) is not None}
    assert found == set(VAT_TABLE)
    assert {c for c in found if not norvalt.get_vat_rate(c)["reduced_rates"]} == {"DK"}


def test_vat_rates_widen_exactly_from_single_precision():
    ch = norvalt.get_vat_rate("CH")
    assert ch["standard_rate"] == 8.100000381469727
    assert ch["reduced_rates"] == [2.5999999046325684, 3.799999952316284]
    # only CH's rates are not exact in single precision
    inexact = {c for c, (s, rs) in VAT_TABLE.items() if any(as_single(r) != r for r in [s, *rs])}
    assert inexact == {"CH"}
    assert norvalt.get_vat_rate("FI")["standard_rate"] == 25.5
    assert norvalt.get_vat_rate("FR") == {"country": "FR", "standard_rate": 20.0, "reduced_rates": [5.5, 10.0]}
    assert norvalt.get_vat_rate("DE") == {"country": "DE", "standard_rate": 19.0, "reduced_rates": [7.0]}
    assert norvalt.get_vat_rate("DK")["reduced_rates"] == []
    assert norvalt.get_vat_rate("IT")["reduced_rates"] == [4.0, 5.0, 10.0]
    assert norvalt.get_vat_rate("LU")["reduced_rates"] == [3.0, 8.0, 14.0]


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


def test_both_country_lookups_give_equal_but_distinct_records():
    by_alpha2, by_alpha3 = norvalt.get_country("stub"), norvalt.get_country_by_alpha3("stub")
    assert by_alpha2 == by_alpha3 and by_alpha2 is not by_alpha3


@pytest.mark.parametrize("key", ["DE", "DEU", "US", "USA", "STUB", "Stub", "stu", "stubs", ""])
def test_country_misses(key):
    assert norvalt.get_country(key) is None
    assert norvalt.get_country_by_alpha3(key) is None


def test_no_real_country_code_is_stored():
    for length in (2, 3):
        for code in all_codes(length):
            assert norvalt.get_country(code) is None and norvalt.get_country_by_alpha3(code) is None


# --- what every look-up shares ------------------------------------------------

def _near_misses(key):
    return [
        "", key.lower(), key.upper() if key.islower() else key[0] + key[1:].lower(),
        " " + key, key + " ", "\t" + key, key + "\n", key + "\x00", key + key,
        key * 200, key[:-1], "\uff21" + key[1:],  # a full-width letter first
        key[:-1] + "\u00e9",
    ]


@pytest.mark.parametrize("lookup", LOOKUPS)
def test_only_the_exact_bytes_match(lookup):
    function, key = getattr(norvalt, lookup), STORED_KEY[lookup]
    assert function(key) is not None
    for text in _near_misses(key):
        if text != key:
            assert function(text) is None, repr(text)


@pytest.mark.parametrize("lookup", LOOKUPS)
def test_keyword_and_position_give_the_same_answer(lookup):
    function, key = getattr(norvalt, lookup), STORED_KEY[lookup]
    parameter = {"get_country": "alpha2", "get_country_by_alpha3": "alpha3",
                 "get_currency": "code", "get_vat_rate": "country"}[lookup]
    assert function(**{parameter: key}) == function(key)


@pytest.mark.parametrize("lookup, list_key", [
    ("get_currency", "countries"), ("get_vat_rate", "reduced_rates"),
    ("get_country", None), ("get_country_by_alpha3", None)])
def test_every_call_builds_new_objects(lookup, list_key):
    function, key = getattr(norvalt, lookup), STORED_KEY[lookup]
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
    "get_country": {"stub"}, "get_country_by_alpha3": {"stub"},
    "get_currency": set(CURRENCIES), "get_vat_rate": set(VAT_TABLE),
}


@pytest.mark.parametrize("lookup", LOOKUPS)
@settings(max_examples=300, deadline=None)
@given(text=st.one_of(st.text(), st.text(alphabet="ABCDEFGHIJKLMNOPQRSTUVWXYZstub \t", max_size=5)))
def test_any_text_is_a_hit_or_none(lookup, text):
    result = getattr(norvalt, lookup)(text)
    assert (result is not None) == (text in KNOWN[lookup])
