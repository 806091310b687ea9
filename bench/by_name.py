"""Benchmark of the functions that take a kind by name against the kinds'
own functions, per call.

    python bench/by_name.py            # writes bench/results/by_name.md
    python bench/by_name.py --quick    # fewer rounds, for a look

For each kind, one valid and one invalid text: `is_valid(kind, x)` against
`is_valid_<kind>(x)` and `validate(kind, x)` against `validate_<kind>(x)`
(for national kinds, which have no pair, the country namespace's
`is_valid(x)` against `is_valid(kind, x)`), interleaved round by round; the
median of the rounds, in ns per call, and the ratio by name / own.
"""

import argparse
import datetime
import platform
import statistics
import sys
import timeit
from pathlib import Path

import norvalt

RESULTS = Path(__file__).resolve().parent / "results"


def candidates(record):
    kind, example = record["name"], record["example"]
    texts = [example, example[:-1] + ("0" if example[-1] != "0" else "1")]
    if record["country"] is None:
        own_verdict, own_result = getattr(norvalt, f"is_valid_{kind}"), getattr(norvalt, f"validate_{kind}")
    else:
        space = getattr(getattr(norvalt, kind.split(".")[0]), kind.split(".")[1])
        own_verdict, own_result = space.is_valid, space.validate
    # Each candidate is a statement timed as it is written, no wrapper call.
    return texts, [
        ("is_valid", ("own(t)", {"own": own_verdict}), ("f(k, t)", {"f": norvalt.is_valid, "k": kind})),
        ("validate", ("own(t)", {"own": own_result}), ("f(k, t)", {"f": norvalt.validate, "k": kind})),
    ]


def per_call(candidate, texts, number):
    statement, names = candidate
    total = 0.0
    for t in texts:
        total += timeit.timeit(statement, globals={**names, "t": t}, number=number)
    return total / (number * len(texts)) * 1e9


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args(argv)
    rounds, number = (3, 20_000) if args.quick else (9, 100_000)
    rows = []
    for record in norvalt.kinds():
        texts, pairs = candidates(record)
        for label, own, by_name in pairs:
            own_times, name_times = [], []
            for _ in range(rounds):
                own_times.append(per_call(own, texts, number))
                name_times.append(per_call(by_name, texts, number))
            a, b = statistics.median(own_times), statistics.median(name_times)
            rows.append((record["name"], label, a, b, b / a))
            print(f"{record['name']:14} {label:9} own {a:7.1f} ns  by name {b:7.1f} ns  ratio {b / a:5.2f}",
                  flush=True)
    lines = [
        "# Kinds by name against their own functions",
        "",
        f"{datetime.date.today()}, CPython {platform.python_version()} on {platform.machine()},"
        f" {rounds} rounds of {number} calls per text, median.",
        "National kinds: their namespace's function against the by-name one (they have no pair).",
        "",
        "| kind | function | own (ns) | by name (ns) | ratio |",
        "|---|---|---:|---:|---:|",
    ]
    lines += [f"| {k} | {f} | {a:.1f} | {b:.1f} | {r:.2f} |" for k, f, a, b, r in rows]
    if not args.quick:
        RESULTS.mkdir(exist_ok=True)
        (RESULTS / "by_name.md").write_text("\n".join(lines) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
