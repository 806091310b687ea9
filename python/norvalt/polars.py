"""polars namespaces: ``pl.col("x").norvalt.is_valid("iban")``,
``pl.col("x").norvalt.validate("vat", strict=True)`` and the same on a
Series (``series.norvalt.is_valid("iban")``), registered when this module
is imported.

Both run ``norvalt.is_valid_many`` and ``validate_many`` once per batch of
the column, through Arrow (no Python work per row). ``is_valid`` answers a
Boolean column; ``validate`` a Struct column with a field per field of the
results (``is_valid``, ``compact``, ..., then the kind's details), whose
dtype is known before the query runs, so lazy frames know their schema. A
null item answers null; a categorical column is read as its strings; a
column that is not of strings raises ``TypeError`` when the query runs. An
unknown kind raises ``ValueError`` at once.
Needs polars (the ``engines`` extra).
"""

import functools
import importlib
from typing import Any, Optional

from . import _extra

# Kinds are any name of kinds() here, wider than the Literal of the stubs.
_bulk: Any = _extra

try:
    pl: Any = importlib.import_module("polars")
except ImportError as error:  # pragma: no cover - depends on what is installed
    raise ImportError("norvalt.polars needs polars: pip install polars") from error

__all__ = ["NorvaltExpr", "NorvaltSeries"]


def _checked(kind: str, strict: bool) -> None:
    # Refused while the query is written rather than when it runs.
    _bulk.is_valid_many(kind, [], strict)


def _strings(series: Any) -> Any:
    # A column of nothing but nulls has polars' Null dtype, and the bulk
    # functions read plain strings only: a categorical column is cast.
    return series.cast(pl.String) if series.dtype in (pl.Null, pl.Categorical, pl.Enum) else series


def _is_valid(series: Any, kind: str, strict: bool, threads: Optional[int]) -> Any:
    column = _bulk.is_valid_many(kind, _strings(series), strict, threads)
    return pl.Series(column).alias(series.name)


def _validate(series: Any, kind: str, strict: bool, threads: Optional[int]) -> Any:
    column = _bulk.validate_many(kind, _strings(series), strict, threads)
    return pl.Series(column).alias(series.name)


@functools.lru_cache(maxsize=None)
def struct_dtype(kind: str, strict: bool = False) -> Any:
    """The Struct dtype of ``validate``'s answers for ``kind``: the fields of
    ``validate_many`` on an empty column of strings."""
    _checked(kind, strict)
    return pl.Series(_bulk.validate_many(kind, pl.Series([], dtype=pl.String), strict)).dtype


class NorvaltExpr:
    """``expr.norvalt``: the verdicts and results of one kind over the expression's column."""

    def __init__(self, expr: Any) -> None:
        self._expr = expr

    def is_valid(self, kind: str, *, strict: bool = False, threads: Optional[int] = None) -> Any:
        """A Boolean expression: ``is_valid(kind, item, strict=strict)`` of every item."""
        _checked(kind, strict)
        return self._expr.map_batches(lambda s: _is_valid(s, kind, strict, threads),
                                      return_dtype=pl.Boolean, is_elementwise=True)

    def validate(self, kind: str, *, strict: bool = False, threads: Optional[int] = None) -> Any:
        """A Struct expression: ``validate(kind, item, strict=strict)`` of every item."""
        return self._expr.map_batches(lambda s: _validate(s, kind, strict, threads),
                                      return_dtype=struct_dtype(kind, strict), is_elementwise=True)


class NorvaltSeries:
    """``series.norvalt``: the verdicts and results of one kind over the Series."""

    def __init__(self, series: Any) -> None:
        self._series = series

    def is_valid(self, kind: str, *, strict: bool = False, threads: Optional[int] = None) -> Any:
        """A Boolean Series of the same name: ``is_valid(kind, item, strict=strict)`` of every item."""
        return _is_valid(self._series, kind, strict, threads)

    def validate(self, kind: str, *, strict: bool = False, threads: Optional[int] = None) -> Any:
        """A Struct Series of the same name: ``validate(kind, item, strict=strict)`` of every item."""
        struct_dtype(kind, strict)
        return _validate(self._series, kind, strict, threads)


pl.api.register_expr_namespace("norvalt")(NorvaltExpr)
pl.api.register_series_namespace("norvalt")(NorvaltSeries)
