"""The benchmark scripts run end to end, on a few rows and tiny columns, so
that a change that breaks them shows here and not on the next long run. No
time is asserted."""

import importlib.util
import shutil
import subprocess
import sys
from pathlib import Path

import pytest
from conftest import SANITIZED

BENCH = Path(__file__).resolve().parent.parent / "bench"


def load_run():
    sys.path.insert(0, str(BENCH))
    try:
        spec = importlib.util.spec_from_file_location("bench_run", BENCH / "run.py")
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
    finally:
        sys.path.remove(str(BENCH))
    return module


@pytest.mark.skipif(shutil.which("cc") is None and shutil.which("gcc") is None, reason="no C compiler for the floors")
@pytest.mark.skipif(SANITIZED, reason="the compiler would run with the sanitizer runtime preloaded")
def test_the_per_call_rows_make_their_report(tmp_path):
    subprocess.run([sys.executable, str(BENCH / "run.py"), "--rounds", "1", "--only", "luhn_generate",
                    "--no-scaling", "--out", str(tmp_path)], check=True, capture_output=True, timeout=600)
    report = (tmp_path / "latest.md").read_text()
    assert "`luhn_generate`" in report and "noop" in report
    assert (tmp_path / "latest.json").exists()


def test_the_column_rows_make_their_report(monkeypatch):
    pytest.importorskip("pyarrow")
    run = load_run()
    columns = run.C.BULK_COLUMNS
    monkeypatch.setattr(run.C, "BULK_COLUMNS", [(kind, lambda make=make: make(100)) for kind, make in columns])
    rows = run.run_bulk(1, set(), lambda line: None)
    report = "\n".join(run.bulk_markdown(rows, run.machine()))
    kinds = ["iban", "email", "credit_card", "vat", "isin", "lei"]
    assert [row["kind"] for row in rows] == kinds
    assert all(row["agreement"]["arrow"] and row["agreement"]["list"] for row in rows)
    assert all(f"### {kind}: " in report for kind in kinds)
    # nine in ten valid, as the columns are made
    assert all(0.8 < row["valid"] / row["values"] < 0.97 for row in rows), [row["valid"] for row in rows]


def test_the_pydantic_rows_make_their_report():
    for name in ("pydantic", "pydantic_extra_types.iban", "email_validator"):
        pytest.importorskip(name)
    run = subprocess.run([sys.executable, str(BENCH / "pydantic.py"), "--rows", "20", "--rounds", "1",
                          "--loops", "1", "--texts", "200"],
                         check=True, capture_output=True, text=True, timeout=600)
    rows = [line for line in run.stdout.splitlines() if line.startswith("| IBAN") or line.startswith("| e-mail")]
    assert len(rows) == 2 and rows[0].startswith("| IBAN: pydantic_extra_types")
    # IBANs judged apart: none; the peers share the same rules for the generated ones.
    assert "| 0 of 200 |" in rows[0]
