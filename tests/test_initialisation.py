"""The initialisation of the compiled modules: once per process, a failed one
does not count, and never outside the main interpreter.

Each case runs in a fresh interpreter of its own (a module can be made once
per process); the allocation-failure sweep of the import forks one child per
allocation to fail.
"""

import json
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

import norvalt
from test_allocation_failures import build_harness

MODULES = ["norvalt._norvalt", "norvalt._extra"]
IBAN = "DE89370400440532013000"
SUB_INTERPRETER = "cannot be imported in a sub-interpreter: only the main interpreter is supported"


def python(code, *args):
    out = subprocess.run([sys.executable, "-c", textwrap.dedent(code), *args],
                         capture_output=True, text=True, timeout=600)
    assert out.returncode == 0, out.stdout + out.stderr
    return out.stdout


@pytest.mark.parametrize("name", MODULES)
def test_a_second_initialisation_raises_import_error(name):
    out = python("""
        import sys, importlib
        name = sys.argv[1]
        first = importlib.import_module(name)
        del sys.modules[name]
        try:
            importlib.import_module(name)
        except ImportError as error:
            print(error)
        print(getattr(first, first.__all__[0])("%s"))
    """ % IBAN, name)
    assert out.splitlines() == [f"{name} may be initialised only once per interpreter process", "True"]


# Modules that the package's import would pay for and never needs: typing,
# functools and re cost more than the compiled modules; the engines' and
# pydantic's modules load only with norvalt.pandas, .polars and .pydantic.
HEAVY = ["typing", "functools", "re", "enum", "collections", "inspect", "dataclasses",
         "pydantic", "pandas", "polars", "pyarrow", "numpy"]


def test_the_import_loads_nothing_heavy():
    out = python("""
        import sys
        before = set(sys.modules)
        import norvalt
        print(" ".join(sorted(set(sys.modules) - before)))
        assert norvalt.br.cnpj.is_valid("11.222.333/0001-81") and "in.pan" in norvalt.KINDS
        print(" ".join(sorted(set(sys.modules) - before)))
    """)
    at_import, after_use = (set(line.split()) for line in out.splitlines())
    assert {"norvalt", "norvalt._norvalt", "norvalt._extra"} <= at_import
    # the national namespaces are made on first use, not by the import
    assert "norvalt._namespaces" not in at_import and "norvalt._namespaces" in after_use
    assert not after_use & set(HEAVY), sorted(after_use & set(HEAVY))


def test_the_national_namespaces_are_bound_on_first_use():
    out = python("""
        import norvalt
        listed = "br" in dir(norvalt) and "in_" in dir(norvalt)
        from norvalt import br
        print(listed, br is norvalt.br, norvalt.in_ is getattr(norvalt, "in"), "br" in vars(norvalt))
        print(hasattr(norvalt, "zz"), hasattr(norvalt, "validate_br.cnpj"))
        try:
            norvalt.zz
        except AttributeError as error:
            print(error)
    """)
    assert out.splitlines() == ["True True True True", "False False", "module 'norvalt' has no attribute 'zz'"]


# ---------------------------------------------------------------- allocation failure

SWEEP = """
import importlib.util, json, os, sys, types
harness_path, target, package_dir, report, jobs = sys.argv[1:6]
spec = importlib.util.spec_from_file_location("fail_allocations", harness_path)
harness = importlib.util.module_from_spec(spec)
spec.loader.exec_module(harness)
assert not any(name.startswith("norvalt") for name in sys.modules)


def child(n, out):
    if target.startswith("norvalt."):
        # The package's own Python code is the interpreter's business: the
        # compiled module is imported into a bare package object.
        package = types.ModuleType("norvalt")
        package.__path__ = [package_dir]
        sys.modules["norvalt"] = package
    failed, answer, error, count = harness.call(__import__, (target,), None, n)
    first = None if error is None else [type(error).__name__, str(error)]
    error = None
    try:
        module = __import__(target, fromlist=["*"])
        retry = "ok" if module.__all__ else "empty"
        if target.startswith("norvalt."):
            retry = repr(getattr(module, module.__all__[0])("%s"))
    except BaseException as caught:
        retry = type(caught).__name__ + ": " + str(caught)
    os.write(out, (json.dumps([n, failed, first, retry]) + "\\n").encode())
    return failed


report = os.open(report, os.O_WRONLY | os.O_APPEND | os.O_CREAT | os.O_TRUNC)
running, n, done = {}, 0, None
while done is None or running:
    while done is None and len(running) < int(jobs):
        pid = os.fork()
        if pid == 0:
            reached = False
            try:
                reached = child(n, report)
            finally:
                os._exit(0 if reached else 10)
        running[pid] = n
        n += 1
    pid, status = os.wait()
    m = running.pop(pid)
    if os.WIFEXITED(status) and os.WEXITSTATUS(status) == 10:
        # the first offset the import no longer reaches ends the sweep
        done = m if done is None else min(done, m)
    elif status != 0:
        os.write(report, (json.dumps([m, "crashed", status]) + "\\n").encode())
    if n > 20000:
        break
""" % IBAN


def import_sweep(harness_path, target, tmp_path):
    """{offset: (failed, first outcome, retry)} for each allocation of the import, and the crashes."""
    report = tmp_path / f"{target}.jsonl"
    package_dir = str(Path(norvalt.__file__).parent)
    subprocess.run([sys.executable, "-c", SWEEP, str(harness_path), target, package_dir,
                    str(report), "8"], check=True, timeout=900)
    rows = [json.loads(line) for line in report.read_text().splitlines()]
    crashes = sorted(row[0] for row in rows if row[1] == "crashed")
    return {row[0]: row[1:] for row in rows if row[1] != "crashed"}, crashes


@pytest.fixture(scope="module")
def harness_path(tmp_path_factory):
    return build_harness(tmp_path_factory.mktemp("fail_allocations"))


# What the interpreter's own import machinery raises when an allocation of
# its own fails, besides MemoryError: its module lock, and (3.11 on) errors it
# loses while recording a traceback or in its zip importer.
def _the_interpreters_own(first):
    kind, message = first
    if kind == "RuntimeError":
        return message == "can't allocate lock"
    if kind == "SystemError":
        return "create_dynamic" not in message and "exec_dynamic" not in message
    return False


@pytest.mark.parametrize("target", MODULES)
def test_a_failed_import_leaves_the_next_one_working(harness_path, target, tmp_path):
    outcomes, crashes = import_sweep(harness_path, target, tmp_path)
    if crashes:
        # Some interpreters crash on their own when an allocation fails while
        # they record a single-phase extension module (3.13.0 does): shown by
        # the same sweep over their own test module of that kind.
        control = "_testsinglephase"
        try:
            __import__(control)
        except ImportError:
            pytest.fail(f"the import crashed when allocations {crashes} failed")
        _, control_crashes = import_sweep(harness_path, control, tmp_path)
        if control_crashes:
            pytest.skip(f"this interpreter crashes by itself when an allocation fails during the "
                        f"import of a single-phase extension module ({control} at {control_crashes})")
        pytest.fail(f"the import crashed when allocations {crashes} failed; {control} did not")
    count = min(n for n, (failed, _, _) in outcomes.items() if not failed)
    assert count > 100  # the sweep reached the module's own initialisation
    for n in range(count):
        failed, first, retry = outcomes[n]
        assert first is None or first[0] == "MemoryError" or _the_interpreters_own(first), (n, first)
        assert retry == "True", (n, first, retry)
    assert outcomes[count][1:] == [None, "True"]


# ---------------------------------------------------------------- sub-interpreters

# Runs in a sub-interpreter; reports on the shared standard output.
IMPORT_IN_SUB = r'''
import os
try:
    import norvalt
    os.write(1, b"sub: imported\n")
except ImportError as error:
    os.write(1, ("sub: ImportError: %s\n" % error).encode())
'''

MECHANISMS = {
    # a legacy sub-interpreter (the interpreter's test module)
    "legacy _testcapi.run_in_subinterp": ("_testcapi", "_testcapi.run_in_subinterp(CODE)"),
    # 3.8 to 3.12: isolated from 3.12 on
    "_xxsubinterpreters": ("_xxsubinterpreters", "i = _xxsubinterpreters.create()\n"
                           "_xxsubinterpreters.run_string(i, CODE)\n"
                           "_xxsubinterpreters.destroy(i)"),
    # 3.13 on: isolated, and with the legacy configuration
    "_interpreters isolated": ("_interpreters", "i = _interpreters.create()\n"
                               "_interpreters.run_string(i, CODE)\n"
                               "_interpreters.destroy(i)"),
    "_interpreters legacy": ("_interpreters", "i = _interpreters.create(_interpreters.new_config('legacy'))\n"
                             "_interpreters.run_string(i, CODE)\n"
                             "_interpreters.destroy(i)"),
}


def _has(module):
    try:
        __import__(module)
    except ImportError:
        return False
    return True


@pytest.mark.parametrize("mechanism", MECHANISMS)
@pytest.mark.parametrize("order", ["sub-interpreter first", "main interpreter first"])
def test_an_import_outside_the_main_interpreter_fails_clearly(mechanism, order):
    module, run = MECHANISMS[mechanism]
    if not _has(module):
        pytest.skip(f"this interpreter has no {module}")
    main = f"import norvalt\nprint('main:', norvalt.is_valid_iban('{IBAN}'), flush=True)\n"
    sub = f"import {module}\nCODE = {IMPORT_IN_SUB!r}\n{run}\n"
    code = sub + main + sub if order == "sub-interpreter first" else main + sub + main
    lines = python(code).splitlines()
    subs = [line for line in lines if line.startswith("sub:")]
    mains = [line for line in lines if line.startswith("main:")]
    assert len(subs) == 2 - (order == "main interpreter first") and len(mains) >= 1, lines
    for line in subs:
        # ours; or, for an isolated one, the interpreter's own refusal of a
        # module of single-phase initialisation
        assert SUB_INTERPRETER in line or "does not support loading in subinterpreters" in line, line
        assert line.startswith("sub: ImportError: ")
    # the main interpreter's import works before and after
    assert set(mains) == {"main: True"}
