"""Writes python/norvalt/types.py and the stubs of the compiled modules
(_norvalt.pyi, _extra.pyi) from the built modules: the kinds, their detail
fields, error codes and summaries from ``_extra._kind_table()`` (the field
tables of src/types/details.h and the lines of src/validators/kinds.h), each
function's signature and docstring from the function itself
(python/docs.h); and the README's table of kinds, from ``kinds()``.
tests/test_generated_stubs.py holds the committed files to what this writes.

    python tools/generate_stubs.py           # rewrite the four files
    python tools/generate_stubs.py --check   # exit 1 and name each file that differs
"""

import argparse
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PACKAGE = ROOT / "python" / "norvalt"

TYPES_HEADER = '''"""The shapes of norvalt's answers, for type checkers and for annotations.

Every ``validate_<kind>`` function answers one of the ``*Result`` dicts: the
five common keys are always there, the detail keys only when ``is_valid`` is
true. The look-ups answer a ``Country``, ``Currency`` or ``VatRate`` dict, or
``None``. These classes describe plain ``dict`` objects; nothing here is
needed at run time to call the module.

Written by tools/generate_stubs.py from the built modules: edit the field
tables (src/types/details.h) or the table of kinds, not this file.
"""

from typing import List, Literal, Optional, TypedDict, Union
'''

RECORDS = '''

class Country(TypedDict):
    """A record of ``get_country`` and ``get_country_by_alpha3``."""

    alpha2: str
    alpha3: str
    numeric: int
    name: str
    official_name: Optional[str]
    common_name: Optional[str]
    flag: str
    currency: str
    calling_code: str
    tld: str
    eu_member: bool
    iban_length: Optional[int]


class Currency(TypedDict):
    """A record of ``get_currency``."""

    code: str
    numeric: int
    name: str
    symbol: str
    decimals: int
    countries: List[str]


class VatRate(TypedDict):
    """A record of ``get_vat_rate``; rates in percent."""

    country: str
    standard_rate: float
    reduced_rates: List[float]


class KindRecord(TypedDict):
    """A record of ``kinds()``."""

    name: Kind
    title: str
    country: Optional[str]
    strict: bool
    completion: bool
    example: str
'''

NORVALT_HEADER = '''"""The compiled core of norvalt.

Every function takes exactly one ``str``, by position or by its parameter
name; anything else raises ``TypeError``, and a ``str`` holding a lone
surrogate raises ``UnicodeEncodeError``. An identifier that fails validation
is an answer (``False``, or a result with ``is_valid`` false), never an
exception.
"""
'''

EXTRA_HEADER = '''"""The compiled functions of norvalt beyond the identifier pairs: strict
validation, check-digit computation and bulk work, on the same core.

The calling rules are those of ``norvalt._norvalt``: a wrong type or number
of arguments raises ``TypeError`` with the same messages, and an identifier
that fails is an answer, never an exception.
"""
'''

# What the functions that are not a kind's pair answer.
RETURNS = {
    "luhn_validate": "bool",
    "luhn_generate": "int",
    "verhoeff_validate": "bool",
    "damm_validate": "bool",
    "get_country": "Country | None",
    "get_country_by_alpha3": "Country | None",
    "get_currency": "Currency | None",
    "get_vat_rate": "VatRate | None",
    "iban_check_digits": "str | None",
    "make_iban": "str | None",
    "isbn_check_digit": "str | None",
    "issn_check_digit": "str | None",
    "ean_check_digit": "str | None",
    "isin_check_digit": "str | None",
    "lei_check_digits": "str | None",
    "verhoeff_generate": "int | None",
    "damm_generate": "int | None",
    "isbn_to_isbn13": "str | None",
    "isbn_to_isbn10": "str | None",
}

# The functions that take a kind by name: their whole signatures.
BY_NAME = {
    "is_valid": ("kind: Kind, input: str, *, strict: bool = False", "bool"),
    "validate": ("kind: Kind, input: str, *, strict: bool = False", "Dict[str, Any]"),
    "complete": ("kind: Kind, input: str", "str | None"),
    "kinds": ("", "List[KindRecord]"),
}

# The bulk functions: an overload per kind of input, the docstring on the first.
BULK = {
    "is_valid_many": ("ArrowColumn", "List[bool]"),
    "validate_many": ("ArrowColumn", "List[Dict[str, Any]]"),
}
ARROW_TYPES = '''class _ArrowArray(Protocol):
    def __arrow_c_array__(self, requested_schema: Any = ...) -> Tuple[Any, Any]: ...

class _ArrowStream(Protocol):
    def __arrow_c_stream__(self, requested_schema: Any = ...) -> Any: ...

@final
class ArrowColumn:
    """A column answered by ``is_valid_many`` or ``validate_many`` for Arrow
    input: a boolean array, or a struct array of the result fields. It
    exports the Arrow PyCapsule interface, so ``pyarrow.array(column)``,
    ``polars.Series(column)`` and other consumers take it without a copy.
    """

    def __arrow_c_array__(self, requested_schema: Any = None, /) -> Tuple[Any, Any]: ...
    def __arrow_c_stream__(self, requested_schema: Any = None, /) -> Any: ...
    def __len__(self) -> int: ...
'''
BULK_PARAMETERS = "kind: Kind, values: {values}, strict: bool = False, threads: Optional[int] = None"


def camel(name):
    return "".join(part.capitalize() for part in name.replace(".", "_").split("_"))


def literal_union(name, values):
    return f"{name} = Union[\n" + "".join(f'    Literal["{v}"],\n' for v in values) + "]\n"


class Form:
    """One form of a kind (lenient or strict) as the typing sees it."""

    def __init__(self, kind, function, record, class_name, error_name):
        self.kind = kind
        self.function = function
        self.fields = [tuple(field) for field in record["fields"]]
        self.summary = record["summary"]
        self.errors = list(record["errors"])
        self.details = record["details"]
        self.class_name = class_name
        self.error_name = error_name


def forms(table):
    """Every kind's lenient form, and its strict form where that answers
    other details or other codes (else the strict form answers the lenient
    class)."""
    result = []
    for kind in table["kinds"]:
        name = kind["name"]
        # a national kind has no pair of its own: it is validated by name
        function = f"validate_{name}" if "." not in name else f'validate("{name}")'
        strict_function = f"validate_{name}_strict" if "." not in name else f'validate("{name}", strict=True)'
        lenient = Form(name, function, kind["lenient"], camel(name) + "Result", camel(name) + "Error")
        strict = None
        if kind["strict"] is not None:
            record = kind["strict"]
            same_errors = record["errors"] == lenient.errors
            if record["details"] != lenient.details or not same_errors:
                strict = Form(name, strict_function, record, camel(name) + "StrictResult",
                              lenient.error_name if same_errors else camel(name) + "StrictError")
        result.append((lenient, strict, kind["strict"] is not None))
    return result


def annotation(field):
    _, type_name, nullable = field
    return f"Optional[{type_name}]" if nullable else type_name


def docstring(text, indent):
    pad = " " * indent
    if "\n" not in text and len(pad) + len(text) + 6 <= 100:
        return f'{pad}"""{text}"""\n'
    lines = text.split("\n")
    body = "\n".join((pad + line) if line else "" for line in lines[1:])
    return f'{pad}"""{lines[0]}\n{body}\n{pad}"""\n' if body else f'{pad}"""{lines[0]}\n{pad}"""\n'


def wrap(text, indent, width=79):
    """A summary as a docstring's text, its lines filled to width."""
    words, lines, line = text.split(), [], ""
    first = True
    for word in words:
        room = width - indent - (3 if first else 0)
        if line and len(line) + 1 + len(word) > room:
            lines.append(line)
            line, first = word, False
        else:
            line = f"{line} {word}" if line else word
    lines.append(line)
    return "\n".join(lines)


def result_classes(form, base=None, base_fields=()):
    doc = wrap(f"``{form.function}``; {form.summary}.", 4)
    out = []
    own = [f for f in form.fields if f not in base_fields]
    if base is not None:
        out.append(f"\n\nclass {form.class_name}({base}, total=False):\n")
    elif not form.fields:
        out.append(f"\n\nclass {form.class_name}(TypedDict):\n")
        out.append(docstring(doc, 4) + "\n")
        out += common_keys(form)
        return "".join(out)
    else:
        common = f"_{form.class_name[:-len('Result')]}Common"
        out.append(f"\n\nclass {common}(TypedDict):\n")
        out += common_keys(form)
        out.append(f"\n\nclass {form.class_name}({common}, total=False):\n")
    out.append(docstring(doc, 4) + "\n")
    out += [f"    {field[0]}: {annotation(field)}\n" for field in own]
    return "".join(out)


def common_keys(form):
    return ["    is_valid: bool\n", "    compact: str\n", "    formatted: str\n",
            f"    error: Optional[{form.error_name}]\n", f'    kind: Literal["{form.kind}"]\n']


def render_types(table):
    kinds = forms(table)
    enums = table["enums"]
    names = ["ErrorCode", "Kind", *[e for e in enums if e != "ErrorCode"]]
    errors = []
    classes = []
    for lenient, strict, _ in kinds:
        errors.append(lenient.error_name)
        classes.append(lenient.class_name)
        if strict is not None:
            if strict.error_name != lenient.error_name:
                errors.append(strict.error_name)
            classes.append(strict.class_name)
    out = [TYPES_HEADER, "\n__all__ = [\n"]
    out += [f'    "{n}",\n' for n in [*names, *errors, *classes, "Country", "Currency", "VatRate", "KindRecord"]]
    out.append("]\n\n")
    out.append("# Written as unions of one-value Literals: the same type to a checker as one\n"
               "# Literal of several values, and also a Union at run time, which is what\n"
               "# stubtest expects of an alias that a checker expands to a union.\n\n")
    out.append("# Every code a result may carry; a kind's own are its <Kind>Error.\n")
    out.append(literal_union("ErrorCode", enums["ErrorCode"]))
    out.append("\n# The ``kind`` entry of a result: the <kind> of ``validate_<kind>``.\n")
    out.append(literal_union("Kind", [lenient.kind for lenient, _, _ in kinds]))
    for name, values in enums.items():
        if name != "ErrorCode":
            out.append("\n" + literal_union(name, values))
    out.append("\n# The codes each validator can give, a subset of ErrorCode.\n")
    for lenient, strict, _ in kinds:
        out.append(literal_union(lenient.error_name, lenient.errors))
        if strict is not None and strict.error_name != lenient.error_name:
            out.append(literal_union(strict.error_name, strict.errors))
    out.append("\n\n# Each result is split in two classes: the keys every answer has, and the\n"
               "# detail keys (total=False) that only a valid answer has.\n")
    for lenient, strict, _ in kinds:
        out.append(result_classes(lenient))
        if strict is not None:
            extends = strict.error_name == lenient.error_name and \
                strict.fields[:len(lenient.fields)] == lenient.fields and lenient.fields
            out.append(result_classes(strict, lenient.class_name, lenient.fields) if extends
                       else result_classes(strict))
    out.append(RECORDS)
    return "".join(out)


def parameters(function):
    signature = function.__text_signature__
    inner = signature[1:-1]
    return [p.strip() for p in inner.split(",") if p.strip()]


def parameter_stub(parameter):
    """A str parameter, the keyword-only marker, or a flag with its default."""
    if parameter == "*":
        return parameter
    name, _, default = parameter.partition("=")
    return f"{name}: bool = {default}" if default in ("True", "False") else f"{name}: str"


def function_stub(name, function, returns):
    params = ", ".join(parameter_stub(p) for p in parameters(function))
    return f"def {name}({params}) -> {returns}:\n" + docstring(function.__doc__, 4)


def kind_returns(table):
    """The answer of each kind function, by its name."""
    answers = {}
    for lenient, strict, has_strict in forms(table):
        answers[f"is_valid_{lenient.kind}"] = "bool"
        answers[f"validate_{lenient.kind}"] = lenient.class_name
        if has_strict:
            answers[f"is_valid_{lenient.kind}_strict"] = "bool"
            answers[f"validate_{lenient.kind}_strict"] = (strict or lenient).class_name
    return answers


def render_module(module, header, table, typing_imports=()):
    answers = {**kind_returns(table), **RETURNS}
    missing = [n for n in module.__all__ if n not in answers and n not in BULK and n not in BY_NAME]
    if missing:
        raise SystemExit(f"tools/generate_stubs.py: no answer type for {', '.join(missing)}: add it to RETURNS")
    used = sorted({answers[n].split(" ")[0] for n in module.__all__ if n in answers} -
                  {"bool", "int", "str"} | ({"Kind"} if any(n in BULK for n in module.__all__) else set()) |
                  ({"KindRecord"} if "kinds" in module.__all__ else set()))
    out = [header, "\n"]
    if typing_imports:
        out.append(f"from typing import {', '.join(typing_imports)}\n\n")
    if len(used) > 3:
        out.append("from norvalt.types import (\n" + "".join(f"    {n},\n" for n in used) + ")\n")
    else:
        out.append(f"from norvalt.types import {', '.join(used)}\n")
    out.append("\n__all__ = [\n" + "".join(f'    "{n}",\n' for n in module.__all__) + "]\n")
    arrow_written = False
    for name in module.__all__:
        function = getattr(module, name)
        if name in BULK:
            if not arrow_written:
                out.append("\n" + ARROW_TYPES)
                arrow_written = True
            arrow, listed = BULK[name]
            out.append("\n@overload\ndef {}(\n    {}\n) -> {}:\n".format(
                name, BULK_PARAMETERS.format(values="Union[_ArrowArray, _ArrowStream]"), arrow))
            out.append(docstring(function.__doc__, 4))
            out.append("@overload\ndef {}(\n    {}\n) -> {}: ...\n".format(
                name, BULK_PARAMETERS.format(values="Iterable[str]"), listed))
        elif name in BY_NAME:
            params, returns = BY_NAME[name]
            out.append(f"\ndef {name}({params}) -> {returns}:\n" + docstring(function.__doc__, 4))
        else:
            out.append("\n" + function_stub(name, function, answers[name]))
    return "".join(out)


# The README's table of kinds sits between these two lines.
KINDS_BEGIN = "<!-- the table of kinds: written by tools/generate_stubs.py -->\n"
KINDS_END = "<!-- end of the table of kinds -->\n"


def where_codes_arise(table):
    """Each error code's kinds, in the order of the table: "iban, vat (strict)"
    (a kind whose strict form alone gives it is marked so), or "—" for none."""
    where = {}
    for kind in table["kinds"]:
        lenient = set(kind["lenient"]["errors"])
        strict = set(kind["strict"]["errors"]) if kind["strict"] else set()
        for code in table["enums"]["ErrorCode"]:
            if code in lenient:
                where.setdefault(code, []).append(kind["name"])
            elif code in strict:
                where.setdefault(code, []).append(kind["name"] + " (strict)")
    every = [kind["name"] for kind in table["kinds"]]
    return {code: "all kinds" if where.get(code) == every else ", ".join(where.get(code, [])) or "—"
            for code in table["enums"]["ErrorCode"]}


def render_error_table(readme, table):
    """The README's table of error codes with its "Where" column made from the
    codes each kind's forms declare."""
    where = where_codes_arise(table)

    def row(match):
        code = match.group(1)
        if code not in where:
            raise SystemExit(f"tools/generate_stubs.py: the README's error table names an unknown code {code}")
        return f'| "{code}" | {match.group(2)} | {where[code]} |'

    start = readme.index("| Code | When it arises | Where |")
    end = readme.index("\n\n", start)
    block = re.sub(r'^\| "(\w+)" \| (.*) \| [^|\n]* \|$', row, readme[start:end], flags=re.M)
    listed = re.findall(r'^\| "(\w+)" \|', block, re.M)
    missing = [code for code in where if code not in listed]
    if missing:
        raise SystemExit(f"tools/generate_stubs.py: the README's error table lacks {', '.join(missing)}")
    return readme[:start] + block + readme[end:]


def render_readme(records, table):
    """README.md with its table of kinds made from kinds() and the "Where" of
    its error codes from the kinds' codes."""
    readme = render_error_table((ROOT / "README.md").read_text(encoding="utf-8"), table)
    start, end = readme.index(KINDS_BEGIN) + len(KINDS_BEGIN), readme.index(KINDS_END)
    rows = ["| kind | what it is | country | strict | check part | example |\n", "|---|---|---|---|---|---|\n"]
    for r in records:
        rows.append(f"| `{r['name']}` | {r['title']} | {r['country'] or ''} | {'yes' if r['strict'] else ''} |"
                    f" {'yes' if r['completion'] else ''} | `{r['example']}` |\n")
    return readme[:start] + "".join(rows) + readme[end:]


def render_all():
    import norvalt  # the built package, as installed

    table = norvalt._extra._kind_table()
    return {
        ROOT / "README.md": render_readme(norvalt.kinds(), table),
        PACKAGE / "types.py": render_types(table),
        PACKAGE / "_norvalt.pyi": render_module(norvalt._norvalt, NORVALT_HEADER, table),
        PACKAGE / "_extra.pyi": render_module(
            norvalt._extra, EXTRA_HEADER, table,
            ["Any", "Dict", "Iterable", "List", "Optional", "Protocol", "Tuple", "Union", "final", "overload"]),
    }


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only name the files that differ")
    args = parser.parse_args(argv)
    differ = []
    for path, text in render_all().items():
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        differ.append(path)
        if not args.check:
            path.write_text(text, encoding="utf-8")
    for path in differ:
        print(f"{'differs' if args.check else 'written'}: {path.relative_to(ROOT)}")
    return 1 if args.check and differ else 0


if __name__ == "__main__":
    sys.exit(main())
