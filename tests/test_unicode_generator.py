"""The committed Unicode tables of the e-mail address kind are what
tools/generate_unicode.py makes of its sources; skipped where the
interpreter's Unicode data or the idna package is not the version they were
made from (the header names both)."""

import importlib.util
import re
import unicodedata
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parent.parent
GENERATOR = ROOT / "tools" / "generate_unicode.py"
TABLES = ROOT / "src" / "text" / "unicode_tables.h"


def committed_version(name):
    return re.search(rf'{name}\[\] = "([^"]+)"', TABLES.read_text(encoding="utf-8")).group(1)


@pytest.fixture(scope="module")
def generator():
    idna = pytest.importorskip("idna")
    if unicodedata.unidata_version != committed_version("UNIDATA_VERSION"):
        pytest.skip(f"the tables come from unicodedata {committed_version('UNIDATA_VERSION')}, "
                    f"this interpreter has {unicodedata.unidata_version}")
    if idna.__version__ != committed_version("IDNA_VERSION"):
        pytest.skip(f"the tables come from idna {committed_version('IDNA_VERSION')}, not {idna.__version__}")
    spec = importlib.util.spec_from_file_location("generate_unicode", GENERATOR)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_the_generator_reproduces_the_committed_tables(generator):
    assert TABLES.read_text(encoding="utf-8") == generator.render()
