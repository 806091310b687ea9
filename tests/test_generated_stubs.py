"""types.py and the stubs are written by tools/generate_stubs.py from the
built modules (the kinds' field tables, codes and docstrings): the committed
files must be what it writes, so a kind added to the C++ tables is typed, or
this names the file to write again."""

import importlib.util
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parent.parent
GENERATOR = ROOT / "tools" / "generate_stubs.py"


def _generator():
    if not GENERATOR.is_file():
        pytest.skip("tools/generate_stubs.py is not beside these tests")
    spec = importlib.util.spec_from_file_location("generate_stubs", GENERATOR)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_committed_types_and_stubs_are_generated():
    for path, text in _generator().render_all().items():
        assert path.read_text(encoding="utf-8") == text, (
            f"{path.relative_to(ROOT)} is not what tools/generate_stubs.py writes: run it and commit the result")


def test_every_function_has_a_docstring():
    import norvalt

    for name in norvalt.__all__:
        doc = getattr(norvalt, name).__doc__
        assert doc and doc.strip(), f"{name} has no docstring: add it to python/docs.h"
