"""The DataFrame namespaces of norvalt.pandas and norvalt.polars: for every
kind of kinds(), lenient and strict, the answers over a column are the
per-call ones, nulls stay null and rows keep their place. Skipped where an
engine is not installed (the `engines` extra)."""

import pytest

import kind_data
import norvalt

RECORDS = norvalt.kinds()
FORMS = [(r["name"], False) for r in RECORDS] + [(r["name"], True) for r in RECORDS if r["strict"]]
FORM_IDS = [kind + ("-strict" if strict else "") for kind, strict in FORMS]


def texts(kind):
    data = kind_data.of(kind)
    # Nulls at either end and between, where an off-by-one in the null bitmap would show.
    return [None, *data.texts, None, *data.samples, None]


def verdicts(kind, strict, items):
    return [None if t is None else norvalt.is_valid(kind, t, strict=strict) for t in items]


def rows(kind, strict, items, fields):
    return [None if t is None else {f: norvalt.validate(kind, t, strict=strict).get(f) for f in fields}
            for t in items]


@pytest.fixture(scope="module")
def pl():
    polars = pytest.importorskip("polars")
    pytest.importorskip("norvalt.polars")
    return polars


@pytest.fixture(scope="module")
def pd():
    pandas = pytest.importorskip("pandas")
    pytest.importorskip("pyarrow")
    pytest.importorskip("norvalt.pandas")
    return pandas


@pytest.mark.parametrize("kind, strict", FORMS, ids=FORM_IDS)
def test_polars_series_and_expressions_give_the_per_call_answers(pl, kind, strict):
    items = texts(kind)
    series = pl.Series("text", items, dtype=pl.String)
    valid = series.norvalt.is_valid(kind, strict=strict)
    assert (valid.name, valid.dtype) == ("text", pl.Boolean)
    assert valid.to_list() == verdicts(kind, strict, items)
    results = series.norvalt.validate(kind, strict=strict)
    fields = [f.name for f in results.dtype.fields]
    assert fields[:5] == ["is_valid", "compact", "formatted", "error", "kind"]
    assert results.to_list() == rows(kind, strict, items, fields)

    # In a lazy query, over a column of two chunks, on two threads.
    chunked = pl.concat([series[:5], series[5:]], rechunk=False)
    query = pl.DataFrame({"text": chunked}).lazy().with_columns(
        valid=pl.col("text").norvalt.is_valid(kind, strict=strict, threads=2),
        result=pl.col("text").norvalt.validate(kind, strict=strict, threads=2),
    )
    schema = query.collect_schema()
    assert (schema["valid"], schema["result"]) == (pl.Boolean, results.dtype)
    frame = query.collect()
    assert frame["valid"].to_list() == valid.to_list()
    assert frame["result"].to_list() == results.to_list()


def test_polars_edge_columns(pl):
    import norvalt.polars as npl

    assert pl.Series("n", [None, None]).norvalt.is_valid("iban").to_list() == [None, None]
    empty = pl.Series("e", [], dtype=pl.String).norvalt.validate("isin")
    assert (len(empty), empty.dtype) == (0, npl.struct_dtype("isin"))
    frame = pl.DataFrame({"isbn": ["978-0-306-40615-7", "978-0-306-40615-8", None, "0306406152"]})
    assert frame.filter(pl.col("isbn").norvalt.is_valid("isbn")).height == 2
    found = frame.select(pl.col("isbn").norvalt.validate("isbn").struct.field("isbn13"))
    assert found["isbn13"].to_list() == ["9780306406157", None, None, "9780306406157"]
    ibans = ["DE89370400440532013000", None, "DE89", "DE89370400440532013000"]
    for dtype in (pl.Categorical, pl.Enum(["DE89", "DE89370400440532013000"])):
        coded = pl.DataFrame({"iban": pl.Series(ibans, dtype=dtype)})
        answers = coded.select(valid=pl.col("iban").norvalt.is_valid("iban"),
                               country=pl.col("iban").norvalt.validate("iban").struct.field("country"))
        assert answers.rows() == [(True, "DE"), (None, None), (False, None), (True, "DE")]
    with pytest.raises(ValueError, match="did you mean 'iban'"):
        pl.col("x").norvalt.is_valid("ibann")
    with pytest.raises(ValueError, match="did you mean 'iban'"):
        pl.Series(["x"]).norvalt.validate("ibann")
    with pytest.raises(Exception, match="not format 'l'"):
        pl.DataFrame({"x": [1, 2]}).select(pl.col("x").norvalt.is_valid("iban"))


def _pandas_columns(pd):
    import pyarrow as pa

    return {
        "object": lambda items: pd.Series(items, dtype=object),
        "str": lambda items: pd.Series(items),
        "string[pyarrow]": lambda items: pd.Series(items, dtype="string[pyarrow]"),
        "large_string": lambda items: pd.Series(items, dtype=pd.ArrowDtype(pa.large_string())),
    }


@pytest.mark.parametrize("kind, strict", FORMS, ids=FORM_IDS)
def test_pandas_accessor_gives_the_per_call_answers(pd, kind, strict):
    items = texts(kind)
    index = pd.Index([f"row{i}" for i in range(len(items))][::-1])
    for layout, make in _pandas_columns(pd).items():
        series = make(items)
        series.index, series.name = index, "text"
        valid = series.norvalt.is_valid(kind, strict=strict)
        assert str(valid.dtype) == "bool[pyarrow]" and valid.name == "text", layout
        assert valid.index.equals(index)
        assert [None if v is pd.NA else v for v in valid] == verdicts(kind, strict, items), layout
        results = series.norvalt.validate(kind, strict=strict)
        assert results.index.equals(index)
        fields = list(results.columns)
        expected = rows(kind, strict, items, fields)
        got = [None if pd.isna(row["is_valid"]) else {f: (None if row[f] is pd.NA else row[f]) for f in fields}
               for _, row in results.iterrows()]
        assert got == expected, layout


def test_pandas_edge_columns(pd):
    # NaN is pandas' null of an object column as much as None is.
    mixed = pd.Series(["4006381333931", float("nan"), None, "4006381333932"], dtype=object)
    assert mixed.norvalt.is_valid("ean").tolist() == [True, pd.NA, pd.NA, False]
    assert mixed.norvalt.validate("ean")["ean_type"].tolist() == ["ean13", pd.NA, pd.NA, pd.NA]
    coded = pd.Series(["4006381333931", None, "4006381333932", "4006381333931"], dtype="category")
    assert coded.norvalt.is_valid("ean").tolist() == [True, pd.NA, False, True]
    empty = pd.Series([], dtype=object).norvalt.validate("iban")
    assert len(empty) == 0 and list(empty.columns)[:5] == ["is_valid", "compact", "formatted", "error", "kind"]
    assert pd.Series([None, None], dtype=object).norvalt.is_valid("bic").tolist() == [pd.NA, pd.NA]
    # An integer detail stays an integer beside the nulls of the invalid rows.
    lengths = pd.Series(["DE89 3704 0044 0532 0130 00", "DE89"]).norvalt.validate("iban")["bban_length"]
    assert str(lengths.dtype) == "uint8[pyarrow]" and lengths.tolist() == [18, pd.NA]
    with pytest.raises(TypeError):
        pd.Series(["DE89", 3], dtype=object).norvalt.is_valid("iban")
    with pytest.raises(TypeError, match="not format 'l'"):
        pd.Series([1, 2]).norvalt.is_valid("iban")
    with pytest.raises(ValueError, match="did you mean 'iban'"):
        pd.Series(["x"]).norvalt.validate("ibann")
