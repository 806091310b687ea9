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

# The identifier kinds, in the order of the table of kinds: each has
# is_valid_<kind> and validate_<kind>. kinds() rather than _kind_table(),
# whose fields, codes and summaries the import has no use for.
def _bind_kinds() -> "tuple[str, ...]":
    from . import _namespaces

    records = _extra.kinds()
    # The national kinds by country: norvalt.br.cnpj.is_valid(...).
    for code, space in _namespaces.countries(records).items():
        for name in _namespaces.attribute_names(code):
            globals()[name] = space
    return tuple(record["name"] for record in records)


KINDS = _bind_kinds()
del _bind_kinds

__version__ = "0.1.0"
