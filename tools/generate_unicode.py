"""Writes src/text/unicode_tables.h, the Unicode tables of the e-mail address kind.

Sources, named and versioned in the header it writes:
- the interpreter's ``unicodedata`` (its ``unidata_version``): canonical
  decompositions and compositions, combining classes, general categories and
  bidirectional classes;
- the ``idna`` package (its ``__version__`` and its tables' Unicode version): the
  UTS #46 mapping and the IDNA 2008 derived property, joining types and the
  scripts its contextual rules name.

A code point the interpreter's data has unassigned is left out of every IDNA
class, so the normaliser never meets a character it knows nothing of.

Usage: python tools/generate_unicode.py [--check]
"""

from __future__ import annotations

import argparse
import itertools
import pathlib
import sys
import unicodedata

import idna
import idna.idnadata as idnadata
import idna.uts46data as uts46data

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "src" / "text" / "unicode_tables.h"
MAX_CP = 0x110000

# Local-part classes of a non-ASCII code point (text/unicode.h names them).
LOCAL_OK, LOCAL_REFUSED, LOCAL_MARK = 0, 1, 2
REFUSED_CATEGORIES = {"Cc", "Cf", "Cs", "Co", "Cn", "Zs", "Zl", "Zp"}
MARK_CATEGORIES = {"Mn", "Mc", "Me"}

# UTS #46 statuses, as text/unicode.h numbers them.
UTS46_STATUS = {"V": 0, "D": 0, "M": 1, "I": 2, "X": 3}
# IDNA 2008 classes; 0 is DISALLOWED (and unassigned).
IDNA_CLASS = {"PVALID": 1, "CONTEXTJ": 2, "CONTEXTO": 3}
JOINING = {"C": 1, "D": 2, "L": 3, "R": 4, "T": 5}  # 0: U, non-joining
SCRIPTS = {"Greek": 1, "Hebrew": 2, "Hiragana": 3, "Katakana": 4, "Han": 5}
# Bidirectional classes the bidi rule tells apart; every other class is 0.
BIDI = {"L": 1, "R": 2, "AL": 3, "AN": 4, "EN": 5, "ES": 6, "CS": 7, "ET": 8, "ON": 9, "BN": 10, "NSM": 11}


def ranges_of(values: list[int], skip: int | None = 0) -> list[tuple[int, int, int]]:
    """Runs of equal values as (first, last, value), runs of skip left out."""
    out = []
    start = 0
    for value, run in itertools.groupby(values):
        length = len(tuple(run))
        if value != skip:
            out.append((start, start + length - 1, value))
        start += length
    return out


def intranges(packed) -> list[tuple[int, int]]:
    return [(r >> 32, (r & 0xFFFFFFFF) - 1) for r in packed]


def is_hangul_syllable(cp: int) -> bool:
    return 0xAC00 <= cp <= 0xD7A3


def full_decomposition(cp: int) -> list[int]:
    text = unicodedata.decomposition(chr(cp))
    if not text or text.startswith("<"):
        return [cp]
    out = []
    for part in text.split():
        out.extend(full_decomposition(int(part, 16)))
    return out


def tables() -> dict[str, list]:
    # Whole-range maps of the builtins: a loop of calls per code point took seconds.
    chars = [chr(cp) for cp in range(MAX_CP)]
    ccc = list(map(unicodedata.combining, chars))
    categories = list(map(unicodedata.category, chars))
    bidi = [BIDI.get(b, 0) for b in map(unicodedata.bidirectional, chars)]
    local = [LOCAL_REFUSED if c in REFUSED_CATEGORIES else LOCAL_MARK if c in MARK_CATEGORIES else LOCAL_OK
             for c in categories]
    local[:0x80] = [LOCAL_OK] * 0x80  # ASCII is judged by the atom rules
    decompositions = []
    compositions = []
    for cp, text in enumerate(map(unicodedata.decomposition, chars)):
        if not text or text.startswith("<") or is_hangul_syllable(cp):
            continue
        decompositions.append((cp, full_decomposition(cp)))
        parts = [int(p, 16) for p in text.split()]
        # A primary composite: NFC gives it back from its own two parts.
        if len(parts) == 2 and unicodedata.normalize("NFC", chr(parts[0]) + chr(parts[1])) == chars[cp]:
            compositions.append((parts[0], parts[1], cp))

    idna_class = [0] * MAX_CP
    for name, value in IDNA_CLASS.items():
        for first, last in intranges(idnadata.codepoint_classes[name]):
            for cp in range(first, last + 1):
                if categories[cp] != "Cn":
                    idna_class[cp] = value
    joining = [0] * MAX_CP
    for name, value in JOINING.items():
        for first, last in intranges(idnadata.joining_types[name]):
            for cp in range(first, last + 1):
                joining[cp] = value
    scripts = [0] * MAX_CP
    for name, value in SCRIPTS.items():
        for first, last in intranges(idnadata.scripts[name]):
            for cp in range(first, last + 1):
                scripts[cp] = value

    uts46 = []
    pool: list[int] = []
    where: dict[str, int] = {}
    starts, statuses, replacements = uts46data.uts46_starts, uts46data.uts46_statuses, uts46data.uts46_replacements
    for start, status, replacement in zip(starts, statuses, replacements):
        code = UTS46_STATUS[chr(status)]
        offset, size = 0, 0
        if code == 1:
            replacement = replacement or ""
            if replacement not in where:
                where[replacement] = len(pool)
                pool.extend(ord(c) for c in replacement)
            offset, size = where[replacement], len(replacement)
        uts46.append((start, code, offset, size))
    merged = []
    for row in uts46:
        # Runs of one status without a mapping are one row.
        if merged and row[1] != 1 and merged[-1][1] == row[1]:
            continue
        merged.append(row)

    return {
        "ccc": ranges_of(ccc),
        "local": ranges_of(local),
        "bidi": ranges_of(bidi),
        "idna": ranges_of(idna_class),
        "joining": ranges_of(joining),
        "scripts": ranges_of(scripts),
        "decompositions": decompositions,
        "compositions": sorted(compositions),
        "uts46": merged,
        "pool": pool,
    }


def hexes(values, per_line: int = 10) -> list[str]:
    items = [f"0x{v:X}" for v in values]
    return ["    " + ", ".join(items[i : i + per_line]) + "," for i in range(0, len(items), per_line)]


def range_table(name: str, rows: list[tuple[int, int, int]]) -> list[str]:
    lines = [f"inline constexpr Range {name}[] = {{"]
    for i in range(0, len(rows), 4):
        lines.append("    " + " ".join(f"{{0x{a:X}, 0x{b:X}, {v}}}," for a, b, v in rows[i : i + 4]))
    lines.append("};")
    return lines


def render() -> str:
    t = tables()
    decomposition_pool: list[int] = []
    decomposition_rows = []
    for cp, parts in t["decompositions"]:
        decomposition_rows.append((cp, len(decomposition_pool), len(parts)))
        decomposition_pool.extend(parts)
    out = [
        "#pragma once",
        "",
        "// Written by tools/generate_unicode.py; do not edit. Sources:",
        f"// unicodedata {unicodedata.unidata_version} (Python {sys.version_info.major}.{sys.version_info.minor}),"
        f" idna {idna.__version__} (UTS #46 and IDNA tables of Unicode {uts46data.__version__}).",
        "",
        "#include <cstdint>",
        "",
        "namespace norvalt::text::unicode_tables {",
        "",
        "// Rows as the generator lays them out, several to a line.",
        "// clang-format off",
        "",
        f'inline constexpr char UNIDATA_VERSION[] = "{unicodedata.unidata_version}";',
        f'inline constexpr char IDNA_VERSION[] = "{idna.__version__}";',
        f'inline constexpr char UTS46_VERSION[] = "{uts46data.__version__}";',
        "",
        "// A run of code points first..last sharing one value; runs of 0 are left out.",
        "struct Range {",
        "  char32_t first;",
        "  char32_t last;",
        "  std::uint8_t value;",
        "};",
        "// A code point's full canonical decomposition: count code points of DECOMPOSED from offset.",
        "struct Decomposition {",
        "  char32_t code_point;",
        "  std::uint16_t offset;",
        "  std::uint8_t count;",
        "};",
        "struct Composition {",
        "  char32_t first;",
        "  char32_t second;",
        "  char32_t composite;",
        "};",
        "// UTS #46 from start to the next row's start: status (0 valid, 1 mapped, 2 ignored,",
        "// 3 disallowed) and a mapped run's count code points of MAPPED from offset.",
        "struct Mapping {",
        "  char32_t start;",
        "  std::uint8_t status;",
        "  std::uint8_t count;",
        "  std::uint16_t offset;",
        "};",
        "",
        "// Canonical combining classes.",
        *range_table("COMBINING_CLASS", t["ccc"]),
        "// The local part's classes of non-ASCII code points: 1 refused, 2 a mark.",
        *range_table("LOCAL_CLASS", t["local"]),
        "// Bidirectional classes: " + ", ".join(f"{v} {k}" for k, v in BIDI.items()) + ", 0 any other.",
        *range_table("BIDI_CLASS", t["bidi"]),
        "// IDNA 2008 classes: " + ", ".join(f"{v} {k}" for k, v in IDNA_CLASS.items()) + ", 0 DISALLOWED.",
        *range_table("IDNA_CLASS", t["idna"]),
        "// Joining types: " + ", ".join(f"{v} {k}" for k, v in JOINING.items()) + ", 0 U.",
        *range_table("JOINING_TYPE", t["joining"]),
        "// The scripts of the contextual rules: " + ", ".join(f"{v} {k}" for k, v in SCRIPTS.items()) + ".",
        *range_table("SCRIPT", t["scripts"]),
        "",
        "inline constexpr char32_t DECOMPOSED[] = {",
        *hexes(decomposition_pool),
        "};",
        "inline constexpr Decomposition DECOMPOSITIONS[] = {",
    ]
    for i in range(0, len(decomposition_rows), 4):
        out.append("    " + " ".join(f"{{0x{a:X}, {b}, {c}}}," for a, b, c in decomposition_rows[i : i + 4]))
    out += ["};", "// Sorted by (first, second).", "inline constexpr Composition COMPOSITIONS[] = {"]
    rows = t["compositions"]
    for i in range(0, len(rows), 4):
        out.append("    " + " ".join(f"{{0x{a:X}, 0x{b:X}, 0x{c:X}}}," for a, b, c in rows[i : i + 4]))
    out += ["};", "", "inline constexpr char32_t MAPPED[] = {", *hexes(t["pool"]), "};"]
    out.append("inline constexpr Mapping MAPPINGS[] = {")
    rows = t["uts46"]
    for i in range(0, len(rows), 4):
        out.append("    " + " ".join(f"{{0x{a:X}, {b}, {d}, {c}}}," for a, b, c, d in rows[i : i + 4]))
    out += ["};", "", "// clang-format on", "", "}  // namespace norvalt::text::unicode_tables", ""]
    return "\n".join(out)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail if the committed tables differ")
    args = parser.parse_args()
    text = render()
    if args.check:
        if OUTPUT.read_text(encoding="utf-8") != text:
            print(f"{OUTPUT} differs from what the generator writes", file=sys.stderr)
            return 1
        return 0
    OUTPUT.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
