"""Writes the committed seed corpus of every fuzz target into fuzz/corpus/.

Each seed names the check it is meant for, "name:argument", so a seed keeps
its meaning when checks are added or reordered; the arguments are the
typical texts of tests/typical_inputs.py, so the fuzzer starts from valid
and nearly valid identifiers of every kind. The kinds come from the built
package. Run again after adding texts or kinds: python fuzz/seeds.py
"""

import hashlib
import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(ROOT.parent / "tests"))

from typical_inputs import FUNCTION_TEXTS, HOSTILE_TEXTS, KIND_TEXTS  # noqa: E402

import norvalt  # noqa: E402

# The names of the targets' checks.
CHECK_DIGIT_SLOTS = ["luhn_validate", "luhn_check_digit", "mod97", "verhoeff", "damm", "isin_luhn",
                     "isbn10", "isbn13", "issn", "detect_brand", "format_card",
                     "mod97_remainder", "completions", "iban_quick", "mod97_vector", "email_passes"]
COMPLETIONS = ["iban_check_digits", "make_iban", "isbn_check_digit", "issn_check_digit", "ean_check_digit",
               "isin_check_digit", "lei_check_digits", "verhoeff_generate", "damm_generate", "isbn_to_isbn13",
               "isbn_to_isbn10"]
LOOKUP_SLOTS = ["get_country", "get_country_by_alpha3", "get_currency", "get_vat_rate", "static_map"]


def compact(text, drop=" \t-."):
    return "".join(c for c in text if c not in drop).upper()


def check_digit_texts(slot):
    if slot in ("luhn_validate", "luhn_check_digit"):
        return FUNCTION_TEXTS["luhn_validate"] + FUNCTION_TEXTS["luhn_generate"]
    if slot in ("mod97", "mod97_remainder", "mod97_vector"):
        return [compact(t) for t in KIND_TEXTS["iban"] + KIND_TEXTS["lei"]]
    if slot == "iban_quick":
        # as written and compact: the quick path takes the one, the full way the other
        return KIND_TEXTS["iban"] + [compact(t) for t in KIND_TEXTS["iban"]]
    if slot == "email_passes":
        return KIND_TEXTS["email"]
    if slot == "verhoeff":
        return FUNCTION_TEXTS["verhoeff_validate"]
    if slot == "completions":
        return [text for name in COMPLETIONS for text in FUNCTION_TEXTS[name]]
    if slot == "damm":
        return FUNCTION_TEXTS["damm_validate"]
    if slot == "isin_luhn":
        return [compact(t) for t in KIND_TEXTS["isin"]]
    if slot in ("isbn10", "isbn13"):
        return [compact(t) for t in KIND_TEXTS["isbn"]]
    if slot == "issn":
        return [compact(t, " \t-") for t in KIND_TEXTS["issn"]]
    card_digits = [compact(t) for t in KIND_TEXTS["credit_card"]]
    if slot == "format_card":
        # the first byte of the argument picks the brand
        return [chr(brand) + digits for brand in range(13) for digits in card_digits[:4]]
    return card_digits


def corpus():
    seeds = {"validators": [], "check_digits": [], "vat_rules": [], "lookups": []}
    for kind in norvalt.KINDS:
        forms = [kind] + ([kind + "_strict"] if "is_valid_" + kind + "_strict" in norvalt.__all__ else [])
        for form in forms:
            for text in KIND_TEXTS[kind] + HOSTILE_TEXTS:
                seeds["validators"].append(f"{form}:{text}".encode())
    for name in CHECK_DIGIT_SLOTS:
        for text in check_digit_texts(name) + HOSTILE_TEXTS:
            seeds["check_digits"].append(f"{name}:{text}".encode())
    for text in KIND_TEXTS["vat"]:
        number = compact(text)
        # the national part under its own prefix; a prefix without a rule
        # falls back to a slot picked by its first byte
        seeds["vat_rules"].append(f"{number[:2]}:{number[2:]}".encode())
    for pair in ("AT", "EL", "GR", "CH", "NO", "EU", "SK", "at", "A"):
        seeds["vat_rules"].append(f"known_country:{pair}".encode())
    for name in LOOKUP_SLOTS:
        texts = FUNCTION_TEXTS.get(name, ["A", "AB", "ABCD", "stub", "EUR", "XYZ\xff"])
        for text in texts + HOSTILE_TEXTS[:6]:
            seeds["lookups"].append(f"{name}:{text}".encode())
    return seeds


def main():
    for target, inputs in corpus().items():
        folder = ROOT / "corpus" / target
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for data in inputs:
            (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)
        print(f"{target}: {len(set(inputs))} seeds")


if __name__ == "__main__":
    main()
