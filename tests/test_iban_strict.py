"""Strict IBANs: the lenient tests, then the registry's BBAN format, check
digits as issued (02 to 98) and the national check digits inside the BBAN.

The national rules are written here a second time, from their published
descriptions, as generators: each completes a BBAN by writing its check
digits. The validator's verdicts are held against them."""

import ast
import doctest
import random
import re
import string
from pathlib import Path

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated
from iban_examples import REGISTRY_EXAMPLES, REGISTRY_FORMATS, with_check_digits

DIGITS = string.digits
LETTERS = string.ascii_uppercase


def classes(registry_format):
    """'4!a6!n' -> 'aaaannnnnn': one class per BBAN position."""
    return "".join(kind * int(count) for count, kind in re.findall(r"(\d+)!([nac])", registry_format))


CLASSES = {country: classes(f) for country, f in REGISTRY_FORMATS.items()}


# ------------------------------------------------------------ the national rules


def _weighted(digits, weights):
    return sum(int(d) * w for d, w in zip(digits, weights))


def _iso_number(text):
    """ISO 7064's reading of letters and digits as one number (A = 10 ... Z = 35)."""
    return int("".join(str(int(c, 36)) for c in text))


def mod97_10(bban):
    body = bban[:-2]
    return body + f"{98 - _iso_number(body) * 100 % 97:02d}"


def rib_key(bban):
    body = bban[:-2]
    return body + f"{97 - int(body) * 100 % 97:02d}"


# The French RIB reads a letter as a digit: A-I and J-R as 1-9, S-Z as 2-9.
FRENCH = {c: str("ABCDEFGHI".find(c) + 1 if c in "ABCDEFGHI" else "JKLMNOPQR".find(c) + 1
                 if c in "JKLMNOPQR" else "STUVWXYZ".find(c) + 2) for c in LETTERS}


def france(bban):
    body = bban[:-2]
    number = int("".join(FRENCH.get(c, c) for c in body))
    return body + f"{97 - number * 100 % 97:02d}"


def belgium(bban):
    return bban[:10] + f"{int(bban[:10]) % 97 or 97:02d}"


def _mod10_digit(digits, weights):
    return str(-_weighted(digits, weights) % 10)


def albania(bban):
    return bban[:7] + _mod10_digit(bban[:7], [9, 7, 3, 1, 9, 7, 3]) + bban[8:]


def poland(bban):
    return bban[:7] + _mod10_digit(bban[:7], [3, 9, 7, 1, 3, 9, 7]) + bban[8:]


def hungary(bban):
    weights = [9, 7, 3, 1] * 4
    first = bban[:7] + _mod10_digit(bban[:7], weights)
    account = bban[8:23] + _mod10_digit(bban[8:23], weights)
    return first + account


def _mod11_digit(digits, weights):
    """The digit that makes the weighted sum (itself weighted 1) a multiple of 11; None for 10."""
    d = -_weighted(digits, weights) % 11
    return None if d == 10 else str(d)


def czech_slovak(bban):
    prefix = _mod11_digit(bban[4:9], [10, 5, 8, 4, 2])
    account = _mod11_digit(bban[10:19], [6, 3, 7, 9, 10, 5, 8, 4, 2])
    if prefix is None or account is None:
        return None
    return bban[:9] + prefix + bban[10:19] + account


def norway(bban):
    d = _mod11_digit(bban[:10], [5, 4, 3, 2, 7, 6, 5, 4, 3, 2])
    return None if d is None else bban[:10] + d


def iceland(bban):
    # The holder's identity number closes the BBAN; its ninth digit checks the eight before.
    d = _mod11_digit(bban[12:20], [3, 2, 7, 6, 5, 4, 3, 2])
    return None if d is None else bban[:20] + d + bban[21]


def estonia(bban):
    body = bban[2:15]
    total = sum(int(d) * (7, 3, 1)[i % 3] for i, d in enumerate(reversed(body)))
    return bban[:15] + str(-total % 10)


def _spanish_digit(ten):
    d = 11 - _weighted(ten, [1, 2, 4, 8, 5, 10, 9, 7, 3, 6]) % 11
    return str({11: 0, 10: 1}.get(d, d))


def spain(bban):
    return bban[:8] + _spanish_digit("00" + bban[:8]) + _spanish_digit(bban[10:]) + bban[10:]


def finland(bban):
    total = 0
    for i, d in enumerate(reversed(bban[:13])):
        doubled = int(d) * (2 if i % 2 == 0 else 1)
        total += doubled - 9 if doubled > 9 else doubled
    return bban[:13] + str(-total % 10)


def _mod11_10_digit(digits):
    product = 10
    for d in digits:
        product = ((product + int(d)) % 10 or 10) * 2 % 11
    return str((11 - product) % 10)


def croatia(bban):
    return bban[:6] + _mod11_10_digit(bban[:6]) + bban[7:16] + _mod11_10_digit(bban[7:16])


# The CIN: odd places (the first, third, ...) add by this table, even places
# their rank; a digit counts as the letter of its rank.
CIN_ODD = [1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23]


def italy(bban):
    body = bban[1:]
    rank = [int(c) if c in DIGITS else ord(c) - ord("A") for c in body]
    total = sum(CIN_ODD[r] if i % 2 == 0 else r for i, r in enumerate(rank))
    return LETTERS[total % 26] + body


ALL = None  # every position of the BBAN

# country: (the rule, the BBAN positions its check digits protect)
NATIONAL = {
    "AL": (albania, range(0, 8)), "BA": (mod97_10, ALL), "BE": (belgium, ALL),
    "CZ": (czech_slovak, range(4, 20)), "EE": (estonia, range(2, 16)), "ES": (spain, ALL),
    "FI": (finland, ALL), "FR": (france, ALL), "HR": (croatia, ALL), "HU": (hungary, ALL),
    "IS": (iceland, range(12, 21)), "IT": (italy, ALL), "MC": (france, ALL), "ME": (mod97_10, ALL),
    "MK": (mod97_10, ALL), "MR": (rib_key, ALL), "NO": (norway, ALL), "PL": (poland, range(0, 8)),
    "PT": (mod97_10, ALL), "RS": (mod97_10, ALL), "SI": (mod97_10, ALL), "SK": (czech_slovak, range(4, 20)),
    "SM": (italy, ALL), "TL": (mod97_10, ALL), "TN": (rib_key, ALL), "XK": (mod97_10, ALL),
}

# Spain maps a check value of 10 to 1 and of 11 to 0, so a change that moves
# a check digit between 1 and 10 goes unseen; every other rule here sees
# every one-digit change in the positions it protects.
FOLDED = {"ES"}


def rule_holds(country, bban):
    """The national verdict of the generators: the BBAN carries the check digits its rule writes."""
    rule = NATIONAL[country][0]
    return rule(bban) == bban


def random_bban(country, rng):
    pick = {"n": DIGITS, "a": LETTERS, "c": DIGITS * 3 + LETTERS}
    return "".join(rng.choice(pick[k]) for k in CLASSES[country])


def generate(country, rng):
    """A valid IBAN of the country: a BBAN of its format, its national check digits, its IBAN check digits."""
    while True:
        bban = random_bban(country, rng)
        if country in NATIONAL:
            bban = NATIONAL[country][0](bban)
        if bban is not None:
            return with_check_digits(country, bban)


def strict_error(iban):
    return norvalt.validate_iban_strict(iban)["error"]


# ------------------------------------------------------------ the registry's examples


def test_the_generators_reproduce_the_examples():
    examples = {e[:2]: e for e in REGISTRY_EXAMPLES}
    for country in NATIONAL:
        assert rule_holds(country, examples[country][4:]), country
    assert set(REGISTRY_FORMATS) == set(examples)
    for country, example in examples.items():
        assert len(CLASSES[country]) == len(example) - 4, country


@pytest.mark.parametrize("example", REGISTRY_EXAMPLES)
def test_every_registry_example_passes(example):
    result = validated("iban", example, strict=True)
    lenient = norvalt.validate_iban(example)
    assert result == {**lenient, "bank_code": result["bank_code"], "branch_code": result["branch_code"]}
    assert list(result) == [*lenient, "bank_code", "branch_code"]
    # valid at exactly the registry's length
    assert (result["compact"], result["country"], result["bban_length"]) == (example, example[:2], len(example) - 4)
    bban = example[4:]
    assert result["bank_code"] and result["bank_code"] in bban
    assert result["branch_code"] is None or result["branch_code"] in bban


@pytest.mark.parametrize(
    "text, bank_code, branch_code",
    [
        ("DE89 3704 0044 0532 0130 00", "37040044", None),
        ("gb29 nwbk 6016 1331 9268 19", "NWBK", "601613"),
        ("IT60X0542811101000000123456", "05428", "11101"),  # after the CIN letter
        ("SM86U0322509800000000270100", "03225", "09800"),
        ("RU0304452522540817810538091310419", "044525225", "40817"),  # the longest bank code
        ("MU17BOMM0101101030300200000MUR", "BOMM01", "01"),
        ("ES9121000418450200051332", "2100", "0418"),
        ("IS140159260076545510730339", "01", "59"),
        ("TN5910006035183598478831", "10", "006"),
        ("HU42117730161111101800000000", "117", "7301"),
        ("NO9386011117947", "8601", None),
        ("FR1420041010050500013M02606", "20041", None),
    ],
)
def test_bank_and_branch_codes(text, bank_code, branch_code):
    result = norvalt.validate_iban_strict(text)
    assert (result["bank_code"], result["branch_code"]) == (bank_code, branch_code)


# ------------------------------------------------------------ what strict refuses


@pytest.mark.parametrize(
    "text, error",
    [
        ("GB00HLFX11016111455365", "invalid_checksum"),  # check digits 00: never issued
        ("GB12BARC20201530093A59", "invalid_structure"),  # a letter in the UK account
        (with_check_digits("GB", "NW1K60161331926819"), "invalid_structure"),  # a digit in the bank code
        (with_check_digits("IT", "10542811101000000123456"), "invalid_structure"),  # a digit for the CIN
        (with_check_digits("MU", "BOMM0101101030300200000M1R"), "invalid_structure"),  # the currency letters
        (with_check_digits("BR", "003603050000100097954931C"), "invalid_structure"),  # the account type letter
        (with_check_digits("NL", "ABNA041716430A"), "invalid_structure"),
        (with_check_digits("BE", "539007547035"), "invalid_checksum"),
        (with_check_digits("FR", "20041010050500013M02607"), "invalid_checksum"),
        (with_check_digits("IT", "Y0542811101000000123456"), "invalid_checksum"),
        (with_check_digits("NO", "86011117948"), "invalid_checksum"),
        (with_check_digits("ES", "21000418460200051332"), "invalid_checksum"),
        (with_check_digits("PL", "109010150000071219812874"), "invalid_checksum"),
    ],
)
def test_refused_where_the_lenient_form_accepts(text, error):
    assert norvalt.is_valid_iban(text) is True
    assert_invalid(validated("iban", text, strict=True), error, "iban")


@pytest.mark.parametrize(
    "text",
    ["DE43", "XX43123456789012345678", "DEX3123456789012345678", "1E43123456789012345678",
     "DE43123456789012345/78", "DE43123456789012345679"],
)
def test_lenient_failures_answer_the_same(text):
    assert norvalt.validate_iban_strict(text) == norvalt.validate_iban(text)


@settings(max_examples=examples(500), deadline=None)
@given(text=st.one_of(
    st.text(max_size=40),
    st.text(alphabet="0123456789 -ABCDEFGHIJKLMNOPQRSTUVWXYZab", max_size=40),
    st.sampled_from(REGISTRY_EXAMPLES).flatmap(
        lambda e: st.integers(0, len(e) - 1).map(lambda i: e[:i] + "A" + e[i + 1:]))))
def test_strict_never_accepts_what_lenient_refuses(text):
    strict, lenient = validated("iban", text, strict=True), norvalt.validate_iban(text)
    if not lenient["is_valid"]:
        assert strict == lenient
    if strict["is_valid"]:
        assert {k: v for k, v in strict.items() if k not in ("bank_code", "branch_code")} == lenient


@pytest.mark.parametrize("country", sorted(REGISTRY_FORMATS))
def test_check_digits_00_01_and_99_are_refused(country):
    # 00, 01 and 99 pass MOD 97-10 where 97, 98 and 02 are the issued digits.
    # (Where the national rule fixes the BBAN's residue, as MOD 97-10 inside
    # the BBAN does, the IBAN's check digits are one constant: there the
    # BBANs are drawn without their national check digits.)
    rng = random.Random(country)
    wanted = {"97": "00", "98": "01", "02": "99"}
    for attempt in range(100_000):
        if not wanted:
            break
        iban = generate(country, rng) if attempt < 2000 else with_check_digits(country, random_bban(country, rng))
        if iban[2:4] in wanted:
            unissued = iban[:2] + wanted.pop(iban[2:4]) + iban[4:]
            assert norvalt.is_valid_iban(unissued) is True
            assert strict_error(unissued) == "invalid_checksum", unissued
    assert not wanted


# ------------------------------------------------------------ the format, country by country


@pytest.mark.parametrize("country", sorted(REGISTRY_FORMATS))
def test_generated_ibans_pass(country):
    rng = random.Random(country)
    for _ in range(30):
        iban = generate(country, rng)
        assert strict_error(iban) is None, iban


@pytest.mark.parametrize("country", sorted(REGISTRY_FORMATS))
def test_every_position_holds_its_class(country):
    rng = random.Random(country)
    iban = generate(country, rng)
    bban = iban[4:]
    for position, kind in enumerate(CLASSES[country]):
        for replacement in ("7", "Q"):
            changed = bban[:position] + replacement + bban[position + 1:]
            error = strict_error(with_check_digits(country, changed))
            if (kind, replacement) in (("n", "Q"), ("a", "7")):
                assert error == "invalid_structure", (changed, position)
            else:
                assert error in (None, "invalid_checksum"), (changed, position)


# ------------------------------------------------------------ the national rules


@pytest.mark.parametrize("country", sorted(NATIONAL))
def test_random_bbans_answer_as_the_rule(country):
    rng = random.Random(country)
    verdicts = set()
    for _ in range(400):
        bban = random_bban(country, rng)
        holds = rule_holds(country, bban)
        verdicts.add(holds)
        iban = with_check_digits(country, bban)
        assert strict_error(iban) == (None if holds else "invalid_checksum"), iban
    assert verdicts == {True, False}


def _one_digit_changes(bban):
    for position, c in enumerate(bban):
        if c in DIGITS:
            for d in DIGITS:
                if d != c:
                    yield position, bban[:position] + d + bban[position + 1:]


def _transpositions(bban):
    for position in range(len(bban) - 1):
        a, b = bban[position], bban[position + 1]
        if a != b and a in DIGITS and b in DIGITS:
            yield position, bban[:position] + b + a + bban[position + 2:]


@pytest.mark.parametrize("country", sorted(NATIONAL))
def test_one_digit_changes_fail_at_the_predicted_rate(country):
    # An account number mistyped and then turned into an IBAN: the IBAN
    # check digits fit, and only the national check can see the change.
    covered = NATIONAL[country][1]
    rng = random.Random(country)
    changes = refused = predicted = 0
    for _ in range(20):
        bban = generate(country, rng)[4:]
        for position, changed in _one_digit_changes(bban):
            ok = strict_error(with_check_digits(country, changed)) is None
            assert ok == rule_holds(country, changed), changed
            protected = covered is ALL or position in covered
            if country not in FOLDED:
                assert ok is not protected, (changed, position)
            changes += 1
            refused += not ok
            predicted += protected
    if country in FOLDED:
        assert predicted == changes and refused >= 0.95 * changes
    else:
        assert refused == predicted


@pytest.mark.parametrize("country", sorted(NATIONAL))
def test_transpositions_fail_as_the_rule_predicts(country):
    rng = random.Random(country)
    swaps = refused = 0
    for _ in range(40):
        bban = generate(country, rng)[4:]
        for _position, swapped in _transpositions(bban):
            ok = strict_error(with_check_digits(country, swapped)) is None
            assert ok == rule_holds(country, swapped), swapped
            swaps += 1
            refused += not ok
    assert swaps and refused > 0


def test_hungary_takes_the_sixteen_digit_account():
    rng = random.Random(0)
    for _ in range(20):
        first = "".join(rng.choice(DIGITS) for _ in range(7))
        account = "".join(rng.choice(DIGITS) for _ in range(7))
        bban = first + _mod10_digit(first, [9, 7, 3, 1] * 2) + account + _mod10_digit(account, [9, 7, 3, 1] * 2)
        assert strict_error(with_check_digits("HU", bban + "0" * 8)) is None


# ------------------------------------------------------------ typos of the IBAN itself


@pytest.mark.parametrize("example", REGISTRY_EXAMPLES)
def test_every_typo_of_an_example_fails(example):
    # MOD 97-10 sees every change of a digit for a digit or a letter for a
    # letter, and every swap of two neighbours of one class. (A letter for a
    # digit changes the number's length, and B1, M2 and X3 are worth as much
    # as 1B, 2M and 3X: there only the format can help.)
    for position, c in enumerate(example):
        for other in DIGITS if c in DIGITS else LETTERS:
            if other != c:
                assert not norvalt.is_valid_iban_strict(example[:position] + other + example[position + 1:])
        following = example[position + 1:position + 2]
        if following and following != c and (following in DIGITS) == (c in DIGITS):
            swapped = example[:position] + following + c + example[position + 2:]
            assert not norvalt.is_valid_iban_strict(swapped), swapped


def test_a_swap_that_mod_97_cannot_see_is_refused_by_the_format():
    # B1 and 1B weigh the same; where the registry fixes which is a letter, strict sees the swap.
    lenient = with_check_digits("GB", "NWBB16161331926819")
    swapped = lenient[:7] + "1B" + lenient[9:]
    assert norvalt.is_valid_iban(lenient) and norvalt.is_valid_iban(swapped)
    assert strict_error(lenient) is None and strict_error(swapped) == "invalid_structure"


# ------------------------------------------------------------ the stubs


STUBS = Path(norvalt.__file__).parent / "_extra.pyi"


def _stub_docstrings():
    tree = ast.parse(STUBS.read_text(encoding="utf-8"))
    return [(node.name, ast.get_docstring(node, clean=True)) for node in tree.body
            if isinstance(node, ast.FunctionDef) and "iban" in node.name]


@pytest.mark.parametrize("name, docstring", _stub_docstrings(), ids=[n for n, _ in _stub_docstrings()])
def test_stub_docstring_example(name, docstring):
    assert docstring and ">>> " + name + "(" in docstring
    test = doctest.DocTestParser().get_doctest(docstring, vars(norvalt._extra), name, str(STUBS), 0)
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    report = []
    runner.run(test, out=report.append)
    assert runner.failures == 0, "".join(report)
