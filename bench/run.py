"""Benchmark of norvalt against its peers and the call-overhead floor.

    python -m pip install ".[bench]"
    python bench/run.py            # full run; writes bench/results/
    python bench/run.py --quick    # fewer rounds, for a look
    python bench/run.py --compare cp38=path/to/_norvalt.abi3.so --compare before=...
    python bench/run.py --bulk-only  # the column rows alone; writes bench/results/bulk.md

Every row times norvalt's function, the floors of the same result shape in
both calling conventions, each peer and each other build named by
--compare on the same text (or the same 4096 varied texts, one call each),
interleaved round by round so that drift of the machine touches all of them
alike. Figures are ns per call as timeit gives them (the loop's own few ns
included), the median over the rounds; ratios are the median of the ratios
within each round.

The column rows (the `engines` extra and iban-validation-polars) time the
bulk functions over a million values per kind against the core's own loop
in C++, the one-text functions under map(), iban-validation-polars and a
pyarrow.compute regular expression.
"""

import argparse
import datetime
import importlib.util
import json
import os
import platform
import shlex
import statistics
import subprocess
import sys
import sysconfig
import tempfile
import time
import timeit
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import cases as C  # noqa: E402

import norvalt  # noqa: E402


# ---------------------------------------------------------------- the floor

def compiler():
    cc = os.environ.get("CC") or sysconfig.get_config_var("CC") or "cc"
    return shlex.split(cc)


def load_extension(name, path):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def build_floor(build_dir: Path, fastcall: bool):
    """Compiles bench/floor.c against this interpreter's headers and loads it:
    the 3.8 convention (_floor), or the 3.10 one (_floor_fast)."""
    source = HERE / "floor.c"
    name = "_floor_fast" if fastcall else "_floor"
    target = build_dir / f"{name}.abi3.so"
    include = sysconfig.get_paths()["include"]
    command = compiler() + ["-O2", "-shared", "-fPIC", "-Wall", "-I", include, str(source), "-o", str(target)]
    if fastcall:
        command.insert(-3, "-DFLOOR_FASTCALL")
    subprocess.run(command, check=True)
    return load_extension(name, target)


def is_fastcall_build(path) -> bool:
    """Whether a built _norvalt is the cp310-abi3 one: only it reads text in place."""
    try:
        out = subprocess.run(["nm", "-D", "--undefined-only", str(path)], capture_output=True, text=True,
                             check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return sys.version_info >= (3, 10)
    return "PyUnicode_AsUTF8AndSize" in out


# ---------------------------------------------------------------- timing

def call_with(function, inputs):
    """One call on a row's text, or on its arguments (C.Args)."""
    return function(*inputs) if isinstance(inputs, C.Args) else function(inputs)


def _timer(function, inputs):
    """A timer of one call on a text or on its arguments, or of one call on
    each of a tuple of texts."""
    if isinstance(inputs, C.Args):
        names = ", ".join(f"a{i}" for i in range(len(inputs)))
        return timeit.Timer(f"f({names})", setup=f"f = _f; {names}, = _x", globals={"_f": function, "_x": inputs})
    if isinstance(inputs, tuple):
        return timeit.Timer("for x in xs: f(x)", setup="f = _f; xs = _xs", globals={"_f": function, "_xs": inputs})
    return timeit.Timer("f(x)", setup="f = _f; x = _x", globals={"_f": function, "_x": inputs})


def _calibrate(timer, batch_seconds):
    number = 1
    while True:
        elapsed = timer.timeit(number)
        if elapsed >= batch_seconds / 4 or number >= 1 << 24:
            return max(1, int(number * batch_seconds / max(elapsed, 1e-9)))
        number *= 4


def interleaved(candidates, rounds, batch_seconds):
    """candidates: {key: (function, text or tuple of texts)} -> {key: [ns per call, one per round]}.

    Each round times one batch of every candidate, in an order that rotates
    from round to round, so a slow phase of the machine falls on all of them.
    """
    timers = {key: _timer(f, x) for key, (f, x) in candidates.items()}
    calls = {key: len(x) if isinstance(x, tuple) else 1 for key, (f, x) in candidates.items()}
    numbers = {key: _calibrate(t, batch_seconds) for key, t in timers.items()}
    samples = {key: [] for key in timers}
    keys = list(timers)
    for r in range(rounds):
        order = keys[r % len(keys):] + keys[: r % len(keys)]
        for key in order:
            samples[key].append(timers[key].timeit(numbers[key]) / (numbers[key] * calls[key]) * 1e9)
    return samples


def paired_ratio(numerator, denominator):
    """The median over rounds of the ratio within each round: what drift
    there is touches both sides of a round alike and cancels."""
    return statistics.median(a / b for a, b in zip(numerator, denominator))


# ---------------------------------------------------------------- answers

def describe(answer):
    if isinstance(answer, dict):
        if "is_valid" in answer:
            return "valid" if answer["is_valid"] else answer["error"]
        return "dict"
    return answer


def our_verdict(answer):
    if isinstance(answer, dict):
        return answer.get("is_valid", True)
    return answer


def describe_varied(answers):
    verdicts = [our_verdict(a) for a in answers]
    if all(isinstance(v, bool) or v is None for v in verdicts):
        found = sum(1 for v in verdicts if v not in (None, False))
        return f"{found} of {len(verdicts)} " + ("found" if any(v is None for v in verdicts) else "valid")
    return f"{len(set(verdicts))} distinct"


def load_peers(function, notes):
    loaded = []
    for peer in C.PEERS.get(function, []):
        try:
            loaded.append((peer, peer.make()))
        except ImportError:
            where = " (no wheel for this interpreter)" if peer.package == "fast-luhn" else ""
            notes.add(f"{peer.package} is not installed{where}: its cells are empty (pip install '.[bench]').")
    return loaded


def peer_inputs(peer, case):
    """The texts of the case the peer is timed on, or None when it takes none of them."""
    if peer.accepts is None:
        return case.inputs
    if case.texts is None:
        return case.text if peer.accepts(case.text) else None
    texts = tuple(t for t in case.texts if peer.accepts(t))
    return texts if len(texts) == len(case.texts) else None


def agreement(peer, call, inputs, ours):
    texts = inputs if isinstance(inputs, tuple) else (inputs,)
    agreed = 0
    for text in texts:
        try:
            agreed += peer.verdict(call(text)) == our_verdict(ours(text))
        except Exception:
            pass
    return agreed, len(texts)


# ---------------------------------------------------------------- the run

def run_cases(floors, builds, fastcall, rounds, batch_seconds, notes, log):
    rows = []
    registered = set(norvalt.__all__)
    own_floor = floors["fast" if fastcall else "varargs"]
    for case in C.CASES:
        row = {"function": case.function, "label": case.label, "text": case.text, "group": case.group,
               "floor": case.floor, "varied": case.texts is not None}
        if case.function not in registered:
            row["absent"] = True
            rows.append(row)
            continue
        ours = getattr(norvalt, case.function)
        if case.texts is None:
            answer = call_with(ours, case.text)
            row["answer"] = describe(answer)
            if row["answer"] != case.expect:
                notes.add(f"{case.function}({case.text!r}) answered {row['answer']!r}, expected {case.expect!r}.")
        else:
            row["answer"] = describe_varied([ours(t) for t in case.texts])
        inputs = case.inputs
        constant_floor = case.floor.startswith("noop")  # answers True; no dict shape
        floor_name = case.floor + ("" if constant_floor else "_interned")
        candidates = {"ours": (ours, inputs)}
        for convention, floor in floors.items():
            candidates["floor:" + convention] = (getattr(floor, floor_name), inputs)
        if not constant_floor:
            # The same shape with key strings made per call, for comparison.
            candidates["floor_per_call_keys"] = (getattr(own_floor, case.floor), inputs)
        for name, modules in builds.items():
            for module in modules:
                if hasattr(module, case.function):
                    candidates["build:" + name] = (getattr(module, case.function), inputs)
        peers = []
        for peer, call in load_peers(case.function, notes):
            taken = peer_inputs(peer, case)
            if taken is None:
                continue
            peers.append((peer, call, taken))
            candidates["peer:" + peer.name] = (call, taken)
        samples = interleaved(candidates, rounds, batch_seconds)
        times = {key: statistics.median(values) for key, values in samples.items()}
        row["ns"] = times["ours"]
        row["floors"] = {c: times["floor:" + c] for c in floors}
        row["floor_convention"] = "fast" if fastcall else "varargs"
        row["ratio"] = paired_ratio(samples["ours"], samples["floor:" + row["floor_convention"]])
        row["floor_per_call_keys_ns"] = times.get("floor_per_call_keys")
        row["builds"] = []
        for name in builds:
            if "build:" + name not in times:
                continue
            other = candidates["build:" + name][0]
            texts = case.texts if case.texts is not None else (case.text,)
            # A build whose answers differ (an older table, say) did other work.
            same = all(describe(call_with(other, t)) == describe(call_with(ours, t)) for t in texts)
            row["builds"].append({"name": name, "ns": times["build:" + name], "same_answers": same,
                                  "speedup": paired_ratio(samples["build:" + name], samples["ours"])})
        row["peers"] = []
        for peer, call, taken in peers:
            agreed, total = agreement(peer, call, taken, ours)
            key = "peer:" + peer.name
            row["peers"].append({"name": peer.name, "ns": times[key], "agrees": agreed == total,
                                 "agreed": agreed, "total": total, "compiled": peer.compiled,
                                 "note": peer.note, "speedup": paired_ratio(samples[key], samples["ours"])})
        rows.append(row)
        log(f"{case.function:24s} {case.label:8s} {row['ns']:9.1f} ns  floor {row['floors'][row['floor_convention']]:8.1f}"
            + "".join(f"  {b['name']} x{b['speedup']:.2f}" for b in row["builds"]))
    return rows


# ---------------------------------------------------------------- memory kept by the in-place read

def utf8_cache_memory():
    """What reading a str's UTF-8 bytes in place leaves on the str: CPython
    makes them once for a non-ASCII str and keeps them with it (an ASCII str's
    bytes are its own). Bytes per str, by sys.getsizeof and by tracemalloc."""
    import tracemalloc

    samples = [
        ("ASCII, 27 characters", "DE89 3704 0044 0532 0130 00"),
        ("Latin-1, 27 characters (é)", "é" * 27),
        ("Latin-1, 1,000 characters", "DE89 3704 0044 0532 0130 00" + "é" * 973),
        ("BMP, 1,000 characters (CJK)", "中" * 1000),
        ("astral, 100 characters (emoji)", "\U0001f600" * 100),
    ]
    rows = []
    for label, template in samples:
        text = "".join(list(template))  # a new str, its UTF-8 not made yet
        before = sys.getsizeof(text)
        tracemalloc.start()
        snapshot = tracemalloc.get_traced_memory()[0]
        norvalt.is_valid_iban(text)
        traced = tracemalloc.get_traced_memory()[0] - snapshot
        tracemalloc.stop()
        rows.append({"input": label, "characters": len(text), "utf8_bytes": len(text.encode()),
                     "size_before": before, "size_after": sys.getsizeof(text), "traced": traced})
    return rows
def run_scaling(floor, rounds, notes, log):
    """Long inputs against the noop floor of the build's own convention."""
    rows = []
    registered = set(norvalt.__all__)
    for length in C.SCALING_LENGTHS:
        for label, text in C.scaling_inputs(length):
            assert len(text) == length
            candidates = {"noop": (floor.noop, text)}
            for name in C.SCALING_FUNCTIONS:
                if name in registered:
                    candidates[name] = (getattr(norvalt, name), text)
            # Long inputs take milliseconds a call: fewer, longer batches.
            batch = 0.002 if length <= 100_000 else 0.05
            samples = interleaved(candidates, max(3, rounds if length <= 100_000 else rounds // 3), batch)
            times = {key: statistics.median(values) for key, values in samples.items()}
            row = {"length": length, "input": label, "noop_ns": times["noop"]}
            for name in C.SCALING_FUNCTIONS:
                if name in times:
                    row[name] = times[name]
                    row[name + "_answer"] = describe(getattr(norvalt, name)(text))
            rows.append(row)
            log(f"scaling {length:>10,} {label:18s} " + " ".join(f"{k}={v:.0f}" for k, v in times.items()))
    return rows


# ---------------------------------------------------------------- report

def machine():
    cpu = platform.processor() or platform.machine()
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    try:
        cc = subprocess.run(compiler() + ["--version"], capture_output=True, text=True).stdout.splitlines()[0]
    except (OSError, IndexError):
        cc = "?"
    try:
        commit = subprocess.run(["git", "-C", str(HERE), "rev-parse", "--short", "HEAD"],
                                capture_output=True, text=True).stdout.strip()
    except OSError:
        commit = ""
    try:
        load = " / ".join(f"{x:.1f}" for x in os.getloadavg())
    except OSError:
        load = "?"
    return {
        "load": load,
        "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
        "cpu": cpu,
        "cores": os.cpu_count(),
        "usable_cores": _cores(),
        "python": f"{platform.python_implementation()} {platform.python_version()}",
        "platform": platform.platform(),
        "compiler": cc,
        "norvalt": getattr(norvalt, "__version__", "?"),
        "commit": commit,
    }


def fmt_ns(ns):
    if ns is None:
        return ""
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e4:
        return f"{ns / 1e3:.1f} µs"
    if ns >= 1e3:
        return f"{ns / 1e3:.2f} µs"
    return f"{ns:.0f} ns"


def verdict_of_targets(row):
    """{target: met} for the targets of the row's group that apply to it."""
    target = C.TARGETS[row["group"]]
    marks = {"floor": row["ratio"] <= target.floor}
    for name, minimum in target.builds:
        for build in row["builds"]:
            if build["name"] == name and build.get("same_answers", True):
                marks[name] = build["speedup"] >= minimum
    compiled = [p["speedup"] for p in row["peers"] if p["compiled"]]
    if target.compiled is not None and compiled:
        marks["compiled"] = min(compiled) >= target.compiled
    python = [p["speedup"] for p in row["peers"] if not p["compiled"]]
    if target.python is not None and python:
        marks["python"] = min(python) >= target.python
    return marks


def mark(marks):
    return "".join("✓" if ok else "✗" for ok in marks.values())


def describe_target(group, target):
    parts = [f"≤ {target.floor}× the floor of its own convention"]
    parts += [f"≥ {minimum}× faster than the {name} build" for name, minimum in target.builds]
    if target.compiled is not None:
        parts.append(f"≥ {target.compiled}× faster than every compiled peer")
    if target.python is not None:
        parts.append(f"≥ {target.python:.0f}× faster than the fastest pure-Python peer")
    return "; ".join(parts)


def markdown(rows, scaling, memory, info, notes):
    out = []
    out.append("# norvalt benchmark: the last run\n")
    out.append(f"Run {info['date']} on {info['cpu']} ({info['cores']} cores), {info['python']}, "
               f"{info['platform']}; floors built with {info['compiler']}; norvalt {info['norvalt']}"
               + (f" at commit {info['commit']}" if info["commit"] else "")
               + f", its {info['build']} build; load average {info['load']} (1/5/15 min) when it ended.\n")
    out.append("ns per call as timeit measures it (the loop's own ~10 ns included), median of interleaved "
               "rounds; ratios and speed-ups are the median of the ratios within each round, so drift "
               "cancels. A *varied* row calls the function once on each of 4096 texts (about half valid, "
               "in a fixed random order) and gives the time per call; the other rows repeat one text, "
               "which the processor's branch predictor learns. *floors*: bench/floor.c, a C function that "
               "binds the argument, takes the UTF-8 bytes and builds a result of the same shape from "
               "constants (`noop`, and `noop2` for the two arguments of `make_iban`, answers `True`; `*_dict` inserts the same keys and value types, every "
               "value made per call, keys interned once), in the 3.8 convention (*varargs*: argument "
               "tuple and dict, a UTF-8 copy) and the 3.10 one (*fast*: METH_FASTCALL, the UTF-8 read in "
               "place). *×floor*: our time over the floor of our build's convention. *builds*: the same "
               "function of another build (`--compare`), its time over ours. Peers: *speed-up* = the "
               "peer's time over ours; **C** marks a compiled peer; ≠ a peer whose verdict differs from "
               "ours (on a varied row: on how many texts); notes in brackets say where a peer does other "
               "work.\n")
    out.append("Targets (✓ met, ✗ missed, in the order listed):\n")
    measured = [r for r in rows if not r.get("absent")]
    for group, label in (("verdict", "is_valid_<kind>"), ("check", "check digits"), ("dict", "validate_<kind>"),
                         ("lookup", "look-ups")):
        group_rows = [r for r in measured if r["group"] == group]
        if not group_rows:
            continue
        marks = [verdict_of_targets(r) for r in group_rows]
        counts = {}
        for m in marks:
            for key, ok in m.items():
                met, total = counts.get(key, (0, 0))
                counts[key] = (met + ok, total + 1)
        tally = ", ".join(f"{key} {met} of {total}" for key, (met, total) in counts.items())
        out.append(f"- {label}: {describe_target(group, C.TARGETS[group])}. Met: {tally} rows.")
    out.append("")
    out.append("| function | input | answer | ns/call | floors: varargs / fast | ×floor | builds | "
               "peers: time (speed-up) | targets |")
    out.append("|---|---|---|---:|---|---:|---|---|:-:|")
    for row in rows:
        if row.get("absent"):
            out.append(f"| `{row['function']}` | {row['label']} | absent | | | | | | |")
            continue
        def peer_cell(p):
            differs = "" if p["agrees"] else (" ≠" if p["total"] == 1 else f" ≠ on {p['total'] - p['agreed']}")
            note = f" ({p['note']})" if p["note"] else ""
            return (f"{'**C** ' if p['compiled'] else ''}{p['name']}: {fmt_ns(p['ns'])} "
                    f"(**{p['speedup']:.1f}×**){differs}{note}")
        peers = "<br>".join(peer_cell(p) for p in row["peers"]) or "—"
        builds = "<br>".join(f"{b['name']}: {fmt_ns(b['ns'])} ({b['speedup']:.2f}×)"
                             + ("" if b.get("same_answers", True) else " ≠ other answers")
                             for b in row["builds"]) or "—"
        floor = f"`{row['floor']}` " + " / ".join(fmt_ns(row["floors"][c]) for c in ("varargs", "fast")
                                                  if c in row["floors"])
        if row.get("floor_per_call_keys_ns"):
            floor += f" (per-call keys {fmt_ns(row['floor_per_call_keys_ns'])})"
        text = row["text"] if row["varied"] else f"`{row['text']}`"
        out.append(f"| `{row['function']}` | {row['label']} {text} | {row['answer']} | "
                   f"{fmt_ns(row['ns'])} | {floor} | {row['ratio']:.2f} | {builds} | {peers} | "
                   f"{mark(verdict_of_targets(row))} |")
    out.append("")
    out.append("## Scaling with the input's length\n")
    out.append("A valid IBAN padded to the length with spaces (the compaction reads and drops every one), "
               "and padded with é (the compaction stops at its 255th byte). The cp38 build transcodes the "
               "whole text to UTF-8 on every call; the cp310 build reads the UTF-8 that the str keeps, made "
               "on the first call and reused by every later call on the same str (see the next section), "
               "so its non-ASCII rows show the repeated call, not the first. ns per character in brackets.\n")
    names = [n for n in C.SCALING_FUNCTIONS if any(n in r for r in scaling)]
    out.append("| length | input | `noop` floor | " + " | ".join(f"`{n}`" for n in names) + " |")
    out.append("|---:|---|---:|" + "---:|" * len(names))
    for r in scaling:
        cells = [f"{fmt_ns(r[n])} ({r[n] / r['length']:.2f})" for n in names]
        out.append(f"| {r['length']:,} | {r['input']} | {fmt_ns(r['noop_ns'])} ({r['noop_ns'] / r['length']:.2f}) | "
                   + " | ".join(cells) + " |")
    out.append("")
    if memory:
        out.append("## What the in-place read keeps alive\n")
        out.append("A new str, then one `is_valid_iban` call on it: the str's size (`sys.getsizeof`) before "
                   "and after, and the memory that the call left allocated (tracemalloc). In the cp310 build "
                   "the UTF-8 form of a non-ASCII str stays with the str until the str is freed; an ASCII "
                   "str is its own UTF-8. The cp38 build makes a copy per call and frees it at once.\n")
        out.append("| input | characters | UTF-8 bytes | size before | size after | kept (tracemalloc) |")
        out.append("|---|---:|---:|---:|---:|---:|")
        for m in memory:
            out.append(f"| {m['input']} | {m['characters']:,} | {m['utf8_bytes']:,} | {m['size_before']:,} B | "
                       f"{m['size_after']:,} B | {m['traced']:,} B |")
        out.append("")
    if notes:
        out.append("## Notes\n")
        out.extend(f"- {n}" for n in sorted(notes))
        out.append("")
    return "\n".join(out)


def chart(rows, path: Path):
    """The speed-ups over the peers as a bar chart; False where none is drawn
    (no matplotlib, or no row with a peer)."""
    try:
        import matplotlib
    except ImportError:
        return False

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    bars = []
    for row in rows:
        if row.get("absent") or not row["peers"] or row["label"] not in ("valid", "hit", "digits"):
            continue
        if "compact" not in row["text"] and row["function"] == "is_valid_iban" and " " not in row["text"]:
            continue
        fastest = min(row["peers"], key=lambda p: p["speedup"])
        bars.append((f"{row['function']}  vs {fastest['name']}", fastest["speedup"], row["group"]))
    if not bars:
        return False
    colours = {"verdict": "#1f77b4", "dict": "#ff7f0e", "check": "#2ca02c", "lookup": "#9467bd"}
    fig, ax = plt.subplots(figsize=(10, 0.38 * len(bars) + 1.5))
    labels = [b[0] for b in bars][::-1]
    values = [b[1] for b in bars][::-1]
    ax.barh(labels, values, color=[colours[b[2]] for b in bars][::-1])
    ax.set_xscale("log")
    ax.axvline(50, color="#1f77b4", linestyle="--", linewidth=1, label="is_valid target 50×")
    ax.axvline(10, color="#ff7f0e", linestyle="--", linewidth=1, label="validate target 10×")
    ax.axvline(1, color="grey", linewidth=0.8)
    for y, v in enumerate(values):
        ax.text(v, y, f" {v:.0f}×" if v >= 10 else f" {v:.1f}×", va="center", fontsize=8)
    ax.set_xlabel("speed-up over the fastest peer (log scale), valid inputs")
    ax.set_title("norvalt: speed-up over the fastest peer of each function")
    ax.legend(loc="lower right", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)
    return True


def interleaved_columns(candidates, rounds):
    """candidates: {key: callable} -> {key: [seconds, one per round]}. A
    callable that answers a float has timed itself (the native loop times
    its loop alone); any other is timed around the call. Rounds rotate the
    order as interleaved() does."""
    samples = {key: [] for key in candidates}
    keys = list(candidates)
    for r in range(rounds):
        order = keys[r % len(keys):] + keys[: r % len(keys)]
        for key in order:
            start = time.perf_counter()
            answer = candidates[key]()
            elapsed = time.perf_counter() - start
            samples[key].append(answer if isinstance(answer, float) else elapsed)
            # Freed here, off the clock: rebound by the next call, this answer
            # was freed inside that candidate's time.
            del answer
    return samples


def _cores():
    try:
        return len(os.sched_getaffinity(0))
    except (AttributeError, OSError):
        return os.cpu_count()


def column_bytes(column):
    """The bytes of an Arrow column's buffers (validity, offsets, text)."""
    return sum(b.size for b in column.buffers() if b is not None)


def read_bound(column):
    """A timer of one pass that reads every buffer of the column, 8 bytes a
    word (pyarrow's sum, one thread): the memory's own bound on any pass over
    the same bytes, measured beside the candidates in the same rounds."""
    import pyarrow as pa
    import pyarrow.compute as pc

    words = [pa.Array.from_buffers(pa.uint64(), b.size // 8, [None, b])
             for b in column.buffers() if b is not None and b.size >= 8]
    return lambda: [pc.sum(w) for w in words]


def run_bulk(rounds, notes, log, builds=None):
    """The bulk functions over a million values per kind, against the core's
    own loop, the one-text functions and the peers; and the Arrow rows of
    each other build named by --compare (its _extra module), in the same rounds."""
    try:
        import pyarrow as pa
        import pyarrow.compute as pc
    except ImportError:
        notes.add("pyarrow is not installed: no column rows (pip install '.[engines]').")
        return []
    # The polars pool is sized once, at import: the same count as our threaded rows.
    os.environ.setdefault("POLARS_MAX_THREADS", str(C.BULK_THREADS))
    try:
        import polars as pl
    except ImportError:
        pl = None
        notes.add("polars is not installed: no polars rows (pip install '.[engines]').")
    try:
        import iban_validation_polars as ivp
    except ImportError:
        ivp = None
        notes.add("iban-validation-polars is not installed: its row is empty (pip install iban-validation-polars).")
    many, extra = norvalt.is_valid_many, norvalt._extra
    t = C.BULK_THREADS
    out = []
    for kind, make in C.BULK_COLUMNS:
        texts = make()
        column = pa.array(texts)
        verdict, validate = getattr(norvalt, "is_valid_" + kind), getattr(norvalt, "validate_" + kind)
        candidates = {
            "read": read_bound(column),
            "native": lambda: extra._core_loop(kind, column)[1],
            **{f"arrow_{n}": (lambda n=n: many(kind, column, threads=n)) for n in C.BULK_THREAD_COUNTS},
            "list_1": lambda: many(kind, texts, threads=1),
            f"list_{t}": lambda: many(kind, texts, threads=t),
            "map": lambda: list(map(verdict, texts)),
            "native_validate": lambda: extra._core_loop(kind, column, False, True)[1],
            **{f"validate_arrow_{n}": (lambda n=n: norvalt.validate_many(kind, column, threads=n))
               for n in C.BULK_THREAD_COUNTS},
            "validate_list_1": lambda: norvalt.validate_many(kind, texts, threads=1),
            "validate_map": lambda: list(map(validate, texts)),
        }
        for name, modules in (builds or {}).items():
            for module in modules:
                if hasattr(module, "validate_many") and hasattr(module, "_core_loop"):
                    candidates[f"{name}:native"] = lambda m=module: m._core_loop(kind, column)[1]
                    candidates[f"{name}:arrow_1"] = lambda m=module: m.is_valid_many(kind, column, threads=1)
                    candidates[f"{name}:native_validate"] = lambda m=module: m._core_loop(kind, column, False, True)[1]
                    candidates[f"{name}:validate_arrow_1"] = lambda m=module: m.validate_many(kind, column, threads=1)
        agreement = {}
        expected = list(map(verdict, texts))
        agreement["arrow"] = pa.array(many(kind, column, threads=t)).to_pylist() == expected
        agreement["list"] = many(kind, texts, threads=t) == expected
        valid = sum(expected)
        if pl is not None:
            series = pl.Series(kind, texts)
            frame = series.to_frame()
            candidates["polars_1"] = lambda: many(kind, series, threads=1)
            candidates["polars_t"] = lambda: many(kind, series, threads=t)
            agreement["polars"] = pl.Series(many(kind, series)).to_list() == expected
            # The same column in eight chunks, as a frame read from eight files or
            # batches is: each engine may take a chunk per thread.
            step = -(-len(texts) // 8)
            chunked = pl.concat([frame[i:i + step] for i in range(0, len(texts), step)], rechunk=False)
            chunked_series = chunked[kind]
            candidates["validate_chunks_t"] = lambda: norvalt.validate_many(kind, chunked_series, threads=t)
            agreement["validate_chunks"] = (chunked_series.n_chunks() == 8 and pa.array(
                norvalt.validate_many(kind, chunked_series, threads=t)).field("is_valid").to_pylist() == expected)
            if kind == "iban" and ivp is not None:
                plugin = lambda: frame.select(ivp.process_ibans(pl.col(kind)).alias("r"))  # noqa: E731
                candidates["plugin"] = plugin
                agreement["plugin_valid"] = int((plugin()["r"] != "").sum())
                candidates["plugin_chunks"] = lambda: chunked.select(ivp.process_ibans(pl.col(kind)).alias("r"))
        if kind == "iban":
            regex = lambda: pc.match_substring_regex(column, C.IBAN_SHAPE)  # noqa: E731
            candidates["regex"] = regex
            agreement["regex_matches"] = int(pc.sum(regex()).as_py())
        log(f"bulk {kind}: {len(texts):,} values, {valid:,} valid; timing {len(candidates)} candidates")
        # A million dicts made and freed per call: timed apart, in fewer
        # rounds, so that their memory traffic falls on no other row.
        heavy = {key: candidates.pop(key) for key in ("validate_list_1", "validate_map")}
        samples = interleaved_columns(candidates, rounds)
        samples.update(interleaved_columns(heavy, max(3, rounds // 3)))
        medians = {key: statistics.median(v) for key, v in samples.items()}

        def ratio(a, b):
            return paired_ratio(samples[a], samples[b]) if a in samples and b in samples else None

        row = {
            "kind": kind, "values": len(texts), "valid": valid, "seconds": medians,
            "bytes": column_bytes(column),
            "agreement": agreement,
            "arrow_vs_native": ratio("arrow_1", "native"),
            "validate_arrow_vs_native": ratio("validate_arrow_1", "native_validate"),
            "threads_speedup": ratio("arrow_1", f"arrow_{t}"),
            "validate_threads_speedup": ratio("validate_arrow_1", f"validate_arrow_{t}"),
            "thread_speedups": {n: ratio("arrow_1", f"arrow_{n}") for n in C.BULK_THREAD_COUNTS},
            "validate_thread_speedups": {n: ratio("validate_arrow_1", f"validate_arrow_{n}")
                                         for n in C.BULK_THREAD_COUNTS},
            "native_vs_read": ratio("native", "read"),
            "list_vs_map": ratio("map", "list_1"),
            "list_t_vs_map": ratio("map", f"list_{t}"),
            "validate_list_vs_map": ratio("validate_map", "validate_list_1"),
            "plugin_vs_polars_1": ratio("plugin", "polars_1"),
            "plugin_vs_validate_1": ratio("plugin", "validate_arrow_1"),
            "plugin_vs_polars_t": ratio("plugin", "polars_t"),
            "plugin_chunks_vs_validate_chunks_t": ratio("plugin_chunks", "validate_chunks_t"),
            "regex_vs_arrow_1": ratio("regex", "arrow_1"),
            "builds": {name: {key: ratio(f"{name}:{key}", key)
                              for key in ("native", "arrow_1", "native_validate", "validate_arrow_1")}
                       for name in (builds or {})},
        }
        out.append(row)
        log("bulk " + kind + " " + " ".join(f"{k}={v * 1e3:.0f}ms" for k, v in medians.items()))
    return out


# ---------------------------------------------------------------- report


BULK_LABELS = {
    "read": "reading the column's buffers once, 8 bytes a word (pyarrow sum, 1 thread): the memory's bound",
    "native": "the core's own loop, `is_valid_<kind>` per item (1 thread, in C++)",
    **{f"arrow_{n}": f"`is_valid_many`, Arrow utf8 column, {n} thread{'s' * (n > 1)}" for n in C.BULK_THREAD_COUNTS},
    "polars_1": "`is_valid_many`, polars Series (string_view), 1 thread",
    "polars_t": "`is_valid_many`, polars Series (string_view), {t} threads",
    "list_1": "`is_valid_many`, list of str, 1 thread",
    f"list_{C.BULK_THREADS}": f"`is_valid_many`, list of str, {C.BULK_THREADS} threads",
    "map": "`list(map(is_valid_<kind>, xs))`",
    "native_validate": "the core's own loop, `validate_<kind>` per item (1 thread, in C++)",
    **{f"validate_arrow_{n}": f"`validate_many`, Arrow utf8 column, {n} thread{'s' * (n > 1)}"
       for n in C.BULK_THREAD_COUNTS},
    "validate_list_1": "`validate_many`, list of str, 1 thread",
    "validate_map": "`list(map(validate_<kind>, xs))`",
    "plugin": "iban-validation-polars `process_ibans` on the same polars column",
    "validate_chunks_t": "`validate_many`, the polars column in 8 chunks, {t} threads",
    "plugin_chunks": "iban-validation-polars `process_ibans`, the polars column in 8 chunks",
    "regex": "`pyarrow.compute.match_substring_regex`, the IBAN shape only",
}


def bulk_markdown(bulk, info):
    t = C.BULK_THREADS
    out = ["## Columns: the bulk functions over a million values\n"]
    out.append(f"One column of {bulk[0]['values']:,} values per kind (bench/cases.py: compact IBANs of ten "
               f"countries, e-mail addresses, card numbers, VAT numbers of the EU countries, ISINs and LEIs, "
               f"compact mostly; nine in ten valid), each candidate timed once per round, rounds "
               f"interleaved, medians; ratios are medians of the ratios within a round. This process may use "
               f"{info['usable_cores']} of the machine's {info['cores']} cores; the load average when the run "
               f"ended is above. The polars pool had {os.environ.get('POLARS_MAX_THREADS', '?')} threads.\n")
    for row in bulk:
        n = row["values"]
        out.append(f"### {row['kind']}: {row['valid']:,} of {n:,} valid\n")
        out.append(f"GB/s counts the column's own {row['bytes'] / 1e6:.1f} MB (offsets and text) per pass, "
                   "whatever the candidate reads.\n")
        out.append("| candidate | ms per column | ns per value | GB/s |")
        out.append("|---|---:|---:|---:|")
        for key, seconds in row["seconds"].items():
            build, _, own = key.rpartition(":")
            label = BULK_LABELS[own].format(t=t) + (f", build `{build}`" if build else "")
            out.append(f"| {label} | {seconds * 1e3:.1f} | {seconds * 1e9 / n:.1f} "
                       f"| {row['bytes'] / seconds / 1e9:.2f} |")
        out.append("")
        figures = [
            ("Arrow, 1 thread, over the core's own loop", row["arrow_vs_native"], "≤", C.BULK_TARGETS["arrow_vs_native"]),
            ("validate: the same", row["validate_arrow_vs_native"], None, None),
            ("the core's own loop over one read of its buffers", row["native_vs_read"], None, None),
            (f"{t} threads: speed-up over 1", row["threads_speedup"], "≥", C.BULK_TARGETS["threads_speedup"]),
            (f"validate, {t} threads: speed-up over 1", row["validate_threads_speedup"], None, None),
            *((f"`is_valid_many`, {k} threads: speed-up over 1", v, None, None)
              for k, v in row["thread_speedups"].items() if k not in (1, t)),
            *((f"`validate_many`, {k} threads: speed-up over 1", v, None, None)
              for k, v in row["validate_thread_speedups"].items() if k not in (1, t)),
            ("list, 1 thread: speed-up over `map`", row["list_vs_map"], "≥", C.BULK_TARGETS["list_vs_map"]),
            (f"list, {t} threads: speed-up over `map`", row["list_t_vs_map"], "≥", C.BULK_TARGETS["list_vs_map"]),
            ("validate, list: speed-up over `map`", row["validate_list_vs_map"], None, None),
            ("over iban-validation-polars: `is_valid_many`, polars column, 1 thread",
             row["plugin_vs_polars_1"], "≥", C.BULK_TARGETS["vs_polars_plugin"]),
            ("over iban-validation-polars: `validate_many` (every result field), 1 thread",
             row["plugin_vs_validate_1"], "≥", C.BULK_TARGETS["vs_polars_plugin"]),
            (f"over iban-validation-polars: `is_valid_many`, polars column, {t} threads",
             row["plugin_vs_polars_t"], None, None),
            (f"over iban-validation-polars on 8 chunks: `validate_many`, {t} threads",
             row["plugin_chunks_vs_validate_chunks_t"], "≥", C.BULK_TARGETS["vs_polars_plugin"]),
            ("over the pyarrow.compute regex of the shape (which checks less)", row["regex_vs_arrow_1"], None, None),
        ]
        out.append("| figure | value | target |")
        out.append("|---|---:|:-:|")
        for label, value, sense, target in figures:
            if value is None:
                continue
            judged = ""
            if sense is not None:
                ok = value <= target if sense == "≤" else value >= target
                judged = f"{sense} {target}× {'✓' if ok else '✗'}"
            out.append(f"| {label} | {value:.2f}× | {judged} |")
        for name, ratios in row.get("builds", {}).items():
            for key, value in ratios.items():
                if value is not None:
                    out.append(f"| speed-up over build `{name}`: {BULK_LABELS[key].format(t=t)} | {value:.2f}× | |")
        agreement = row["agreement"]
        said = [f"{k}: {'same answers as the one-text function' if v is True else v}" for k, v in agreement.items()]
        out.append("")
        out.append("Answers: " + "; ".join(said) + ".")
        if "regex_matches" in agreement:
            out.append(f"The regex matches {agreement['regex_matches']:,} values where {row['valid']:,} are valid: "
                       "it tests the shape alone (no country length, no MOD 97-10).")
        if "plugin_valid" in agreement:
            out.append(f"iban-validation-polars finds {agreement['plugin_valid']:,} valid. It runs as one call "
                       "over the column, whatever the size of the polars pool.")
        out.append("")
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="fewer rounds and shorter batches")
    parser.add_argument("--rounds", type=int, default=None, help="rounds per row (default 41, quick 5)")
    parser.add_argument("--out", type=Path, default=HERE / "results", help="where the table, JSON and chart go")
    parser.add_argument("--no-scaling", action="store_true", help="skip the rows of long inputs")
    parser.add_argument("--compare", action="append", default=[], metavar="NAME=PATH",
                        help="also time the functions of another build: its _norvalt .so, or a folder "
                             "holding its _norvalt and _extra .so files")
    parser.add_argument("--only", default="", help="only the rows whose function name contains this")
    parser.add_argument("--bulk-only", action="store_true",
                        help="only the rows of whole columns; writes bulk.md and bulk.json")
    args = parser.parse_args(argv)
    rounds = args.rounds or (5 if args.quick else 41)
    batch = 0.001

    def log(line):
        print(line, file=sys.stderr, flush=True)

    notes = set()
    builds = {}
    for given in args.compare:
        name, _, path = given.partition("=")
        # Other files of the same modules: their own copies in the process.
        files = sorted(Path(path).glob("_*.abi3.so")) if Path(path).is_dir() else [Path(path)]
        builds[name] = [load_extension("norvalt." + f.name.split(".")[0], f) for f in files]
        kind = "cp310-abi3" if is_fastcall_build(files[0]) else "cp38-abi3"
        notes.add(f"Build `{name}`: {', '.join(f.name for f in files)} of its {kind} build, from {path}.")
    if args.bulk_only:
        # Whole columns take a tenth of a second and more a call: fewer rounds.
        bulk = run_bulk(args.rounds or (3 if args.quick else 9), notes, log, builds)
        info = machine()
        args.out.mkdir(parents=True, exist_ok=True)
        table = "\n".join(["# norvalt benchmark: the column rows\n",
                           f"Run {info['date']} on {info['cpu']} ({info['cores']} cores), {info['python']}; "
                           f"norvalt {info['norvalt']} at commit {info['commit']}; load average {info['load']} "
                           "(1/5/15 min) when it ended.\n"]
                          + bulk_markdown(bulk, info) + [f"- {n}" for n in sorted(notes)])
        (args.out / "bulk.md").write_text(table + "\n")
        (args.out / "bulk.json").write_text(json.dumps({"machine": info, "bulk": bulk, "notes": sorted(notes)},
                                                       indent=1, ensure_ascii=False))
        print(table)
        return 0
    fastcall = is_fastcall_build(norvalt._norvalt.__file__)
    if args.only:
        C.CASES[:] = [c for c in C.CASES if args.only in c.function]
    with tempfile.TemporaryDirectory(prefix="norvalt-floor-") as build_dir:
        floors = {"varargs": build_floor(Path(build_dir), fastcall=False)}
        if sys.version_info >= (3, 10):
            floors["fast"] = build_floor(Path(build_dir), fastcall=True)
        rows = run_cases(floors, builds, fastcall, rounds, batch, notes, log)
        own_floor = floors["fast" if fastcall else "varargs"]
        scaling = [] if args.no_scaling or args.only else run_scaling(own_floor, rounds, notes, log)
    memory = utf8_cache_memory()
    absent = [f for f in C.FUNCTIONS if f not in norvalt.__all__]
    if absent:
        notes.add("Not registered in this build, so not measured: " + ", ".join(f"`{f}`" for f in absent) + ".")
    info = machine()
    info["build"] = "cp310-abi3" if fastcall else "cp38-abi3"
    args.out.mkdir(parents=True, exist_ok=True)
    table = markdown(rows, scaling, memory, info, notes)
    if chart(rows, args.out / "speedups.png"):
        table += "\n![speed-ups over the peers](speedups.png)\n"
    (args.out / "latest.md").write_text(table)
    (args.out / "latest.json").write_text(json.dumps({"machine": info, "rows": rows, "scaling": scaling,
                                                      "memory": memory, "notes": sorted(notes)},
                                                     indent=1, ensure_ascii=False))
    print(table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
