"""Leak check: every module function, called at least 200,000 times over its
typical valid and invalid texts and over every breach of the calling rules,
must leave the process's memory and the argument objects as it found them.

For each function the traced Python memory (tracemalloc) and the resident
size are read after a warm-up and again after the calls, and the reference
counts of every argument object (and of None, True and False, which results
hand out) are compared. Prints one line per function; exits 1 on any growth.

    python tests/leak_check.py [--calls N] [--jobs N] [name ...]
"""

import argparse
import collections
import gc
import inspect
import os
import pathlib
import subprocess
import sys
import time
import tracemalloc

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import norvalt  # noqa: E402
from conftest import TEXT_FUNCTIONS  # noqa: E402
from typical_inputs import calls_for, texts_for  # noqa: E402

# One leaked object on even one call path in fifty shows far above these.
TRACED_LIMIT = 64 * 1024
RSS_LIMIT = 2 * 1024 * 1024
# The interpreter settles its own caches over the first calls of a new
# error path (a few references to None come and go): warm up in windows
# until one window leaves every count as it was.
WINDOW = 20_000
MAX_WINDOWS = 20


class Text(str):
    pass


# The bulk functions take a kind and a column: their own table of calls.
BULK = ["is_valid_many", "validate_many"]


def bulk_call_table():
    # Arguments the interpreter shares (small ints, parameter names as
    # values) would show its own reference traffic: none is used.
    iban, email = texts_for("validate_iban"), texts_for("validate_email")
    calls = [
        (("iban", iban), {}, None),
        (("email", tuple(email)), {}, None),
        (("iban", iban), {"strict": True, "threads": 1000}, None),
        (("vat", texts_for("validate_vat"), False, None), {}, None),
        (("iban", []), {}, None),
        (("iban", iban + [3]), {}, TypeError),
        (("iban", (Text("DE89"), None)), {}, TypeError),
        (("IBAN", iban), {}, ValueError),
        (("iban", "DE89"), {}, TypeError),
        (("iban", 3), {}, TypeError),
        (("iban", iban), {"threads": -1000}, ValueError),
        (("iban", iban), {"strict": 1.5}, TypeError),
        (("iban", [iban[0] + "\ud800"]), {}, UnicodeEncodeError),
    ]
    try:
        import pyarrow as pa
    except ImportError:
        return calls
    mixed = iban + [None] + email
    calls += [
        (("iban", pa.array(mixed)), {}, None),
        (("email", pa.array(mixed, pa.string_view())[3:]), {"threads": 1003}, None),
        (("iban", pa.chunked_array([mixed, [], mixed], pa.large_string())), {}, None),
        (("iban", pa.table({"iban": mixed})), {"strict": True}, None),
        (("iban", pa.array([1, 2])), {}, TypeError),
    ]
    return calls


def call_table(name):
    """(args, kwargs, expected exception or None) for one function."""
    if name in BULK:
        return bulk_call_table()
    if name == "kinds":
        return [((), {}, None), (("iban",), {}, TypeError), ((), {"kind": "iban"}, TypeError)]
    # The parameters a call may give by position (a keyword-only flag keeps its default).
    parameters = [p.name for p in inspect.signature(getattr(norvalt, name)).parameters.values()
                  if p.kind is p.POSITIONAL_OR_KEYWORD]
    p = parameters[0]
    rest = ("a",) * (len(parameters) - 1)  # the other arguments, where there are any
    texts = texts_for(name)
    calls = [(args, {}, None) for t in texts for args in calls_for(name, t)]
    calls += [((), dict(zip(parameters, calls_for(name, t)[0])), None) for t in texts[:4]]
    if p == "kind":
        # a kind by name: str subclasses for both, an unknown kind, and the flag
        calls.append(((Text("iban"), Text(texts[0])), {}, None))
        calls.append((("ibna", texts[0]), {}, ValueError))
        if name != "complete":
            calls += [(("vat", texts[0]), {"strict": True}, None), (("iban", texts[0]), {"strict": 1}, TypeError)]
    else:
        calls.append(((Text(texts[0]), *rest), {}, None))
    calls += [
        ((), {}, TypeError),
        (("a", "b", *rest), {}, TypeError),
        (("a", "b", *rest), {p: "c"}, TypeError),
        (("a",), {p: "b"}, TypeError),
        ((), {"text": "a"}, TypeError),
        ((), {p: "a", "text": "b"}, TypeError),
        ((), {1: "x"}, TypeError),
        ((None, *rest), {}, TypeError),
        ((b"DE89", *rest), {}, TypeError),
        ((), {p: 1234, **dict.fromkeys(parameters[1:], "a")}, TypeError),
        ((collections.OrderedDict(), *rest), {}, TypeError),
        ((texts[0] + "\ud800", *rest), {}, UnicodeEncodeError),
        ((), {**dict.fromkeys(parameters[1:], "a"), p: "\udfff" + texts[0]}, UnicodeEncodeError),
    ]
    return calls


SINGLETONS = (None, True, False)


def immortal(o):
    """From 3.12 on the interpreter keeps some objects ('' and the like)
    forever and stops counting their references; a module of the cp38 stable
    ABI still moves their counts, which then mean nothing, and none of them
    can be leaked."""
    if hasattr(sys, "_is_immortal"):
        return sys._is_immortal(o)
    return sys.version_info >= (3, 12) and sys.getrefcount(o) >= 2**31


def tracked_objects(calls):
    objects = list(SINGLETONS)
    for args, kwargs, _ in calls:
        objects += [o for o in (args, kwargs, *args, *kwargs.keys(), *kwargs.values())
                    if not any(o is s for s in SINGLETONS) and not immortal(o)]
    return objects


def refcounts(objects):
    return [sys.getrefcount(o) for o in objects]


def rss():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def run(function, calls, count):
    done = 0
    while done < count:
        for args, kwargs, expected in calls:
            try:
                function(*args, **kwargs)
            except (TypeError, ValueError, UnicodeEncodeError) as error:
                if not isinstance(error, expected or ()):
                    raise
            else:
                if expected is not None:
                    raise AssertionError(f"{function.__name__}{args!r} {kwargs!r} did not raise")
        done += len(calls)
    return done


def check(name, count):
    function = getattr(norvalt, name)
    calls = call_table(name)
    objects = tracked_objects(calls)
    counts_before = refcounts(objects)
    for _ in range(MAX_WINDOWS):
        run(function, calls, WINDOW)
        gc.collect()
        counts = refcounts(objects)
        if counts == counts_before:
            break
        counts_before = counts
    traced_before = tracemalloc.get_traced_memory()[0]
    rss_before = rss()
    start = time.perf_counter()
    done = run(function, calls, count)
    seconds = time.perf_counter() - start
    gc.collect()
    traced = tracemalloc.get_traced_memory()[0] - traced_before
    grown = rss() - rss_before
    counts_after = refcounts(objects)
    deltas = [a - b for a, b in zip(counts_after, counts_before)]
    changed = [(repr(o)[:40], d) for o, d in zip(objects, deltas) if d]
    # The interpreter itself takes and drops a few references to the
    # singletons now and then; a reference leaked or dropped per call on any
    # one path moves a count by at least the calls made on that path.
    per_path = done // len(calls)
    singletons = len(SINGLETONS)
    # From 3.12 on the singletons are immortal too: a cp38-abi3 module built
    # on older headers still counts their references, and the interpreter
    # stops counting again once the count is back at its immortal mark, so
    # None hovers there and its count says nothing (3.8 to 3.11 check them).
    counted = [not immortal(o) for o in SINGLETONS]
    leaked = any(deltas[singletons:]) or any(abs(d) >= per_path
                                             for d, checked in zip(deltas, counted) if checked)
    ok = traced <= TRACED_LIMIT and grown <= RSS_LIMIT and not leaked
    print(f"{'ok  ' if ok else 'LEAK'} {name:24} {done:8d} calls {len(calls):3d} paths "
          f"traced {traced:+8d} B  rss {grown / 1024:+8.0f} KiB  refcounts "
          f"{'unchanged' if not changed else changed}  {seconds:5.1f}s", flush=True)
    return ok


def usable_cores():
    return len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (os.cpu_count() or 1)


def in_processes(names, calls, jobs):
    """Each function checked in one of `jobs` processes of their own; the
    lines printed in the order of names, the failures named."""
    groups = [names[i::jobs] for i in range(jobs)]
    children = [subprocess.Popen([sys.executable, __file__, "--calls", str(calls), "--jobs", "1", *group],
                                 stdout=subprocess.PIPE, text=True) for group in groups]
    lines, statuses = {}, []
    for group, child in zip(groups, children):
        out, _ = child.communicate()
        statuses.append(child.returncode)
        for name, line in zip(group, out.splitlines()):
            lines[name] = line
    for name in names:
        print(lines.get(name, f"LEAK {name:24} no answer from its process"), flush=True)
    failures = [name for name in names if not lines.get(name, "LEAK").startswith("ok")]
    if not failures and any(statuses):
        failures = ["a process that exited with " + ", ".join(map(str, statuses))]
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--calls", type=int, default=200_000)
    parser.add_argument("--jobs", type=int, default=usable_cores(),
                        help="processes to share the functions among (default: the usable cores)")
    parser.add_argument("names", nargs="*")
    options = parser.parse_args()
    names = options.names or list(TEXT_FUNCTIONS) + BULK
    jobs = max(1, min(options.jobs, len(names)))
    if jobs > 1:
        failures = in_processes(names, options.calls, jobs)
    else:
        tracemalloc.start()
        failures = [name for name in names if not check(name, options.calls)]
    print(f"{len(names)} functions, {len(failures)} with growth{': ' + ', '.join(failures) if failures else ''}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
