"""Allocation failure at every step: every call of every module function,
valid and invalid input and each breach of the calling rules, with its n-th
allocation failing for each n up to the call's own number of allocations,
answers what it answers without failures or raises MemoryError, and moves
no reference. The import itself is swept the same way: a failed import
raises and leaves the next one working.

The function is called from C (tests/native/fail_allocations.c, built here
against the running interpreter's headers), so that only its own
allocations are counted and failed, not the interpreter's frames and
tracebacks around it.
"""

import gc
import importlib.util
import os
import shlex
import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

import pytest

import norvalt
from arrow_ctypes import read_exported
from conftest import FASTCALL_BUILD
from leak_check import call_table, immortal

HERE = Path(__file__).resolve().parent
HARNESS = HERE / "native" / "fail_allocations.c"

# No call of the module comes near this many allocations; reaching it means
# the sweep never ends.
MAX_ALLOCATIONS = 5000


def _compiler():
    for candidate in (os.environ.get("CC"), sysconfig.get_config_var("CC"), "cc", "gcc", "clang"):
        if candidate and shutil.which(shlex.split(candidate)[0]):
            return shlex.split(candidate)
    pytest.fail("a C compiler is needed to build the allocation-failure harness")


def _plain_environment():
    # The compiler must not run under a sanitizer runtime preloaded into the suite.
    return {k: v for k, v in os.environ.items()
            if k not in ("LD_PRELOAD", "PYTHONMALLOC") and not k.endswith("SAN_OPTIONS")}


def build_harness(directory):
    include = sysconfig.get_paths()["include"]
    if not (Path(include) / "Python.h").is_file():
        pytest.fail(f"the interpreter's headers are needed to build the harness: no Python.h in {include}")
    target = directory / ("fail_allocations" + sysconfig.get_config_var("EXT_SUFFIX"))
    subprocess.run(_compiler() + ["-O1", "-shared", "-fPIC", "-Wall", "-I", include, str(HARNESS),
                                  "-o", str(target)], check=True, env=_plain_environment())
    return target


def load_harness(path):
    spec = importlib.util.spec_from_file_location("fail_allocations", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


@pytest.fixture(scope="module")
def harness_path(tmp_path_factory):
    return build_harness(tmp_path_factory.mktemp("fail_allocations"))


@pytest.fixture(scope="module")
def harness(harness_path):
    return load_harness(harness_path)


def _outcome(answer, error):
    if error is not None:
        return ("error", type(error), str(error))
    if hasattr(answer, "__arrow_c_array__"):
        # A column is a new object each call: compare what it exports.
        return ("answer", read_exported(answer))
    return ("answer", answer)


def _total_refcount():
    return sys.gettotalrefcount() if hasattr(sys, "gettotalrefcount") else None


def _shared(value):
    """Whether the interpreter itself hands out this object (None, a bool,
    the empty tuple, a small int, a text of one character), so that its
    count moves with whatever else runs, or keeps it forever (an interned
    keyword such as "kind" from 3.12 on), so that its count means nothing."""
    return (value is None or isinstance(value, bool) or value == ()
            or (type(value) is int and -5 <= value <= 256)
            or (type(value) is str and len(value) <= 1)
            or immortal(value))


def sweep(harness, function, args, kwargs):
    """Fails each allocation of the call in turn; answers how many it makes.
    Every outcome is the plain one or a MemoryError. Then, once a first pass
    has let the interpreter fill whatever caches its error paths use, a
    second pass leaves the reference counts of the arguments (and the
    interpreter's total, where it keeps one) as it found them: a reference
    leaked or dropped on any path moves them on every pass. (Counted per pass,
    not per call: arguments such as 1 or 'x' are the interpreter's shared
    objects, which its own caches take and release between calls; those are
    left out.)"""
    failed, answer, error, _ = harness.call(function, args, kwargs, -1)
    expected = _outcome(answer, error)
    answer = error = None
    for count in range(MAX_ALLOCATIONS):
        failed, answer, error, _ = harness.call(function, args, kwargs, count)
        outcome = _outcome(answer, error)
        answer = error = None
        if not failed:
            # The call made `count` allocations, and each of them has failed once.
            assert outcome == expected, (count, outcome, expected)
            break
        assert outcome == expected or outcome[:2] == ("error", MemoryError), (count, outcome, expected)
    else:
        pytest.fail(f"more than {MAX_ALLOCATIONS} allocations")
    tracked = [o for o in (args, kwargs, *args, *kwargs.keys(), *kwargs.values()) if not _shared(o)]
    # No collection runs during the pass: garbage left by whatever ran before
    # (the suite's own cycles may hold an argument such as "iban") would
    # otherwise be freed in it, and only the calls may move the counts.
    gc.disable()
    try:
        refcounts = [sys.getrefcount(o) for o in tracked]
        total = _total_refcount()
        for n in range(count):
            harness.call(function, args, kwargs, n)
        assert [sys.getrefcount(o) for o in tracked] == refcounts
        assert _total_refcount() == total
    finally:
        gc.enable()
    return count


@pytest.mark.parametrize("name", norvalt.__all__)
def test_every_call_survives_every_allocation_failure(harness, name):
    function = getattr(norvalt, name)
    counts = [sweep(harness, function, args, kwargs)
              for args, kwargs, _expected in call_table(name)
              # On the vector-call build the interpreter refuses a keyword
              # that is not a str before the function runs: nothing of ours.
              if not (FASTCALL_BUILD and not all(isinstance(k, str) for k in kwargs))]
    # The calls do allocate (an empty text may not): a sweep of none would prove nothing.
    assert max(counts) > 0


@pytest.mark.parametrize("quiet", [False, True])
def test_the_command_lines_block_helper_survives_every_allocation_failure(harness, quiet):
    from norvalt import _extra
    block = b"DE89370400440532013000\r\nDE00\n\xff\nGB82 WEST 1234 5698 7654 32\n\"\\\x01\xc3\xa9\n"
    for args in [("iban", block, quiet, True), ("iban", block, quiet, False),
                 ("email", bytearray(block), quiet, True), ("ibn", block, quiet, True),
                 ("iban", "text", quiet, True), ("iban", block, quiet, True, None, True, 7)]:
        sweep(harness, _extra._json_lines, args, {})


def test_the_command_lines_chunked_output_survives_every_allocation_failure(harness):
    # A line whose JSON fills several chunks, handed to a writer as it is made.
    from norvalt import _extra
    chunks = []
    block = b"DE00\n" + b"\x01" * 400_000 + b"\nGB82 WEST 1234 5698 7654 32\n"
    for args in [("iban", block, False, True, chunks.append), ("email", bytearray(block), True, True, chunks.append)]:
        sweep(harness, _extra._json_lines, args, {})
        chunks.clear()


def test_repr_of_a_column_survives_every_allocation_failure(harness):
    from arrow_ctypes import Producer
    producer = Producer()
    for function in (norvalt.is_valid_many, norvalt.validate_many):
        source = producer.array_source(producer.string_schema("u"), producer.string_array(["DE00", None]))
        assert sweep(harness, repr, (function("iban", source),), {}) > 0
