"""Validation and normalisation of standard identifiers.

Every function takes one ``str``. ``is_valid_<kind>`` answers a ``bool``;
``validate_<kind>`` answers a dict with ``is_valid``, ``compact``,
``formatted``, ``error``, ``kind`` and the facts particular to the kind.
The shapes of these answers are in ``norvalt.types``; ``python -m norvalt``
validates from a shell.

The functions come from two compiled modules: ``norvalt._norvalt`` (the
identifier pairs, check digits and look-ups) and ``norvalt._extra`` (what
goes beyond them: strict validation, check-digit computation, bulk). This
package exports both in ``__all__``; ``KINDS`` names the identifier kinds
in their order.
"""

from . import _extra, _norvalt
from ._extra import *  # noqa: F401,F403
from ._norvalt import *  # noqa: F401,F403

__all__ = [*_norvalt.__all__, *_extra.__all__]

TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Tuple

    # The identifier kinds, in the order of the table of kinds: each has
    # is_valid_<kind> and validate_<kind>.
    KINDS: Tuple[str, ...]
else:  # to a type checker, a country's namespace stays unknown
    _countries = None

    def _national_namespaces():
        """The namespaces of the national kinds by attribute name, made on the
        first use of any (norvalt.br.cnpj.is_valid(...)) and bound here."""
        global _countries
        if _countries is None:
            from . import _namespaces

            spaces = {}
            for code, space in _namespaces.countries(_extra.kinds()).items():
                for name in _namespaces.attribute_names(code):
                    spaces[name] = globals().setdefault(name, space)  # a racing thread's, if it came first
            _countries = spaces
        return _countries

    # KINDS and the namespaces are made on first use: the import makes
    # nothing that a caller may not need.
    def __getattr__(name):
        if name == "KINDS":
            return globals().setdefault(name, tuple(record["name"] for record in _extra.kinds()))
        # no code starts with "_"; the import of _namespaces itself asks for it here
        space = None if name.startswith("_") else _national_namespaces().get(name)
        if space is None:
            raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
        return space

    def __dir__():
        return sorted({*globals(), "KINDS", *_national_namespaces()})

del TYPE_CHECKING

__version__ = "0.1.0"
