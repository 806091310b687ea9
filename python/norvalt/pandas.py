"""A pandas Series accessor: ``series.norvalt.is_valid("iban")`` and
``series.norvalt.validate("vat", strict=True)``, registered when this module
is imported.

Both run ``norvalt.is_valid_many`` and ``validate_many`` once over the whole
column, through Arrow (no Python work per row), and keep the Series' index.
``is_valid`` answers a Series of ``bool[pyarrow]``; ``validate`` a DataFrame
with a column per field of the results (``is_valid``, ``compact``, ...,
then the kind's details), of Arrow types, so that an integer detail stays
an integer beside its nulls. A null item (``None``, ``NaN``, ``pd.NA``)
answers null in every column; an item that is not a ``str`` raises
``TypeError``. A categorical Series is read as its strings. Needs pandas and pyarrow (the ``engines`` extra).
"""

import importlib
from typing import Any, Optional

from . import _extra

# Kinds are any name of kinds() here, wider than the Literal of the stubs.
_bulk: Any = _extra

try:
    pd: Any = importlib.import_module("pandas")
    pa: Any = importlib.import_module("pyarrow")
except ImportError as error:  # pragma: no cover - depends on what is installed
    raise ImportError("norvalt.pandas needs pandas and pyarrow: pip install pandas pyarrow") from error

__all__ = ["NorvaltAccessor"]


def _strings(series: Any) -> Any:
    """The Series as one Arrow array of strings (without a copy where it holds Arrow strings already)."""
    array = pa.array(series, from_pandas=True)
    if isinstance(array, pa.ChunkedArray):
        array = array.combine_chunks()
    # An empty or all-null column of object dtype comes as Arrow's null type.
    if pa.types.is_null(array.type):
        return array.cast(pa.string())
    # A categorical column: the bulk functions read plain strings only.
    return array.dictionary_decode() if pa.types.is_dictionary(array.type) else array


class NorvaltAccessor:
    """``series.norvalt``: the verdicts and results of one kind over the Series."""

    def __init__(self, series: Any) -> None:
        self._series = series

    def is_valid(self, kind: str, *, strict: bool = False, threads: Optional[int] = None) -> Any:
        """``is_valid(kind, item, strict=strict)`` of every item, as a Series
        of ``bool[pyarrow]`` on the same index (null where the item is null)."""
        verdicts = pa.array(_bulk.is_valid_many(kind, _strings(self._series), strict, threads))
        return pd.Series(verdicts, index=self._series.index, name=self._series.name,
                         dtype=pd.ArrowDtype(pa.bool_()), copy=False)

    def validate(self, kind: str, *, strict: bool = False, threads: Optional[int] = None) -> Any:
        """``validate(kind, item, strict=strict)`` of every item, as a
        DataFrame on the same index with one column per field of the results."""
        results = pa.array(_bulk.validate_many(kind, _strings(self._series), strict, threads))
        # flatten() carries a null row into every field.
        table = pa.Table.from_arrays(results.flatten(), names=[field.name for field in results.type])
        frame = table.to_pandas(types_mapper=pd.ArrowDtype)
        frame.index = self._series.index
        return frame


pd.api.extensions.register_series_accessor("norvalt")(NorvaltAccessor)
