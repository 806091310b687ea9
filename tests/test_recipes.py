"""The recipes of the README's "Columns and streams" run against the real
engines: each block that opens with "# needs: a, b" is saved as a script and
run as it is written, in a process of its own, as a reader who copies it
would (an engine that starts worker processes imports the script again
there), and is skipped where one of those packages is not installed (the
`engines` extra installs them all)."""

import importlib.util
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from conftest import SANITIZED, SANITIZER_SAFE_ENGINES

README = Path(__file__).parent.parent / "README.md"


def recipes():
    text = README.read_text(encoding="utf-8")
    found = []
    for match in re.finditer(r"^```py\n# needs: (.*?)\n(.*?)^```$", text, re.S | re.M):
        needs = [name.strip() for name in match.group(1).split(",")]
        line = text.count("\n", 0, match.start()) + 3  # the first line after "# needs:"
        found.append(pytest.param(needs, match.group(2), line, id=needs[0]))
    return found


RECIPES = recipes()


def test_every_engine_has_a_recipe():
    shown = {params.values[0][0] for params in RECIPES}
    assert shown == {"pyarrow", "polars", "pandas", "duckdb", "dask", "pyspark"}


@pytest.mark.parametrize("needs, source, line", RECIPES)
def test_recipe(needs, source, line, tmp_path):
    for name in needs:
        if SANITIZED and name not in SANITIZER_SAFE_ENGINES:
            pytest.skip(f"{name} is not built for the preloaded sanitizer")
        if importlib.util.find_spec(name) is None:
            pytest.skip(f"{name} is not installed (pip install '.[engines]')")
    if "pyspark" in needs and shutil.which("java") is None:
        pytest.skip("PySpark needs Java")
    script = tmp_path / "recipe.py"
    # Blank lines before it, so that a traceback names the README's line.
    script.write_text("\n" * (line - 1) + source, encoding="utf-8")
    run = subprocess.run([sys.executable, str(script)], cwd=tmp_path, capture_output=True, text=True,
                         env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
    assert run.returncode == 0, f"the recipe at README.md:{line} failed:\n{run.stderr}"


def test_a_recipe_that_starts_processes_guards_its_main():
    # A spawned worker imports the saved script again: its work must wait for
    # the __main__ guard, or each worker starts a cluster of its own.
    for needs, source, _ in (params.values for params in RECIPES):
        if "distributed" in needs:
            assert 'if __name__ == "__main__":' in source, needs[0]
