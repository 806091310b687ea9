"""Strict VAT numbers: every national check digit, the error that tells a
wrong shape from a wrong check, and the strict verdict inside the lenient one.

The reference rules and generators below are written here from each
country's published description, apart from the module, so that the two
can be checked against each other."""

import datetime
import itertools
import random
import string

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

DIGITS = string.digits
LETTERS = string.ascii_uppercase


# --- reference rules, one per country, on the national part ---------------

def weighted(digits, weights):
    return sum(int(d) * w for d, w in zip(digits, weights))


def luhn_sum(digits):
    """Luhn sum: from the right, every second digit doubled, its digits added."""
    total = 0
    for i, d in enumerate(reversed(digits)):
        v = int(d) * (2 if i % 2 else 1)
        total += v - 9 if v > 9 else v
    return total


def is_date(year, month, day):
    try:
        datetime.date(year, month, day)
    except ValueError:
        return False
    return True


def mod11_10(digits):
    """ISO 7064 MOD 11,10 over all digits, the last one the check."""
    p = 10
    for d in digits[:-1]:
        p = ((p + int(d)) % 10 or 10) * 2 % 11
    return (p + int(digits[-1])) % 10 == 1


def mod97_10(text):
    """ISO 7064 MOD 97-10: letters as 10 to 35."""
    return int("".join(str(int(c, 36)) for c in text)) % 97 == 1


def at(p):
    return (len(p) == 9 and p[0] == "U" and p[1:].isdigit()
            and (10 - (luhn_sum(p[1:8]) + 4) % 10) % 10 == int(p[8]))


def be(p):
    return (len(p) == 10 and p.isdigit() and p[0] in "01"
            and 97 - int(p[:8]) % 97 == int(p[8:]))


def bg(p):
    if len(p) not in (9, 10) or not p.isdigit():
        return False
    if len(p) == 9:
        r = weighted(p, range(1, 9)) % 11
        if r == 10:
            r = weighted(p, range(3, 11)) % 11 % 10
        return r == int(p[8])
    year, month, day = 1900 + int(p[:2]), int(p[2:4]), int(p[4:6])
    if month > 40:
        year, month = year + 100, month - 40
    elif month > 20:
        year, month = year - 100, month - 20
    person = is_date(year, month, day) and weighted(p, (2, 4, 8, 5, 10, 9, 7, 3, 6)) % 11 % 10 == int(p[9])
    foreigner = weighted(p, (21, 19, 17, 13, 11, 9, 7, 3, 1)) % 10 == int(p[9])
    other = (11 - weighted(p, (4, 3, 2, 7, 6, 5, 4, 3, 2)) % 11) % 11 == int(p[9])
    return person or foreigner or other


def cy(p):
    if len(p) != 9 or not p[:8].isdigit() or p[8] not in LETTERS or p.startswith("12"):
        return False
    odd = [1, 0, 5, 7, 9, 13, 15, 17, 19, 21]
    total = sum(odd[int(d)] if i % 2 == 0 else int(d) for i, d in enumerate(p[:8]))
    return p[8] == LETTERS[total % 26]


def cz(p):
    if not 8 <= len(p) <= 10 or not p.isdigit():
        return False
    if len(p) == 8:
        r = weighted(p, range(8, 1, -1)) % 11
        return p[0] != "9" and int(p[7]) == (1 if r == 0 else (11 - r) % 10)
    if len(p) == 9 and p[0] == "6":
        r = weighted(p[1:], range(8, 1, -1)) % 11
        return int(p[8]) == (8 - (10 - r) % 11) % 10
    yy, month, day = int(p[:2]), int(p[2:4]), int(p[4:6])
    if len(p) == 9:
        if 54 <= yy < 80:
            return False
        year = 1800 + yy if yy >= 80 else 1900 + yy
    else:
        year = 2000 + yy if yy < 54 else 1900 + yy
    if month > 50:
        month -= 50
    if month > 20 and year >= 2004:
        month -= 20
    if not is_date(year, month, day):
        return False
    return len(p) == 9 or int(p[:9]) % 11 % 10 == int(p[9])


def de(p):
    return len(p) == 9 and p.isdigit() and p[0] != "0" and mod11_10(p)


def dk(p):
    return len(p) == 8 and p.isdigit() and p[0] != "0" and weighted(p, (2, 7, 6, 5, 4, 3, 2, 1)) % 11 == 0


def ee(p):
    return len(p) == 9 and p.isdigit() and weighted(p, (3, 7, 1) * 3) % 10 == 0


def es(p):
    if len(p) != 9 or not p[1:8].isdigit():
        return False
    first, last = p[0], p[8]
    dni = "TRWAGMYFPDXBNJZSQVHLCKE"
    if first.isdigit():
        return last == dni[int(p[:8]) % 23]
    if first in "XYZ":
        return last == dni[int(str("XYZ".index(first)) + p[1:8]) % 23]
    if first in "KLM":
        return last == dni[int(p[1:8]) % 23]
    value = (10 - luhn_sum(p[1:8] + "0") % 10) % 10
    digit, letter = str(value), "JABCDEFGHI"[value]
    if first in "ABEH":
        return last == digit
    if first in "NPQRSW":
        return last == letter
    return first in "CDFGJUV" and last in (digit, letter)


def fi(p):
    if len(p) != 8 or not p.isdigit():
        return False
    r = weighted(p, (7, 9, 10, 5, 8, 4, 2)) % 11
    return r != 1 and (0 if r == 0 else 11 - r) == int(p[7])


FR_KEYS = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ"


def fr(p):
    if len(p) != 11 or not p[2:].isdigit() or p[0] not in FR_KEYS or p[1] not in FR_KEYS:
        return False
    siren = int(p[2:])
    if p[:2].isdigit():
        return int(p[:2]) == (12 + 3 * (siren % 97)) % 97
    a, b = FR_KEYS.index(p[0]), FR_KEYS.index(p[1])
    value = a * 24 + b - 10 if a < 10 else a * 34 + b - 100
    return (siren + 1 + value // 11) % 11 == value % 11


def gb(p):
    if len(p) == 11 and p[:6] in ("GD8888", "HA8888"):
        if not p[6:].isdigit():
            return False
        number = int(p[6:9])
        return (number < 500 if p[0] == "G" else number >= 500) and number % 97 == int(p[9:])
    if len(p) == 5:
        if p[:2] not in ("GD", "HA") or not p[2:].isdigit():
            return False
        return int(p[2:]) < 500 if p[:2] == "GD" else int(p[2:]) >= 500
    if len(p) not in (9, 12) or not p.isdigit() or (p[0] == "0" and p[1] != "0") or int(p[:9]) == 0:
        return False
    total = weighted(p, range(8, 1, -1)) + int(p[7:9])
    return int(p[7:9]) < 97 and (total % 97 == 0 or (total % 97 == 42 and int(p[:9]) >= 100_000_000))


def gr(p):
    return len(p) == 9 and p.isdigit() and weighted(p, [2 ** k for k in range(8, 0, -1)]) % 11 % 10 == int(p[8])


def hr(p):
    return len(p) == 11 and p.isdigit() and mod11_10(p)


def hu(p):
    return len(p) == 8 and p.isdigit() and weighted(p, (9, 7, 3, 1) * 2) % 10 == 0


def ie(p):
    alphabet = "WABCDEFGHIJKLMNOPQRSTUV"
    if len(p) not in (8, 9) or not p[0].isdigit() or not p[2:7].isdigit() or p[7] not in LETTERS:
        return False
    if p[1].isdigit():
        if len(p) == 9 and p[8] not in "ABCDEFGHIW":
            return False
        second = "WABCDEFGHI".index(p[8]) if len(p) == 9 else 0
        return p[7] == alphabet[(weighted(p, range(8, 1, -1)) + 9 * second) % 23]
    return len(p) == 8 and p[1] in LETTERS and p[7] == alphabet[weighted("0" + p[2:7] + p[0], range(8, 1, -1)) % 23]


IT_OFFICES = {f"{n:03}" for n in range(1, 101)} | {"120", "121", "888", "999"}


def it(p):
    return (len(p) == 11 and p.isdigit() and int(p[:7]) != 0 and p[7:10] in IT_OFFICES
            and luhn_sum(p) % 10 == 0)


def lt(p):
    if len(p) not in (9, 12) or not p.isdigit() or p[-2] != "1":
        return False
    body = p[:-1]
    r = sum((1 + i % 9) * int(d) for i, d in enumerate(body)) % 11
    if r == 10:
        r = sum((1 + (i + 2) % 9) * int(d) for i, d in enumerate(body)) % 11 % 10
    return r == int(p[-1])


def lu(p):
    return len(p) == 8 and p.isdigit() and int(p[:6]) % 89 == int(p[6:])


def lv(p):
    if len(p) != 11 or not p.isdigit():
        return False
    if p[0] > "3":
        return weighted(p, (9, 1, 4, 8, 3, 10, 2, 5, 7, 6, 1)) % 11 == 3
    check = (1 + weighted(p, (10, 5, 8, 4, 2, 1, 6, 3, 7, 9))) % 11 % 10 == int(p[10])
    if p[:2] == "32":  # a person's code since July 2017: no birth date
        return check
    if p[6] not in "012" or not is_date(1800 + 100 * int(p[6]) + int(p[4:6]), int(p[2:4]), int(p[:2])):
        return False
    return check


def mt(p):
    return len(p) == 8 and p.isdigit() and p[0] != "0" and weighted(p, (3, 4, 6, 7, 8, 9, 10, 1)) % 37 == 0


def nl(p):
    if len(p) != 12 or not p[:9].isdigit() or p[9] != "B" or not p[10:].isdigit():
        return False
    if int(p[:9]) == 0 or p[10:] == "00":
        return False
    return weighted(p, (9, 8, 7, 6, 5, 4, 3, 2, -1)) % 11 == 0 or mod97_10("NL" + p)


def pl(p):
    if len(p) != 10 or not p.isdigit():
        return False
    r = weighted(p, (6, 5, 7, 2, 3, 4, 5, 6, 7)) % 11
    return r != 10 and r == int(p[9])


def pt(p):
    if len(p) != 9 or not p.isdigit() or p[0] == "0":
        return False
    r = weighted(p, range(9, 1, -1)) % 11
    return (0 if r < 2 else 11 - r) == int(p[8])


def ro(p):
    if not 2 <= len(p) <= 10 or not p.isdigit() or p[0] == "0":
        return False
    padded = p.rjust(10, "0")
    return weighted(padded, (7, 5, 3, 2, 1, 7, 5, 3, 2)) * 10 % 11 % 10 == int(padded[9])


def se(p):
    return len(p) == 12 and p.isdigit() and p[10:] == "01" and luhn_sum(p[:10]) % 10 == 0


def si(p):
    if len(p) != 8 or not p.isdigit() or p[0] == "0":
        return False
    r = weighted(p, range(8, 1, -1)) % 11
    return r != 0 and (11 - r) % 10 == int(p[7])


def sk(p):
    return len(p) == 10 and p.isdigit() and p[0] != "0" and p[2] in "234789" and int(p) % 11 == 0


def mod11_check(digits, weights):
    """The check digit of a mod 11 rule whose remainder 1 is never issued, or None."""
    check = (11 - weighted(digits, weights) % 11) % 11
    return None if check == 10 else check


CH_SUFFIXES = ("", "MWST", "TVA", "IVA", "TPV")


def ch(p):
    return (len(p) >= 10 and p[0] == "E" and p[1:10].isdigit() and p[10:] in CH_SUFFIXES
            and mod11_check(p[1:9], (5, 4, 3, 2, 7, 6, 5, 4)) == int(p[9]))


def no(p):
    return (len(p) >= 9 and p[:9].isdigit() and p[9:] in ("", "MVA")
            and mod11_check(p[:8], (3, 2, 7, 6, 5, 4, 3, 2)) == int(p[8]))


REFERENCE = {
    "AT": at, "BE": be, "BG": bg, "CY": cy, "CZ": cz, "DE": de, "DK": dk, "EE": ee, "EL": gr,
    "ES": es, "FI": fi, "FR": fr, "GB": gb, "GR": gr, "HR": hr, "HU": hu, "IE": ie, "IT": it,
    "LT": lt, "LU": lu, "LV": lv, "MT": mt, "NL": nl, "PL": pl, "PT": pt, "RO": ro, "SE": se,
    "SI": si, "SK": sk, "XI": gb, "CH": ch, "NO": no,
}
# The prefixes validate_vat refuses as unsupported and only the strict form knows.
STRICT_ONLY = {"XI", "CH", "NO"}
PREFIXES = sorted(REFERENCE)
COUNTRY = {prefix: "GR" if prefix == "EL" else prefix for prefix in PREFIXES}


def reference(number):
    """The reference verdict on a compact number (prefix and national part)."""
    rule = REFERENCE.get(number[:2])
    return rule is not None and rule(number[2:])


# --- generators: a shape drawn at random, its check places filled ----------

def digits(rnd, n):
    return "".join(rnd.choice(DIGITS) for _ in range(n))


def nonzero(rnd, n):
    return rnd.choice("123456789") + digits(rnd, n - 1)


def birth_date(rnd, first, last):
    """A random date of the years first to last."""
    start, end = datetime.date(first, 1, 1).toordinal(), datetime.date(last, 12, 31).toordinal()
    return datetime.date.fromordinal(rnd.randint(start, end))


def bg_shape(rnd):
    kind = rnd.randrange(3)
    if kind == 0:
        return digits(rnd, 8) + "?"
    if kind == 1:  # a citizen: the month tells the century
        date = birth_date(rnd, 1800, 2099)
        month = date.month + {18: 20, 19: 0, 20: 40}[date.year // 100]
        return f"{date.year % 100:02}{month:02}{date.day:02}" + digits(rnd, 3) + "?"
    return digits(rnd, 9) + "?"


def cz_shape(rnd):
    kind = rnd.randrange(4)
    if kind == 0:
        return rnd.choice("012345678") + digits(rnd, 6) + "?"
    if kind == 1:
        return "6" + digits(rnd, 7) + "?"
    if kind == 2:  # nine digits: born before 1954
        date = birth_date(rnd, 1900, 1953)
        month = date.month + rnd.choice((0, 50))
        return f"{date.year % 100:02}{month:02}{date.day:02}" + digits(rnd, 3)
    date = birth_date(rnd, 1954, 2053)
    month = date.month + rnd.choice((0, 50) if date.year < 2004 else (0, 20, 50, 70))
    return f"{date.year % 100:02}{month:02}{date.day:02}" + digits(rnd, 3) + "?"


def es_shape(rnd):
    first = rnd.choice(DIGITS + "XYZKLM" + "ABCDEFGHJNPQRSUVW")
    if first.isdigit():
        return first + digits(rnd, 7) + "L"
    if first in "XYZKLM":
        return first + digits(rnd, 7) + "L"
    return first + digits(rnd, 7) + rnd.choice("?L")


def gb_shape(rnd):
    kind = rnd.randrange(7)
    if kind == 0:
        return "GD" + f"{rnd.randrange(500):03}"
    if kind == 1:
        return "HA" + f"{rnd.randrange(500, 1000):03}"
    if kind == 5:
        return "GD8888" + f"{rnd.randrange(500):03}" + "??"
    if kind == 6:
        return "HA8888" + f"{rnd.randrange(500, 1000):03}" + "??"
    head = rnd.choice(["00"] + [str(n) for n in range(10, 100)]) + digits(rnd, 5) + "??"
    return head + (digits(rnd, 3) if kind == 2 else "")


def ie_shape(rnd):
    kind = rnd.randrange(3)
    if kind == 0:
        return digits(rnd, 7) + "L"
    if kind == 1:
        return digits(rnd, 7) + "L" + rnd.choice("ABCDEFGHIW")
    return digits(rnd, 1) + rnd.choice(LETTERS) + digits(rnd, 5) + "L"


def lv_shape(rnd):
    kind = rnd.randrange(3)
    if kind == 0:
        return rnd.choice("456789") + digits(rnd, 9) + "?"
    if kind == 1:
        return "32" + digits(rnd, 8) + "?"
    date = birth_date(rnd, 1800, 2099)
    return f"{date.day:02}{date.month:02}{date.year % 100:02}{date.year // 100 - 18}" + digits(rnd, 3) + "?"


def nl_shape(rnd):
    if rnd.randrange(2):  # the 11-test of the older numbers
        return digits(rnd, 8) + "?B" + rnd.choice([f"{n:02}" for n in range(1, 100)])
    return digits(rnd, 9) + "B??"  # the check of the 2020 numbers falls on the branch


# How each prefix's part is drawn: "?" stands for a digit and "L" for a
# letter that the generator tries until the reference accepts.
SHAPES = {
    "AT": lambda r: "U" + digits(r, 7) + "?",
    "BE": lambda r: r.choice("01") + digits(r, 7) + "??",
    "BG": bg_shape,
    "CY": lambda r: r.choice([f"{n:02}" for n in range(100) if n != 12]) + digits(r, 6) + "L",
    "CZ": cz_shape,
    "DE": lambda r: nonzero(r, 8) + "?",
    "DK": lambda r: nonzero(r, 7) + "?",
    "EE": lambda r: digits(r, 8) + "?",
    "ES": es_shape,
    "FI": lambda r: digits(r, 7) + "?",
    "FR": lambda r: r.choice(["??", "KK"]) + digits(r, 9),
    "GB": gb_shape,
    "GR": lambda r: digits(r, 8) + "?",
    "HR": lambda r: digits(r, 10) + "?",
    "HU": lambda r: digits(r, 7) + "?",
    "IE": ie_shape,
    "IT": lambda r: nonzero(r, 7) + r.choice(sorted(IT_OFFICES)) + "?",
    "LT": lambda r: r.choice([digits(r, 7), digits(r, 10)]) + "1?",
    "LU": lambda r: digits(r, 6) + "??",
    "LV": lv_shape,
    "MT": lambda r: nonzero(r, 6) + "??",
    "NL": nl_shape,
    "PL": lambda r: digits(r, 9) + "?",
    "PT": lambda r: nonzero(r, 8) + "?",
    "RO": lambda r: nonzero(r, r.randint(1, 9)) + "?",
    "SE": lambda r: digits(r, 9) + "?01",
    "SI": lambda r: nonzero(r, 7) + "?",
    "SK": lambda r: nonzero(r, 2) + r.choice("234789") + digits(r, 6) + "?",
}
SHAPES["EL"] = SHAPES["GR"]
SHAPES["XI"] = SHAPES["GB"]
SHAPES["CH"] = lambda r: "E" + digits(r, 8) + "?" + r.choice(CH_SUFFIXES)
SHAPES["NO"] = lambda r: digits(r, 8) + "?" + r.choice(("", "MVA"))
FILL = {"?": DIGITS, "L": LETTERS, "K": FR_KEYS}


def generate(prefix, rnd):
    """A random compact number that the reference accepts."""
    while True:
        shape = SHAPES[prefix](rnd)
        places = [i for i, c in enumerate(shape) if c in FILL]
        fits = []
        for fill in itertools.product(*(FILL[shape[i]] for i in places)):
            part = list(shape)
            for i, c in zip(places, fill):
                part[i] = c
            if REFERENCE[prefix]("".join(part)):
                fits.append(prefix + "".join(part))
        if fits:
            return rnd.choice(fits)


def substitutions(number):
    """Every number that differs from it in one character of the national
    part: a digit for a digit, a letter for a letter."""
    for i in range(2, len(number)):
        for c in DIGITS if number[i].isdigit() else LETTERS:
            if c != number[i]:
                yield number[:i] + c + number[i + 1:]


def transpositions(number):
    for i in range(2, len(number) - 1):
        if number[i] != number[i + 1]:
            yield number[:i] + number[i + 1] + number[i] + number[i + 2:]


# --- tests -------------------------------------------------------------------

# A generator's draws come from a seeded random source: hypothesis picks the
# seed, the generator retries shapes that have no check digit.
seeds = st.integers(min_value=0, max_value=2**64 - 1)

def suffix_of(compact):
    """The suffix a Swiss or Norwegian number was given with, or None."""
    end = {"CH": 12, "NO": 11}.get(compact[:2])
    return compact[end:] or None if end else None


def assert_valid(text, compact, country):
    result = validated("vat", text, strict=True)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact,
                      "error": None, "kind": "vat", "country": country, "suffix": suffix_of(compact)}
    assert list(result) == ["is_valid", "compact", "formatted", "error", "kind", "country", "suffix"]


# Genuine numbers as published in the peers' lists of valid numbers, at
# least one of each national form.
GENUINE = {
    "AT": ["ATU 142 43 102", "ATU13585627", "ATU 54300000", "ATU61195628"],
    "BE": ["BE 0202.239.951", "BE 0897290877", "BE0428759497"],
    "BG": ["BG 103873594", "BG 131 272 009",  # legal entity, the second by the fallback weights
           "BG7523169263", "BG8032056031",  # citizens born in 1875 and 1880
           "BG7111042925"],  # a foreigner
    "CY": ["CY 10259033P", "CY-10008489 A", "CY00632993 F"],
    "CZ": ["CZ 25123891", "CZ00023205",  # legal entities
           "CZ 640903926", "CZ 654123789",  # without a birth number
           "CZ 6306150004", "CZ 7652046248", "CZ 8058012314"],  # birth numbers (a woman's: 76 52 ...)
    "DE": ["DE 136695976", "DE 811 363 057", "DE - 113866163"],
    "DK": ["DK 13 20 24 35", "DK-27630308", "DK10150817"],
    "EE": ["EE 100 931 558", "EE101256753"],
    "EL": ["EL 094012834", "El 800 179 925"],
    "ES": ["ES 54362315K",  # DNI
           "ES X-5253868-R", "ES Y5277343F", "ES Z5277343K",  # NIE
           "ES A-28184661", "ES B64717838", "ES F13005293", "ES J99216582",  # CIF, digit
           "ES - Q0818001J", "ES R9600075G", "ES W4003922D"],  # CIF, letter
    "FI": ["FI 20774740", "FI-22291240"],
    "FR": ["FR 40 303 265 045", "FR82542065479", "FR16000063601",  # digit keys
           "FR K 7399859412"],  # a letter key
    "GB": ["GB 980 7806 84", "GB 100190874",  # the first of the series restarted in 2009
           "GB 242338087388", "GB 002 4257 28", "GBGD100", "GBHA501",
           "GB GD8888 100 03", "GBHA888850015"],  # the longer form of GD and HA
    "GR": ["GR 094012834"],
    "HR": ["HR 94577403194"],
    "HU": ["HU 12892312", "HU-10402434", "HU11377304"],
    "IE": ["IE 6433435F", "IE 6433435OA", "IE6599001W",  # seven digits and one or two letters
           "IE 8D79739I", "IE9Y71814N"],  # the older form
    "IT": ["IT 00743110157", "IT 01404480202", "IT 09596821000"],
    "LT": ["LT 119511515", "LT 100001919017", "LT290068995116"],
    "LU": ["LU 10059929", "LU 150 274 42"],
    "LV": ["LV 4000 3521 600", "LV 90000528023", "LV 16117519997",  # the last a person (1975)
           "LV 32867300679"],  # a person's code since July 2017, without a birth date
    "MT": ["MT 1039-6417", "MT 20630321"],
    "NL": ["NL 820605876B01", "NL001452330B47", "NL002455799B11"],
    "PL": ["PL 584-030-44-72", "PL5261025421"],
    "PT": ["PT 501 964 843", "PT503038083"],
    "RO": ["RO 185 472 90", "RO 573768", "RO 1822964"],
    "SE": ["SE 556043606401", "SE 556.383.740.901"],
    "SI": ["SI 50223054", "SI-83815201"],
    "SK": ["SK 2022749619", "SK2022193459"],
    "XI": ["XI 980 7806 84", "XI GD100", "XIGD888810003"],
    "CH": ["CHE-107.787.577 IVA", "CHE-100.155.212", "CHE 116.281.710 MWST", "che-109.322.551 tva"],
    "NO": ["NO 995 525 828 MVA", "NO 974 760 673 MVA", "NO988077917"],
}


@pytest.mark.parametrize("prefix, text", [(p, t) for p, texts in GENUINE.items() for t in texts])
def test_genuine_numbers(prefix, text):
    compact = "".join(c for c in text if c not in " -.\t").upper()
    assert compact.startswith(prefix)
    assert_valid(text, compact, COUNTRY[prefix])
    assert reference(compact)
    if prefix not in STRICT_ONLY:
        assert norvalt.validate_vat(text)["is_valid"] is True


def test_every_prefix_has_genuine_numbers():
    assert sorted(GENUINE) == PREFIXES


# The same numbers with a check digit mangled, from the same lists.
MANGLED = ["ATU 143 43 102", "ATU46080904", "BE 0406.139.583", "BE 0793 013 186",
           "BG 131 172 009", "BG 147147471", "CY 10246672F", "CY00632893 F", "CZ 25557481",
           "CZ 640913926", "CZ 8058018314", "DE 125014855", "DE 246 495 415", "DK 2565 2202",
           "DK10159817", "EE 100525487", "EE101256754", "ES 54362415K", "Es-a48951310",
           "EL 094013834", "EL 094068733", "FR 04409414264", "FR 21 326 565 603", "FR K 7399859312",
           "FR L 7399859412", "IE 4731823H", "IE8D79729I", "LV 40003189715", "LV 90000528022",
           "SK 1078449164", "SK 2020457679", "CHE-107.787.578 IVA", "CHE-100.155.213",
           "NO 995 525 829 MVA", "NO988077918"]


@pytest.mark.parametrize("text", MANGLED)
def test_mangled_check_digits(text):
    assert_invalid(validated("vat", text, strict=True), "invalid_checksum", "vat")


@pytest.mark.parametrize(
    "text, error",
    [
        # lenient numbers whose check digit fails
        ("DE123456789", "invalid_checksum"),
        ("ATU12345678", "invalid_checksum"),
        ("HR12345678901", "invalid_checksum"),
        ("NL123456789B01", "invalid_checksum"),
        ("FRAB123456782", "invalid_checksum"),
        ("GB980780685", "invalid_checksum"),
        ("GB099999986", "invalid_structure"),  # 01 to 09: references other than VAT
        ("GB012345675", "invalid_structure"),
        ("GB001234589", "invalid_checksum"),  # the check of the 2009 series below 100 000 000
        ("GB100190874", None),
        ("GB980802999", "invalid_checksum"),  # a check block of 97 to 99 is never issued
        ("IE1234567AW", "invalid_checksum"),
        ("ES12345678A", "invalid_checksum"),
        ("SE556043606501", "invalid_checksum"),
        # shapes the country never issues, though the lenient rule takes them
        ("DE012345678", "invalid_structure"),  # no leading 0
        ("GBGD500", "invalid_structure"),  # government departments are 000 to 499
        ("GBHA499", "invalid_structure"),  # health authorities 500 to 999
        ("GBGD888850015", "invalid_structure"),  # the longer form keeps the ranges
        ("GBHA888810003", "invalid_structure"),
        ("GBGD888810004", "invalid_checksum"),  # 100 mod 97 is 3
        ("GBHA888899928", "invalid_checksum"),  # 999 mod 97 is 29
        ("LV32867300678", "invalid_checksum"),  # the check of the codes without a date
        ("LV32000000000", "invalid_checksum"),
        ("LV33867300679", "invalid_structure"),  # day 33: a birth date again
        ("NL820605876B00", "invalid_structure"),  # branch 00
        ("NL000000000B01", "invalid_structure"),
        ("FRIO123456789", "invalid_structure"),  # no I or O in a key
        ("FR0O303265045", "invalid_structure"),
        ("IE6433435OJ", "invalid_structure"),  # the second letter is A to I or W
        ("ESA1234567A", "invalid_structure"),  # a company's check is a digit
        ("ESQ28180151", "invalid_structure"),  # a public body's is a letter
        ("ESI1234567A", "invalid_structure"),  # no entity letter I
        ("ES123456789", "invalid_structure"),  # a DNI ends in a letter
        ("CZ95123891", "invalid_structure"),  # legal entities never begin with 9
        ("CZ7013321234", "invalid_structure"),  # month 13
        ("CZ590312123", "invalid_structure"),  # nine digits ended with 1953
        ("LT100001509922", "invalid_structure"),  # the 11th digit of twelve is 1
        ("LT100001354", "invalid_structure"),  # the 8th digit of nine is 1
        ("LV31137519997", "invalid_structure"),  # 31 of the 13th month
        ("LV16117539997", "invalid_structure"),  # century digit 3
        ("IT00687129980", "invalid_structure"),  # office 998
        ("IT00000000000", "invalid_structure"),
        ("PT001964843", "invalid_structure"),
        ("RO01822964", "invalid_structure"),
        ("SK0022749619", "invalid_structure"),
        ("SK2012749619", "invalid_structure"),  # third digit 1
        ("MT01039641", "invalid_structure"),
        ("DK01202435", "invalid_structure"),
        # shapes the lenient rule refuses too
        ("DE12345678", "invalid_structure"),
        ("BE2123456749", "invalid_structure"),
        ("CY12259033P", "invalid_structure"),
        ("XI12", "invalid_structure"),
        # what comes before the rule, as validate_vat answers it
        ("DE1", "invalid_length"),
        ("1E123456789", "invalid_country"),
        ("XU123456789", "unsupported_country"),
        # Switzerland and Norway, which validate_vat does not know
        ("CHE-123.456.789", "invalid_checksum"),
        ("CHE-123.456.788 MWST", None),
        ("CHE123456788MWSTX", "invalid_structure"),  # no such suffix
        ("CHE123456788HR", "invalid_structure"),  # the register's suffixes only
        ("CH123456788", "invalid_structure"),  # the UID begins CHE
        ("CHE12345678", "invalid_structure"),
        ("CHE1234567888", "invalid_structure"),
        ("CHE123456720", "invalid_checksum"),  # remainder 1: no digit fits
        ("NO123456785MVA", None),
        ("NO123456785", None),  # the organisation number alone
        ("NO123456785MV", "invalid_structure"),
        ("NO12345678MVA", "invalid_structure"),
        ("NO123456784MVA", "invalid_checksum"),
        ("NO123456700", "invalid_checksum"),  # remainder 1: no digit fits
    ],
)
def test_error_codes(text, error):
    result = validated("vat", text, strict=True)
    if error is None:
        assert result["is_valid"] is True
    else:
        assert_invalid(result, error, "vat")


def test_northern_ireland_follows_gb():
    # XI, like CH and NO, is a prefix strict knows beyond validate_vat; it reports XI.
    assert norvalt.validate_vat("XI980780684")["error"] == "unsupported_country"
    assert norvalt.validate_vat_strict("xi 980 7806 84")["country"] == "XI"
    for part in ("980780684", "980780685", "GD100", "HA499", "242338087388", "0999999"):
        gb_result, xi_result = norvalt.validate_vat_strict("GB" + part), norvalt.validate_vat_strict("XI" + part)
        assert gb_result["error"] == xi_result["error"]
        if gb_result["is_valid"]:
            assert xi_result["compact"] == "XI" + part and xi_result["country"] == "XI"


@pytest.mark.parametrize("prefix", PREFIXES)
@settings(max_examples=examples(60), deadline=None)
@given(seed=seeds)
def test_generated_numbers_are_valid(prefix, seed):
    rnd = random.Random(seed)
    number = generate(prefix, rnd)
    assert_valid(number, number, COUNTRY[prefix])
    if prefix not in STRICT_ONLY:
        assert norvalt.is_valid_vat(number) is True


@pytest.mark.parametrize("prefix", PREFIXES)
@settings(max_examples=examples(25), deadline=None)
@given(seed=seeds)
def test_mutations_fail_as_the_rule_predicts(prefix, seed):
    rnd = random.Random(seed)
    # Every one-character change and every swap of neighbours gets the
    # reference's verdict, and a failing one names its reason.
    number = generate(prefix, rnd)
    for mutant in itertools.chain(substitutions(number), transpositions(number)):
        result = norvalt.validate_vat_strict(mutant)
        assert result["is_valid"] is reference(mutant), mutant
        assert result["error"] in (None, "invalid_checksum", "invalid_structure"), mutant


# The rules whose check digit catches every change of a single digit:
# weights prime to the modulus on every digit, and no two remainders
# sharing a check digit. A French key with a letter is caught on the SIREN only.
EVERY_DIGIT_CAUGHT = ["AT", "BE", "CY", "DE", "DK", "EE", "ES", "FI", "FR", "HR", "HU", "IE",
                      "IT", "LU", "MT", "PL", "SE", "SI", "SK", "CH", "NO"]
CAUGHT_FROM = {"FR": 4}  # the first place of the compact number the claim covers


@pytest.mark.parametrize("prefix", EVERY_DIGIT_CAUGHT)
@settings(max_examples=examples(40), deadline=None)
@given(seed=seeds)
def test_every_changed_digit_fails(prefix, seed):
    rnd = random.Random(seed)
    number = generate(prefix, rnd)
    for mutant in substitutions(number):
        changed = next(i for i in range(len(number)) if mutant[i] != number[i])
        if number[changed].isdigit() and changed >= CAUGHT_FROM.get(prefix, 2):
            assert norvalt.is_valid_vat_strict(mutant) is False, mutant


def test_mutations_of_the_genuine_numbers():
    # The published numbers and all their one-character changes: strict
    # agrees with the reference on each.
    for prefix, texts in GENUINE.items():
        for text in texts:
            number = "".join(c for c in text if c not in " -.\t").upper()
            for mutant in itertools.chain(substitutions(number), transpositions(number)):
                assert norvalt.is_valid_vat_strict(mutant) is reference(mutant), mutant


# Text near VAT numbers: a prefix, then digits, letters and separators.
vat_like = st.builds(
    lambda prefix, part: prefix + part,
    st.sampled_from(PREFIXES + ["CH", "EU", "xi", "de", "El", "X"]),
    st.text(alphabet=DIGITS + "BUXHAGD -.", max_size=16),
)


@settings(max_examples=examples(3000), deadline=None)
@given(text=st.one_of(vat_like, st.text(max_size=20)))
def test_strict_is_never_valid_where_lenient_is_not(text):
    strict = norvalt.validate_vat_strict(text)
    lenient = norvalt.validate_vat(text)
    if strict["is_valid"] and strict["country"] not in STRICT_ONLY:
        assert strict["suffix"] is None
        assert lenient == {key: strict[key] for key in lenient}
    if not strict["is_valid"] and strict["error"] not in ("invalid_checksum", "invalid_structure"):
        assert lenient["error"] == strict["error"]  # compaction and prefix answer alike


@settings(max_examples=examples(300), deadline=None)
@given(prefix=st.sampled_from([p for p in PREFIXES if p not in STRICT_ONLY]), seed=seeds)
def test_lenient_accepts_every_strict_number_and_its_mutants(prefix, seed):
    rnd = random.Random(seed)
    number = generate(prefix, rnd)
    mutant = rnd.choice(list(substitutions(number)))
    for text in (number, mutant):
        if norvalt.is_valid_vat_strict(text):
            assert norvalt.is_valid_vat(text)


def test_long_input_is_compacted_as_lenient():
    blanks = " " * 1_000_000
    assert norvalt.validate_vat_strict(blanks + "DE 136 695 976" + blanks)["compact"] == "DE136695976"
    assert_invalid(norvalt.validate_vat_strict("1" * 1_000_000), "invalid_charset", "vat")
    assert norvalt.is_valid_vat_strict(blanks) is False


# The forms python-stdnum also knows: the British bodies' longer numbers and
# the Latvian persons' codes without a birth date, held to its verdicts.
def _longer_british_numbers():
    for prefix in ("GD8888", "HA8888"):
        for number in range(1000):
            for pair in (number % 97, (number + 1) % 97, 97 + number % 3):
                yield f"GB{prefix}{number:03}{pair:02}"


def _latvian_codes_without_a_date():
    rnd = random.Random(2017)
    return [f"LV32{rnd.randrange(10**9):09}" for _ in range(3000)]


@pytest.mark.parametrize("numbers, module", [(_longer_british_numbers, "stdnum.gb.vat"),
                                             (_latvian_codes_without_a_date, "stdnum.lv.pvn")],
                         ids=["gb-bodies", "lv-persons"])
def test_new_forms_agree_with_python_stdnum(numbers, module):
    peer = pytest.importorskip(module)  # its EU-wide module refuses the British longer form
    disagree = [n for n in numbers() if norvalt.is_valid_vat_strict(n) != peer.is_valid(n)]
    assert disagree == []
