"""What the benchmark measures: every module function on typical inputs, the
floor each is held against, and the peers that answer the same question."""

import random
import string
from dataclasses import dataclass
from typing import Any, Callable, List, Optional, Tuple


class Args(tuple):
    """The positional arguments of one call of a function of several
    parameters (make_iban), where a row's text is otherwise its one argument."""


@dataclass(frozen=True)
class Case:
    function: str  # a name of norvalt.__all__
    label: str  # "valid", "invalid", "hit", "miss", "varied"
    text: str  # the one text, repeated; for a varied row a short description
    expect: Any  # the answer: a bool, an int, an error code, "valid", "dict" or None
    floor: str  # the floor function of bench/floor.c for the same result shape
    group: str  # which targets apply (see TARGETS)
    texts: Optional[Tuple[str, ...]] = None  # a varied row: these texts, one call each, in turn

    @property
    def inputs(self):
        return self.texts if self.texts is not None else self.text


@dataclass(frozen=True)
class Target:
    floor: float  # ns per call over the floor of the build's own convention, at most
    builds: Tuple[Tuple[str, float], ...] = ()  # (compared build, its time over ours at least)
    compiled: Optional[float] = 2.0  # each compiled peer's time over ours, at least
    python: Optional[float] = None  # the fastest pure-Python peer's time over ours, at least


TARGETS = {
    # is_valid_<kind> of an identifier kind
    "verdict": Target(1.25, (("cp38", 1.8),), 2.0, 50.0),
    # check-digit functions
    "check": Target(1.25, (("cp38", 1.8),), 2.0),
    # validate_<kind>: its dict floor builds every value per call; "before"
    # is the build this work started from
    "dict": Target(1.25, (("before", 1.25),), 2.0, 10.0),
    # get_*: pycountry may be faster, reported as it is
    "lookup": Target(1.5),
}

_PAIRS = [
    # kind, valid text, valid floor, invalid text, error of the invalid text
    ("iban", "DE89 3704 0044 0532 0130 00", "iban_dict", "DE89 3704 0044 0532 0130 01", "invalid_checksum"),
    ("iban", "DE89370400440532013000", "iban_dict", "DE89370400440532013001", "invalid_checksum"),
    ("bic", "ABCDDEFF500", "bic_dict", "ABCD1EFF", "invalid_country"),
    ("credit_card", "4000 0000 0000 0002", "credit_card_dict", "4000 0000 0000 0003", "invalid_checksum"),
    ("isbn", "978-0-306-40615-7", "isbn_dict", "978-0-306-40615-8", "invalid_checksum"),
    ("issn", "1234-5679", "issn_dict", "1234-5678", "invalid_checksum"),
    ("isin", "XS0000000017", "isin_dict", "XS0000000018", "invalid_checksum"),
    ("lei", "ABCD00EFGH1234567835", "lei_dict", "ABCD00EFGH1234567836", "invalid_checksum"),
    ("ean", "4006381333931", "ean_dict", "4006381333932", "invalid_checksum"),
    ("vat", "EL123456783", "vat_dict", "EL123456789", "invalid_structure"),
    ("email", "John.Doe@Mail.Example.TEST", "email_dict", "a..b@c.test", "invalid_structure"),
]


# The strict forms of norvalt._extra, held to the same targets; the valid
# text passes a national rule, the invalid one fails the registry's format.
_STRICT_PAIRS = [
    ("iban_strict", "FR14 2004 1010 0505 0001 3M02 606", "iban_strict_dict", "GB12 BARC 2020 1530 093A 59",
     "invalid_structure"),
]


def _cases() -> List[Case]:
    cases = []
    seen = set()
    for kind, valid, floor, invalid, error in _PAIRS + _STRICT_PAIRS:
        cases.append(Case(f"is_valid_{kind}", "valid", valid, True, "noop", "verdict"))
        cases.append(Case(f"is_valid_{kind}", "invalid", invalid, False, "noop", "verdict"))
        if kind not in seen and kind in VARIED:
            seen.add(kind)
            texts, description = VARIED[kind]()
            cases.append(Case(f"is_valid_{kind}", "varied", description, "mixed", "noop", "verdict",
                              tuple(texts)))
        cases.append(Case(f"validate_{kind}", "valid", valid, "valid", floor, "dict"))
        cases.append(Case(f"validate_{kind}", "invalid", invalid, error, "invalid_dict", "dict"))
        if kind in VARIED and (valid == _PAIRS[0][1] or kind != "iban"):
            texts, description = VARIED[kind]()
            cases.append(Case(f"validate_{kind}", "varied", description, "mixed", floor, "dict",
                              tuple(texts)))
    # a compact IBAN and a varied set of compact IBANs, which every IBAN peer takes
    texts, description = VARIED["iban compact"]()
    for function, floor, group in (("is_valid_iban", "noop", "verdict"), ("validate_iban", "iban_dict", "dict")):
        at = max(i for i, c in enumerate(cases) if c.function == function) + 1
        cases.insert(at, Case(function, "varied", description, "mixed", floor, group, tuple(texts)))
    for name, valid, invalid, expect_valid in (
        ("luhn_validate", "12345674", "12345675", True),
        ("verhoeff_validate", "2363", "2364", True),
        ("damm_validate", "5724", "5723", True),
    ):
        cases.append(Case(name, "valid", valid, expect_valid, "noop", "check"))
        cases.append(Case(name, "invalid", invalid, False, "noop", "check"))
        texts, description = VARIED[name]()
        cases.append(Case(name, "varied", description, "mixed", "noop", "check", tuple(texts)))
        if name == "luhn_validate":
            cases.append(Case("luhn_generate", "digits", "1234567", 4, "noop", "check"))
            texts, description = VARIED["luhn_generate"]()
            cases.append(Case("luhn_generate", "varied", description, "mixed", "noop", "check", tuple(texts)))
    cases += [
        Case("iban_check_digits", "digits", "DE00370400440532013000", "89", "noop", "check"),
        Case("isbn_check_digit", "isbn13", "978030640615", "7", "noop", "check"),
        Case("issn_check_digit", "digits", "1234567", "9", "noop", "check"),
        Case("ean_check_digit", "ean13", "400638133393", "1", "noop", "check"),
        Case("isin_check_digit", "digits", "US037833100", "5", "noop", "check"),
        Case("lei_check_digits", "digits", "ABCD00EFGH12345678", "35", "noop", "check"),
        Case("verhoeff_generate", "digits", "236", 3, "noop", "check"),
        Case("damm_generate", "digits", "572", 4, "noop", "check"),
        Case("isbn_to_isbn13", "valid", "0306406152", "9780306406157", "noop", "check"),
        Case("isbn_to_isbn10", "valid", "9780306406157", "0306406152", "noop", "check"),
        Case("make_iban", "valid", Args(("DE", "370400440532013000")), "DE89370400440532013000", "noop2", "check"),
    ]
    for name, hit, miss, floor in (
        ("get_country", "DE", "ZZ", "country_dict"),
        ("get_country_by_alpha3", "DEU", "ZZZ", "country_dict"),
        ("get_currency", "EUR", "XAU", "currency_dict"),
        ("get_vat_rate", "FR", "EL", "vat_rate_dict"),
    ):
        cases.append(Case(name, "hit", hit, "dict", floor, "lookup"))
        cases.append(Case(name, "miss", miss, None, "noop", "lookup"))
        if name in VARIED:
            texts, description = VARIED[name]()
            cases.append(Case(name, "varied", description, "mixed", floor, "lookup", tuple(texts)))
    return cases


# ---------------------------------------------------------------- varied inputs
#
# VARIED_SIZE texts per kind, about half valid and half invalid in a random
# order, of several shapes (countries, lengths, separators): the branch
# predictor cannot learn one text as it does when one text is repeated. Made
# from fixed seeds, so every run times the same texts.

VARIED_SIZE = 4096
_DIGITS = string.digits
_UPPER = string.ascii_uppercase
_ALNUM = _DIGITS + _UPPER


# A digit's Luhn addend when doubled, the digits of the double summed.
_LUHN_DOUBLED = {str(d): 2 * d - 9 if d > 4 else 2 * d for d in range(10)}


def _luhn_check(digits: str) -> str:
    # From the right, the digit next to the check digit is doubled.
    rev = digits[::-1]
    total = sum(map(_LUHN_DOUBLED.__getitem__, rev[0::2])) + sum(map(int, rev[1::2]))
    return str((10 - total % 10) % 10)


def _mod97(text: str) -> int:
    return int("".join(str(int(c, 36)) for c in text)) % 97


def _iban(country: str, bban: str) -> str:
    return f"{country}{98 - _mod97(bban + country + '00'):02d}{bban}"


def _grouped(text: str, size: int = 4, separator: str = " ") -> str:
    return separator.join(text[i:i + size] for i in range(0, len(text), size))


def _spoil(rng: random.Random, text: str, alphabet: str = _DIGITS) -> str:
    """The text with one character of alphabet changed (most check digits catch it)."""
    positions = [i for i, c in enumerate(text) if c in alphabet]
    i = rng.choice(positions)
    return text[:i] + rng.choice([c for c in alphabet if c != text[i]]) + text[i + 1:]


def _mix(seed: int, valid: Callable, invalid: Callable) -> List[str]:
    rng = random.Random(seed)
    return [valid(rng) if rng.random() < 0.5 else invalid(rng) for _ in range(VARIED_SIZE)]


# BBAN shapes of some countries (n digit, a capital letter, c either), of
# the lengths of the registry.
_BBANS = {"DE": "n" * 18, "GB": "aaaa" + "n" * 14, "FR": "n" * 10 + "c" * 11 + "nn", "NL": "aaaa" + "n" * 10,
          "ES": "n" * 20, "IT": "a" + "n" * 10 + "c" * 12, "BE": "n" * 12, "NO": "n" * 11, "CH": "n" * 5 + "c" * 12,
          "AT": "n" * 16, "PL": "n" * 24, "SE": "n" * 20, "PT": "n" * 21, "LC": "aaaa" + "c" * 24}


def _random_of(rng, shape):
    return "".join(rng.choice({"n": _DIGITS, "a": _UPPER, "c": _ALNUM}[k]) for k in shape)


def _valid_iban(rng):
    country = rng.choice(sorted(_BBANS))
    return _iban(country, _random_of(rng, _BBANS[country]))


def _invalid_iban(rng):
    iban = _valid_iban(rng)
    how = rng.randrange(4)
    if how == 0:
        return _spoil(rng, iban)  # a check digit or a digit of the BBAN
    if how == 1:
        return iban[:-1]  # one character short
    if how == 2:
        return iban[:6] + "_" + iban[7:]
    return "XX" + iban[2:]


def _ibans(grouped: bool):
    def make():
        texts = _mix(1, _valid_iban, _invalid_iban)
        if grouped:
            rng = random.Random(11)
            texts = [_grouped(t) if rng.random() < 0.5 else t for t in texts]
        shape = "half in groups of four" if grouped else "compact"
        return texts, f"{VARIED_SIZE} IBANs of 14 countries, {shape}, half invalid"
    return make


def _valid_bic(rng):
    bic = "".join(rng.choice(_UPPER) for _ in range(4)) + rng.choice(["DE", "FR", "GB", "NL", "US", "CH"]) \
        + "".join(rng.choice(_ALNUM) for _ in range(2))
    return bic + ("".join(rng.choice(_ALNUM) for _ in range(3)) if rng.random() < 0.5 else "")


def _invalid_bic(rng):
    bic = _valid_bic(rng)
    return [bic[:1] + "1" + bic[2:], bic[:7], bic + "X9", bic[:4] + "1E" + bic[6:]][rng.randrange(4)]


_CARD_PREFIXES = [("4", 16), ("51", 16), ("55", 16), ("2221", 16), ("34", 15), ("37", 15), ("6011", 16),
                  ("65", 16), ("3528", 16), ("36", 14), ("2200", 16), ("4", 19), ("1", 16)]


def _valid_card(rng):
    prefix, length = rng.choice(_CARD_PREFIXES)
    body = prefix + "".join(rng.choice(_DIGITS) for _ in range(length - len(prefix) - 1))
    card = body + _luhn_check(body)
    return _grouped(card) if rng.random() < 0.5 else card


def _invalid_card(rng):
    card = _valid_card(rng)
    return [_spoil(rng, card), card.replace(" ", "")[:11], card[:-1] + "x"][rng.randrange(3)]


def _isbn10(rng):
    body = "".join(rng.choice(_DIGITS) for _ in range(9))
    check = sum((10 - i) * int(c) for i, c in enumerate(body)) % 11
    return body + ("X" if (11 - check) % 11 == 10 else str((11 - check) % 11))


def _ean_check(body):
    total = sum(int(c) * (3 if i % 2 else 1) for i, c in enumerate(reversed(body), start=1))
    return str((10 - total % 10) % 10)


def _isbn13(rng):
    body = rng.choice(["978", "979"]) + "".join(rng.choice(_DIGITS) for _ in range(9))
    return body + _ean_check(body)


def _valid_isbn(rng):
    isbn = _isbn10(rng) if rng.random() < 0.5 else _isbn13(rng)
    if rng.random() < 0.5:
        isbn = "-".join([isbn[:-1][:3], isbn[:-1][3:7], isbn[:-1][7:], isbn[-1]])
    return isbn


def _invalid_isbn(rng):
    isbn = _valid_isbn(rng)
    return [_spoil(rng, isbn), "977" + isbn.replace("-", "")[3:], isbn[:-2]][rng.randrange(3)]


def _valid_issn(rng):
    body = "".join(rng.choice(_DIGITS) for _ in range(7))
    check = (11 - sum((8 - i) * int(c) for i, c in enumerate(body)) % 11) % 11
    issn = body + ("X" if check == 10 else str(check))
    return issn[:4] + "-" + issn[4:] if rng.random() < 0.7 else issn


def _invalid_issn(rng):
    issn = _valid_issn(rng)
    return [_spoil(rng, issn), issn[:-1], issn.replace("-", ".")][rng.randrange(3)]


def _valid_isin(rng):
    body = rng.choice(["US", "DE", "XS", "GB", "FR", "CH"]) + "".join(rng.choice(_ALNUM) for _ in range(9))
    return body + _luhn_check("".join(str(int(c, 36)) for c in body))


def _invalid_isin(rng):
    isin = _valid_isin(rng)
    return [isin[:-1] + str((int(isin[-1]) + 1) % 10), isin[:-2], isin[:1] + "1" + isin[2:]][rng.randrange(3)]


def _valid_lei(rng):
    body = "".join(rng.choice(_ALNUM) for _ in range(4)) + "00" + "".join(rng.choice(_ALNUM) for _ in range(12))
    return body + f"{98 - _mod97(body + '00'):02d}"


def _invalid_lei(rng):
    lei = _valid_lei(rng)
    return [_spoil(rng, lei[:-2]) + lei[-2:], lei[:-1], lei[:-1] + "_"][rng.randrange(3)]


def _valid_ean(rng):
    body = "".join(rng.choice(_DIGITS) for _ in range(12 if rng.random() < 0.7 else 7))
    return body + _ean_check(body)


def _invalid_ean(rng):
    ean = _valid_ean(rng)
    return [_spoil(rng, ean), ean[:-1], ean[:-1] + "X"][rng.randrange(3)]


# Valid VAT numbers of every country with a rule, in a few spellings.
_VATS = ["DE123456789", "EL123456783", "ATU12345675", "BE0123456749", "BG1234567892", "CY10259033P",
         "CZ12345679", "DK13585628", "EE100931558", "ESA12345674", "FI12345671", "FR39123456782",
         "GB123456750", "HR12345678903", "HU12345676", "IE1234567T", "IT12345678903", "LT123456715",
         "LU12345613", "LV40003521600", "MT12345634", "NL123456782B01", "PL1234567883", "PT123456789",
         "RO18547290", "SE123456789701", "SI12345679", "SK2022749619"]


def _valid_vat(rng):
    vat = rng.choice(_VATS)
    return [vat, vat.lower(), vat[:2] + " " + vat[2:], "-".join(_grouped(vat, 3).split())][rng.randrange(4)]


def _invalid_vat(rng):
    vat = _valid_vat(rng)
    return [_spoil(rng, vat), vat[:-1], "CH" + vat[2:], vat[:3]][rng.randrange(4)]


def _valid_email(rng):
    word = lambda n: "".join(rng.choice(string.ascii_letters + _DIGITS) for _ in range(n))  # noqa: E731
    local = ".".join(word(rng.randint(1, 8)) for _ in range(rng.randint(1, 3)))
    domain = ".".join(word(rng.randint(2, 10)).lower() for _ in range(rng.randint(1, 3)))
    return f"{local}@{domain}.{rng.choice(['com', 'org', 'net', 'de', 'fr', 'io'])}"


def _invalid_email(rng):
    email = _valid_email(rng)
    local, domain = email.split("@")
    return [local + ".." + "@" + domain, local + domain, "." + email, local + " x@" + domain,
            email + "@x.com", local + "@-" + domain][rng.randrange(6)]


def _check_digit_set(seed, lengths, valid_test):
    """Digit strings completed so that valid_test holds, or spoiled so that it fails."""
    rng = random.Random(seed)
    texts = []
    for _ in range(VARIED_SIZE):
        body = "".join(rng.choice(_DIGITS) for _ in range(rng.randint(*lengths)))
        completions = [body + d for d in _DIGITS]
        good = [t for t in completions if valid_test(t)]
        bad = [t for t in completions if not valid_test(t)]
        texts.append(rng.choice(good if good and rng.random() < 0.5 else bad or good))
    return texts


def _verhoeff_valid(text):
    import norvalt

    return norvalt.verhoeff_validate(text)


def _damm_valid(text):
    import norvalt

    return norvalt.damm_validate(text)


def _lookup_set(seed, hits, miss_length):
    rng = random.Random(seed)
    return [rng.choice(hits) if rng.random() < 0.5 else "".join(rng.choice(_UPPER) for _ in range(miss_length))
            for _ in range(VARIED_SIZE)]


def _kind_set(seed, valid, invalid, what):
    return lambda: (_mix(seed, valid, invalid), f"{VARIED_SIZE} {what}, half invalid")


VARIED = {
    "iban": _ibans(grouped=True),
    "iban compact": _ibans(grouped=False),
    "bic": _kind_set(2, _valid_bic, _invalid_bic, "BICs of 8 and 11 characters"),
    "credit_card": _kind_set(3, _valid_card, _invalid_card, "card numbers of 14 to 19 digits, half grouped"),
    "isbn": _kind_set(4, _valid_isbn, _invalid_isbn, "ISBN-10 and ISBN-13, half hyphenated"),
    "issn": _kind_set(5, _valid_issn, _invalid_issn, "ISSNs"),
    "isin": _kind_set(6, _valid_isin, _invalid_isin, "ISINs"),
    "lei": _kind_set(7, _valid_lei, _invalid_lei, "LEIs"),
    "ean": _kind_set(8, _valid_ean, _invalid_ean, "EAN-13 and EAN-8"),
    "vat": _kind_set(9, _valid_vat, _invalid_vat, "VAT numbers of 28 countries in four spellings"),
    "email": _kind_set(10, _valid_email, _invalid_email, "addresses"),
    "luhn_validate": lambda: (_check_digit_set(12, (7, 18), lambda t: _luhn_check(t[:-1]) == t[-1]),
                              f"{VARIED_SIZE} digit strings of 8 to 19 digits, half valid"),
    "luhn_generate": lambda: ([t[:-1] for t in _check_digit_set(13, (6, 18), lambda t: True)],
                              f"{VARIED_SIZE} digit strings of 6 to 18 digits"),
    "verhoeff_validate": lambda: (_check_digit_set(14, (3, 11), _verhoeff_valid),
                                  f"{VARIED_SIZE} digit strings of 4 to 12 digits, half valid"),
    "damm_validate": lambda: (_check_digit_set(15, (3, 11), _damm_valid),
                              f"{VARIED_SIZE} digit strings of 4 to 12 digits, half valid"),
    "get_currency": lambda: (_lookup_set(16, ["EUR", "USD", "JPY", "GBP", "CHF", "SEK", "XDR", "CNY"], 3),
                             f"{VARIED_SIZE} codes, half stored"),
    "get_vat_rate": lambda: (_lookup_set(17, ["FR", "DE", "IT", "ES", "CH", "NO", "GB", "PL"], 2),
                             f"{VARIED_SIZE} codes, half stored"),
}

CASES = _cases()

# The module functions in registration order.
FUNCTIONS = []
for _case in CASES:
    if _case.function not in FUNCTIONS:
        FUNCTIONS.append(_case.function)


@dataclass(frozen=True)
class Peer:
    name: str  # as shown in the table
    package: str  # distribution name, for the "not installed" note
    make: Callable[[], Callable[[str], Any]]  # imports lazily, answers the callable
    verdict: Callable[[Any], Any] = bool  # turns the peer's answer into ours, for agreement
    compiled: bool = False  # an extension module (Rust, Cython, C), held to its own target
    note: str = ""  # the work it does that ours does not, or the reverse, shown in the table
    accepts: Optional[Callable[[str], bool]] = None  # the texts it is timed on (None: all)


def _raises_to_false(function):
    def call(text):
        try:
            function(text)
        except Exception:
            return False
        return True

    return call


def _stdnum(module, how):
    def make():
        import importlib

        mod = importlib.import_module("stdnum." + module)
        if how == "is_valid":
            return mod.is_valid
        fmt = getattr(mod, "format", None)
        if fmt is None:
            return _raises_to_false(mod.validate)
        return _raises_to_false(lambda text: fmt(mod.validate(text)))

    label = f"stdnum {module}.is_valid" if how == "is_valid" else f"stdnum {module}.validate+format"
    return Peer(label, "python-stdnum", make)


def _stdnum_card(how):
    # stdnum has the Luhn test but no card module: compact as our validator
    # does, test the length and the digits, then the Luhn test.
    def make():
        from stdnum import luhn
        from stdnum.util import clean

        def card(text):
            digits = clean(text, " \t-.")
            if not 12 <= len(digits) <= 19:
                return False
            return luhn.is_valid(digits) if how == "is_valid" else _raises_to_false(luhn.validate)(digits)

        return card

    return Peer("stdnum clean+luhn", "python-stdnum", make)


def _schwifty(cls, how):
    def make():
        import schwifty

        kind = getattr(schwifty, cls)
        if how == "is_valid":
            return _raises_to_false(kind)
        return _raises_to_false(lambda text: kind(text).formatted)

    return Peer(f"schwifty {cls}" + ("" if how == "is_valid" else "+formatted"), "schwifty", make)


def _schwifty_bban():
    # The IBAN with its BBAN's format and national check digits validated too.
    def make():
        import warnings

        import schwifty

        warnings.simplefilter("ignore")  # it warns of each country whose rule it lacks
        return _raises_to_false(lambda text: schwifty.IBAN(text, validate_bban=True))

    return Peer("schwifty IBAN(validate_bban)", "schwifty", make)


def _email_validator():
    def make():
        from email_validator import validate_email

        # test_environment admits the reserved .test domains of our inputs;
        # it implies check_deliverability=False (syntax only, no DNS).
        return _raises_to_false(
            lambda text: validate_email(text, check_deliverability=False, test_environment=True).normalized
        )

    return Peer("email-validator (syntax)", "email-validator", make)


def _validators(name):
    def make():
        import validators

        return getattr(validators, name)

    return Peer(f"validators.{name}", "validators", make)


def _pycountry_currency():
    def make():
        import pycountry

        currencies = pycountry.currencies
        return lambda text: currencies.get(alpha_3=text)

    return Peer("pycountry currencies.get", "pycountry", make, verdict=lambda answer: answer is not None)


def _stdnum_plain(module, attribute, verdict=bool):
    def make():
        import importlib

        return getattr(importlib.import_module("stdnum." + module), attribute)

    return Peer(f"stdnum {module}.{attribute}", "python-stdnum", make, verdict=verdict)


def _iban_validation(function):
    def make():
        import iban_validation_py

        return getattr(iban_validation_py, function)

    print_form = function == "validate_print_iban"
    return Peer(f"iban-validation-py {function}", "iban-validation-py", make, compiled=True,
                note="also checks the BBAN's format for the country" + ("" if print_form else "; compact text only"),
                accepts=None if print_form else (lambda text: " " not in text))


def _iban_validation_object():
    def make():
        from iban_validation_py import IbanValidation

        def validate(text):
            found = IbanValidation(text)
            return (found.stored_iban, found.iban_bank_id, found.iban_branch_id)

        return validate

    return Peer("iban-validation-py IbanValidation", "iban-validation-py", make,
                verdict=lambda answer: answer[0] is not None, compiled=True,
                note="an object and its three attributes read (IBAN, bank and branch ids); checks the BBAN's "
                     "format; no display form; compact text only",
                accepts=lambda text: " " not in text)


def _cyluhn(function, verdict=bool):
    def make():
        import cyluhn

        return getattr(cyluhn, function)

    return Peer(f"cyluhn.{function}", "cyluhn", make, verdict=verdict, compiled=True)


def _fast_luhn(function, verdict=bool):
    def make():
        import fast_luhn

        return getattr(fast_luhn, function)

    return Peer(f"fast_luhn.{function}", "fast-luhn", make, verdict=verdict, compiled=True)


def _emval():
    def make():
        from emval import EmailValidator

        # No DNS; the .test domains of the single inputs are special-use, allowed here.
        validator = EmailValidator(deliverable_address=False, allowed_special_domains=["test"])
        return _raises_to_false(validator.validate_email)

    return Peer("emval", "emval", make, compiled=True,
                note="does more: Unicode and IDNA normalisation, special-use domains, a ValidatedEmail object; "
                     "a Python try/except turns its exception into False")


PEERS = {
    "is_valid_iban": [_iban_validation("validate_iban"), _iban_validation("validate_print_iban"),
                      _stdnum("iban", "is_valid"), _schwifty("IBAN", "is_valid"), _validators("iban")],
    "validate_iban": [_iban_validation_object(), _stdnum("iban", "validate"), _schwifty("IBAN", "validate")],
    "is_valid_iban_strict": [_stdnum("iban", "is_valid"), _schwifty_bban()],
    "is_valid_bic": [_stdnum("bic", "is_valid"), _schwifty("BIC", "is_valid")],
    "validate_bic": [_stdnum("bic", "validate"), _schwifty("BIC", "validate")],
    "is_valid_credit_card": [_stdnum_card("is_valid")],
    "validate_credit_card": [_stdnum_card("validate")],
    "is_valid_isbn": [_stdnum("isbn", "is_valid")],
    "validate_isbn": [_stdnum("isbn", "validate")],
    "is_valid_issn": [_stdnum("issn", "is_valid")],
    "validate_issn": [_stdnum("issn", "validate")],
    "is_valid_isin": [_stdnum("isin", "is_valid")],
    "validate_isin": [_stdnum("isin", "validate")],
    "is_valid_lei": [_stdnum("lei", "is_valid")],
    "validate_lei": [_stdnum("lei", "validate")],
    "is_valid_ean": [_stdnum("ean", "is_valid")],
    "validate_ean": [_stdnum("ean", "validate")],
    "is_valid_vat": [_stdnum("eu.vat", "is_valid")],
    "validate_vat": [_stdnum("eu.vat", "validate")],
    "is_valid_email": [_emval(), _email_validator(), _validators("email")],
    "validate_email": [_emval(), _email_validator()],
    "luhn_validate": [_cyluhn("verify"), _fast_luhn("validate"), _stdnum_plain("luhn", "is_valid")],
    "luhn_generate": [_cyluhn("get_check_digit", verdict=int), _fast_luhn("digit", verdict=int),
                      _stdnum_plain("luhn", "calc_check_digit", verdict=int)],
    "verhoeff_validate": [_stdnum_plain("verhoeff", "is_valid")],
    "damm_validate": [_stdnum_plain("damm", "is_valid")],
    "get_currency": [_pycountry_currency()],
    "iban_check_digits": [_stdnum_plain("iban", "calc_check_digits", verdict=str)],
    "isbn_check_digit": [_stdnum_plain("ean", "calc_check_digit", verdict=str)],  # ISBN-13 is an EAN-13
    "issn_check_digit": [_stdnum_plain("issn", "calc_check_digit", verdict=str)],
    "ean_check_digit": [_stdnum_plain("ean", "calc_check_digit", verdict=str)],
    "isin_check_digit": [_stdnum_plain("isin", "calc_check_digit", verdict=str)],
    "lei_check_digits": [_stdnum_plain("iso7064.mod_97_10", "calc_check_digits", verdict=str)],
    "verhoeff_generate": [_stdnum_plain("verhoeff", "calc_check_digit", verdict=int)],
    "damm_generate": [_stdnum_plain("damm", "calc_check_digit", verdict=int)],
    "isbn_to_isbn13": [_stdnum_plain("isbn", "to_isbn13", verdict=str)],
    "isbn_to_isbn10": [_stdnum_plain("isbn", "to_isbn10", verdict=str)],
}


# Scaling: one valid IBAN padded to the length with separators that the
# compaction drops (so every byte is read), and the same padded with a
# non-ASCII letter (so the UTF-8 copy has to transcode; the compaction then
# stops at its 255th byte).
SCALING_LENGTHS = [30, 1_000, 100_000, 10_000_000]
_IBAN = "DE89 3704 0044 0532 0130 00"


def scaling_inputs(length: int) -> List[Tuple[str, str]]:
    pad = length - len(_IBAN)
    return [
        ("ascii, separators", _IBAN[:4] + " " * pad + _IBAN[4:]),
        ("non-ASCII", _IBAN + "é" * pad),
    ]


SCALING_FUNCTIONS = ["is_valid_iban", "validate_iban"]


# ---------------------------------------------------------------- columns
#
# The bulk rows: one column of a million values per kind, made here from a
# fixed seed. IBANs in their compact form (the form the peers read), nine in
# ten valid, from countries of several lengths and BBAN shapes; e-mail
# addresses of varied lengths, nine in ten valid.

BULK_SIZE = 1_000_000
BULK_THREADS = 8
# The thread counts of the Arrow rows of both bulk functions.
BULK_THREAD_COUNTS = (1, 2, 4, 8, 15)

# (country, BBAN shape): n digit, a upper-case letter, c either.
_BBAN_SHAPES = [
    ("DE", "n" * 18), ("FR", "n" * 10 + "c" * 11 + "nn"), ("GB", "aaaa" + "n" * 14),
    ("NL", "aaaa" + "n" * 10), ("ES", "n" * 20), ("IT", "a" + "n" * 10 + "c" * 12),
    ("BE", "n" * 12), ("PL", "n" * 24), ("NO", "n" * 11), ("MT", "aaaa" + "n" * 5 + "c" * 18),
]
_DIGITS = "0123456789"
_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def bulk_ibans(n=BULK_SIZE, seed=97):
    import random

    rng = random.Random(seed)
    out = []
    for _ in range(n):
        country, shape = rng.choice(_BBAN_SHAPES)
        bban = "".join(rng.choice(_DIGITS if s == "n" else _LETTERS if s == "a" else _DIGITS + _LETTERS)
                       for s in shape)
        check = 98 - _mod97(bban + country + "00")
        iban = f"{country}{check:02d}{bban}"
        if rng.random() < 0.1:  # one digit of the BBAN changed: the check digits catch it
            i = rng.randrange(4, len(iban))
            iban = iban[:i] + ("1" if iban[i] == "0" else "0") + iban[i + 1:]
        out.append(iban)
    return out


def bulk_emails(n=BULK_SIZE, seed=64):
    import random

    rng = random.Random(seed)
    local_chars = "abcdefghijklmnopqrstuvwxyz0123456789"
    words = ["mail", "example", "post", "corp", "news", "shop", "data", "mx", "eu", "cloud"]
    tlds = ["test", "example", "invalid", "org", "com", "de", "fr"]
    out = []
    for _ in range(n):
        local = "".join(rng.choice(local_chars) for _ in range(rng.randint(3, 20)))
        if rng.random() < 0.3:
            local += "." + "".join(rng.choice(local_chars) for _ in range(rng.randint(2, 8)))
        domain = ".".join(rng.choice(words) for _ in range(rng.randint(1, 3))) + "." + rng.choice(tlds)
        address = f"{local}@{domain}"
        if rng.random() < 0.1:
            address = rng.choice([address.replace("@", ""), address.replace(".", "..", 1), " " + address,
                                  address.replace("@", "@@")])
        out.append(address)
    return out


def _digits(rng, n):
    return "".join(rng.choices(_DIGITS, k=n))


# Letters to their two-digit values (A = 10 ... Z = 35), as the ISIN and LEI checks read them.
_EXPANSION = str.maketrans({c: str(int(c, 36)) for c in _UPPER})


def _sometimes_grouped(rng, text, share, sizes=(4,)):
    """The text, or with probability share its groups of sizes (the last
    size repeated) joined by a space or, one time in four, a hyphen."""
    if rng.random() >= share:
        return text
    groups, i, k = [], 0, 0
    while i < len(text):
        size = sizes[min(k, len(sizes) - 1)]
        groups.append(text[i:i + size])
        i, k = i + size, k + 1
    return ("-" if rng.random() < 0.25 else " ").join(groups)


# Card numbers by brand share: (prefix ranges, lengths, share). Visa and
# Mastercard most, then Amex, Discover, the rest a few each.
_BULK_CARDS = [
    (("4",), (16,), 48), (("4",), (13, 19), 2), (("51", "52", "53", "54", "55"), (16,), 20),
    (("2221", "2300", "2720"), (16,), 6), (("34", "37"), (15,), 8), (("6011", "65", "644"), (16,), 5),
    (("5018", "6304", "6759"), (12, 16, 19), 2), (("3528", "3566", "3589"), (16,), 3), (("62",), (16, 19), 3),
    (("36", "38"), (14,), 1), (("2200", "2204"), (16,), 1), (("9792",), (16,), 1),
]


def bulk_cards(n=BULK_SIZE, seed=16):
    """Card numbers of the usual brands and lengths, nine in ten valid,
    compact mostly, one in five grouped as printed on the card."""
    rng = random.Random(seed)
    weights = [w for _, _, w in _BULK_CARDS]
    out = []
    for prefixes, lengths, _ in rng.choices(_BULK_CARDS, weights, k=n):
        prefix, length = rng.choice(prefixes), rng.choice(lengths)
        body = prefix + _digits(rng, length - len(prefix) - 1)
        card = body + _luhn_check(body)
        if rng.random() < 0.1:
            how = rng.randrange(10)
            if how < 7:
                card = _spoil(rng, card)  # the Luhn check finds any one digit changed
            elif how < 9:
                card = card[:-rng.randint(4, 6)]  # cut short: too few digits
            else:
                card = card[:-1] + "X"
        sizes = (4, 6, 5) if length == 15 else (4,)
        out.append(_sometimes_grouped(rng, card, 0.2, sizes))
    return out


def _vat_pt(rng):
    body = rng.choice("125689") + _digits(rng, 7)
    r = sum(w * int(c) for w, c in zip(range(9, 1, -1), body)) % 11
    return body + str(0 if r < 2 else 11 - r)


def _vat_pl(rng):
    while True:
        body = _digits(rng, 9)
        r = sum(w * int(c) for w, c in zip((6, 5, 7, 2, 3, 4, 5, 6, 7), body)) % 11
        if r != 10:
            return body + str(r)


def _vat_el(rng):
    body = _digits(rng, 8)
    return body + str(sum(w * int(c) for w, c in zip((256, 128, 64, 32, 16, 8, 4, 2), body)) % 11 % 10)


def _vat_fi(rng):
    while True:
        body = _digits(rng, 7)
        r = sum(w * int(c) for w, c in zip((7, 9, 10, 5, 8, 4, 2), body)) % 11
        if r != 1:
            return body + str(0 if r == 0 else 11 - r)


def _vat_be(rng):
    body = rng.choice("01") + _digits(rng, 7)
    return body + f"{97 - int(body) % 97:02d}"


def _vat_fr(rng):
    siren = _digits(rng, 8)
    siren += _luhn_check(siren)
    return f"{(12 + 3 * (int(siren) % 97)) % 97:02d}{siren}"


def _vat_it(rng):
    body = _digits(rng, 7) + f"{rng.randint(1, 100):03d}"
    return body + _luhn_check(body)


# The national part of a VAT number of each EU country, by its prefix (the
# rule of validate_vat: its shape and, where one is published, its check).
_BULK_VATS = {
    "AT": lambda rng: "U" + _digits(rng, 8),
    "BE": _vat_be,
    "BG": lambda rng: _digits(rng, rng.choice((9, 10))),
    "CY": lambda rng: rng.choice("013459") + _digits(rng, 7) + rng.choice(_UPPER),
    "CZ": lambda rng: _digits(rng, rng.choice((8, 9, 10))),
    "DE": lambda rng: rng.choice("123456789") + _digits(rng, 8),
    "DK": lambda rng: rng.choice("123456789") + _digits(rng, 7),
    "EE": lambda rng: "10" + _digits(rng, 7),
    "EL": _vat_el,
    "ES": lambda rng: rng.choice("ABCDEFGHJNPQRSUVW" + _DIGITS) + _digits(rng, 7) + rng.choice(_DIGITS + "ABCDEFGHIJ"),
    "FI": _vat_fi,
    "FR": _vat_fr,
    "HR": lambda rng: _digits(rng, 11),
    "HU": lambda rng: _digits(rng, 8),
    "IE": lambda rng: _digits(rng, 7) + rng.choice(_UPPER) + ("W" if rng.random() < 0.2 else ""),
    "IT": _vat_it,
    "LT": lambda rng: _digits(rng, 7) + "1" + _digits(rng, 1) if rng.random() < 0.8 else _digits(rng, 12),
    "LU": lambda rng: _digits(rng, 8),
    "LV": lambda rng: rng.choice("4569") + _digits(rng, 10),
    "MT": lambda rng: rng.choice("123456789") + _digits(rng, 7),
    "NL": lambda rng: _digits(rng, 9) + "B" + f"{rng.randint(1, 12):02d}",
    "PL": _vat_pl,
    "PT": _vat_pt,
    "RO": lambda rng: rng.choice("123456789") + _digits(rng, rng.randint(1, 9)),
    "SE": lambda rng: _digits(rng, 10) + "01",
    "SI": lambda rng: rng.choice("123456789") + _digits(rng, 7),
    "SK": lambda rng: _digits(rng, 10),
}


def bulk_vats(n=BULK_SIZE, seed=27):
    """VAT numbers of every EU country in equal shares, nine in ten valid,
    compact mostly; some with a space after the prefix, in groups of three
    or in lower case."""
    rng = random.Random(seed)
    prefixes = sorted(_BULK_VATS)
    out = []
    for _ in range(n):
        prefix = rng.choice(prefixes)
        vat = prefix + _BULK_VATS[prefix](rng)
        if rng.random() < 0.1:
            how = rng.randrange(4)
            if how == 0:
                vat = vat[:-1]  # a character short
            elif how == 1:
                vat = vat + "9"  # one too many
            elif how == 2:
                vat = rng.choice(["CH", "NO", "XX", "US"]) + vat[2:]  # no rule for the prefix
            else:
                vat = vat[:2] + "_" + vat[3:]
        spelling = rng.random()
        if spelling < 0.08:
            vat = vat[:2] + " " + vat[2:]
        elif spelling < 0.13:
            vat = " ".join(vat[i:i + 3] for i in range(0, len(vat), 3))
        elif spelling < 0.15:
            vat = vat.lower()
        out.append(vat)
    return out


# The NSIN shapes of some issuing countries (n digit, c letter or digit) and their shares.
_BULK_ISINS = [("US", "nnnnnccnn", 35), ("DE", "ccccccccc", 12), ("XS", "nnnnnnnnn", 12), ("GB", "00nnnnnnn", 8),
               ("FR", "00nnnnnnn", 6), ("CH", "00nnnnnnn", 5), ("JP", "nnnnnnnnn", 5), ("CA", "nnnnnccnn", 5),
               ("LU", "nnnnnnnnn", 4), ("IE", "00Bnnnnnn", 4), ("NL", "00nnnnnnn", 4)]


def bulk_isins(n=BULK_SIZE, seed=12):
    """ISINs of the larger markets, nine in ten valid, compact mostly, one in
    twenty grouped (country, NSIN, check digit)."""
    rng = random.Random(seed)
    weights = [w for _, _, w in _BULK_ISINS]
    out = []
    for country, shape, _ in rng.choices(_BULK_ISINS, weights, k=n):
        nsin = "".join(rng.choice(_DIGITS) if s == "n" else rng.choice(_ALNUM) if s == "c" else s for s in shape)
        body = country + nsin
        isin = body + _luhn_check(body.translate(_EXPANSION))
        if rng.random() < 0.1:
            how = rng.randrange(4)
            if how < 2:
                isin = isin[:-1] + str((int(isin[-1]) + rng.randint(1, 9)) % 10)  # a wrong check digit
            elif how == 2:
                isin = isin[:-1]
            else:
                isin = isin[:5] + "*" + isin[6:]
        if rng.random() < 0.05:
            isin = f"{isin[:2]} {isin[2:11]} {isin[11:]}".strip()
        out.append(isin)
    return out


# Prefixes of some of the largest LEI issuers.
_LOU_PREFIXES = ["5493", "2138", "9695", "3157", "8156", "5299", "7245", "2594", "6354", "7LTW", "635400", "0292"]


def bulk_leis(n=BULK_SIZE, seed=20):
    """LEIs of the larger issuers, nine in ten valid, compact mostly, one in
    ten grouped in fours."""
    rng = random.Random(seed)
    out = []
    for _ in range(n):
        prefix = rng.choice(_LOU_PREFIXES)
        body = (prefix + "00")[:6] + "".join(rng.choices(_ALNUM, k=12))
        lei = body + f"{98 - int((body + '00').translate(_EXPANSION)) % 97:02d}"
        if rng.random() < 0.1:
            how = rng.randrange(4)
            if how < 2:
                lei = _spoil(rng, lei[:-2], _ALNUM) + lei[-2:]
            elif how == 2:
                lei = lei[:-1]
            else:
                lei = lei[:-1] + "_"
        out.append(_sometimes_grouped(rng, lei, 0.1))
    return out


# The bulk rows' columns, one generator per kind.
BULK_COLUMNS = [("iban", bulk_ibans), ("email", bulk_emails), ("credit_card", bulk_cards), ("vat", bulk_vats),
                ("isin", bulk_isins), ("lei", bulk_leis)]


# The IBAN shape as a regular expression: what pyarrow.compute can test on
# its own. It checks less: no country's length, no check digits.
IBAN_SHAPE = r"^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"

# (what is compared, at most / at least): figures of one run, judged against
BULK_TARGETS = {
    "arrow_vs_native": 1.25,  # Arrow input, 1 thread, over the core's own loop: at most
    "threads_speedup": 5.0,  # 8 threads over 1, where 8 cores are free: at least
    "list_vs_map": 1.5,  # list(map(is_valid_<kind>, xs)) over the list input: at least
    "vs_polars_plugin": 2.0,  # iban-validation-polars over ours, same thread count: at least
}
