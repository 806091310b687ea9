"""Validation and normalisation of standard identifiers.

Every function takes one ``str``. ``is_valid_<kind>`` answers a ``bool``;
``validate_<kind>`` answers a dict with ``is_valid``, ``compact``,
``formatted``, ``error``, ``kind`` and the facts particular to the kind.
The shapes of these answers are in ``norvalt.types``; ``python -m norvalt``
validates from a shell.
"""

from ._norvalt import *  # noqa: F401,F403
from ._norvalt import __all__ as __all__

__version__ = "0.1.0"
