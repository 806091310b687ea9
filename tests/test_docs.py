"""The examples of the README and of the stubs' docstrings are run, so they
cannot drift from what the module answers."""

import ast
import doctest
import re
import shlex
import subprocess
import sys
from pathlib import Path

import pytest

import norvalt
from norvalt import _extra, _norvalt

README = Path(__file__).parent.parent / "README.md"
PACKAGE = Path(norvalt.__file__).parent
STUBS = {"_norvalt.pyi": _norvalt, "_extra.pyi": _extra}

# Long answers are wrapped at their blanks in the README.
FLAGS = doctest.NORMALIZE_WHITESPACE | doctest.ELLIPSIS


def _blocks(language):
    text = README.read_text(encoding="utf-8")
    return [(text.count("\n", 0, m.start()) + 2, m.group(1))
            for m in re.finditer(rf"^```{language}\n(.*?)^```$", text, re.S | re.M)]


def _run_doctest(source, name, line, globs):
    parser = doctest.DocTestParser()
    test = parser.get_doctest(source, dict(globs), name, str(README), line)
    runner = doctest.DocTestRunner(optionflags=FLAGS)
    report = []
    runner.run(test, out=report.append)
    assert test.examples, f"{name}: no examples"
    assert runner.failures == 0, "".join(report)


README_EXAMPLES = _blocks("python")


@pytest.mark.parametrize("line, source", README_EXAMPLES, ids=[f"line{n}" for n, _ in README_EXAMPLES])
def test_readme_python_examples(line, source):
    _run_doctest(source, f"README.md:{line}", line, {"norvalt": norvalt})


def test_readme_shows_every_function():
    shown = "\n".join(source for _, source in README_EXAMPLES)
    missing = [name for name in _norvalt.__all__ if f"norvalt.{name}(" not in shown]
    assert missing == []


def _reference_rows():
    """(name, parameters, module) of each row of the function reference."""
    text = README.read_text(encoding="utf-8")
    section = text[text.index("\n## Function reference\n"):]
    section = section[:section.index("\n## ", 1)]
    return re.findall(r"^\| `(\w+)(\(.*?\))` \| `(_\w+)` \| [^|\n]+\|$", section, re.M)


def test_function_reference_lists_every_public_function_in_order():
    rows = _reference_rows()
    listed = [name for name, _, _ in rows]
    missing = [name for name in norvalt.__all__ if name not in listed]
    assert missing == [], f"the function reference of README.md lacks {', '.join(missing)}"
    unknown = [name for name in listed if name not in norvalt.__all__]
    assert unknown == [], f"the function reference of README.md lists what norvalt lacks: {', '.join(unknown)}"
    assert listed == norvalt.__all__, "the function reference is not in the order of norvalt.__all__"


@pytest.mark.parametrize("name, parameters, module", _reference_rows(), ids=lambda value: value)
def test_function_reference_row_matches_the_function(name, parameters, module):
    where = {"_norvalt": _norvalt, "_extra": _extra}[module]
    assert name in where.__all__, f"{name} is not in norvalt.{module}"
    assert getattr(where, name).__text_signature__ == parameters, name


def _shell_sessions():
    """(command, expected output) for each "$ " line of the sh blocks."""
    sessions = []
    for _, block in _blocks("sh"):
        lines = block.splitlines()
        for i, line in enumerate(lines):
            if line.startswith("$ "):
                output = []
                for following in lines[i + 1:]:
                    if following.startswith("$ "):
                        break
                    output.append(following)
                sessions.append((line[2:], output))
    return sessions


def test_readme_command_line_examples():
    sessions = _shell_sessions()
    checked = 0
    status = None
    for command, expected in sessions:
        if command == "echo $?":
            assert [str(status)] == expected, "exit status"
            continue
        words = shlex.split(command)
        if any(w in ("<", ">", "|") for w in words):
            continue  # an illustration with files of the reader's own
        assert words[:3] == ["python", "-m", "norvalt"], command
        run = subprocess.run([sys.executable, *words[1:]], capture_output=True, text=True)
        assert run.stdout.splitlines() == expected, command
        status = run.returncode
        checked += 1
    assert checked > 0


def test_readme_example_command_runs():
    commands = [line for _, block in _blocks("sh") for line in block.splitlines()
                if line.startswith("python -c ")]
    assert commands
    for command in commands:
        words = shlex.split(command)
        run = subprocess.run([sys.executable, *words[1:]], capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        assert "'is_valid': True" in run.stdout


def _stub_docstrings(stub):
    tree = ast.parse((PACKAGE / stub).read_text(encoding="utf-8"))
    found = []
    for node in tree.body:
        if not isinstance(node, ast.FunctionDef):
            continue
        # The overloads of one function: one entry, with the docstring one of them has.
        if found and found[-1][0] == node.name:
            if found[-1][2] is None:
                found[-1] = (node.name, node.lineno, ast.get_docstring(node, clean=True))
            continue
        found.append((node.name, node.lineno, ast.get_docstring(node, clean=True)))
    return found


@pytest.mark.parametrize("stub", STUBS)
def test_every_function_has_a_stub_with_a_docstring(stub):
    assert [name for name, _, _ in _stub_docstrings(stub)] == STUBS[stub].__all__


STUB_DOCSTRINGS = [(stub, *entry) for stub in STUBS for entry in _stub_docstrings(stub)]


@pytest.mark.parametrize("stub, name, line, docstring", STUB_DOCSTRINGS,
                         ids=[name for _, name, _, _ in STUB_DOCSTRINGS])
def test_stub_docstring_example(stub, name, line, docstring):
    assert docstring and ">>> " + name + "(" in docstring
    _run_doctest(docstring, f"{stub}:{name}", line, vars(STUBS[stub]))


def test_project_urls_resolve_from_the_package_index():
    # A relative link in the metadata resolves against nothing where the
    # package is shown: each one must carry its scheme and host.
    tomllib = pytest.importorskip("tomllib")
    project = tomllib.loads((README.parent / "pyproject.toml").read_text(encoding="utf-8"))["project"]
    relative = {name: url for name, url in project.get("urls", {}).items()
                if not re.match(r"https://[^/\s]+/", url)}
    assert relative == {}
