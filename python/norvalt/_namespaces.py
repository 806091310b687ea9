"""The namespaces of the national kinds: ``norvalt.br.cnpj.is_valid(x)``.

Made from the records of ``kinds()`` on the first use of any of them (the
package's ``__getattr__``): one namespace per country, one entry per kind of
that country, each calling the functions that take a kind by name.
"""

import keyword

from . import _extra

TYPE_CHECKING = False
if TYPE_CHECKING:
    from functools import partial
    from typing import Any, Dict, Iterable, List, Mapping
else:
    # The C partial that functools re-exports: importing functools itself
    # (and typing for the annotations) cost more than the rest of the import.
    try:
        from _functools import partial
    except ImportError:  # an interpreter without the C accelerator
        from functools import partial


class Kind:
    """One kind's functions: ``is_valid``, ``validate`` and ``complete``, and
    what ``kinds()`` says of it (``name``, ``title``, ``strict``,
    ``completion``, ``example``)."""

    __slots__ = ("name", "title", "strict", "completion", "example", "is_valid", "validate", "complete")

    def __init__(self, record: "Mapping[str, Any]") -> None:
        self.name = record["name"]
        self.title = record["title"]
        self.strict = record["strict"]
        self.completion = record["completion"]
        self.example = record["example"]
        self.is_valid = partial(_extra.is_valid, self.name)
        self.validate = partial(_extra.validate, self.name)
        self.complete = partial(_extra.complete, self.name)

    def __repr__(self) -> str:
        return f"<norvalt kind {self.name!r}: {self.title}>"


class Country:
    """The national kinds of one country, each an attribute by its name."""

    def __init__(self, code: str) -> None:
        self.code = code

    def __repr__(self) -> str:
        names = ", ".join(sorted(k for k, v in vars(self).items() if isinstance(v, Kind)))
        return f"<norvalt kinds of {self.code}: {names}>"


def countries(records: "Iterable[Mapping[str, Any]]") -> "Dict[str, Country]":
    """The namespace of every country that has kinds, by its lower-case code,
    from the records of ``kinds()``."""
    spaces: "Dict[str, Country]" = {}
    for record in records:
        if record["country"] is None:
            continue
        code, name = record["name"].split(".", 1)
        space = spaces.setdefault(code, Country(record["country"]))
        setattr(space, name, Kind(record))
    return spaces


def attribute_names(code: str) -> "List[str]":
    """The names a country's namespace is bound to: its code, and for a code
    that is a Python keyword (``in``, ``is``, ``as``) also the code with a
    trailing underscore, so that ``norvalt.in_.pan`` can be written."""
    return [code, code + "_"] if keyword.iskeyword(code) else [code]
