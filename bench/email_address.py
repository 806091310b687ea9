"""Benchmark of validate_email_address against email-validator (pure
Python) and emval (compiled), per call, and of its ASCII path against
validate_email.

    python bench/email_address.py            # writes bench/results/email_address.md
    python bench/email_address.py --quick    # fewer rounds, for a look

The same mixed inputs for every candidate (ASCII and international, valid
and invalid), interleaved round by round, the median of the rounds in ns
per call; the peers without their deliverability check. Then the usual
ASCII address through is_valid/validate_email_address and through the
ASCII-only is_valid/validate_email.
"""

import argparse
import datetime
import platform
import statistics
import sys
import time
from pathlib import Path

import norvalt

RESULTS = Path(__file__).resolve().parent / "results"

MIXED = [
    "John.Doe@Mail.Example.COM", "user@example.org", "jörg.müller@bücher.example.org", "用户@例子.广告",
    "θσερ@παράδειγμα.δοκιμή", "a..b@example.org", "no-at-sign.example.org", "a@xn--bcher-kva.example.org",
    "δοκιμή@παράδειγμα.ελ", "first.last+tag@sub.example.co.uk",
]
ASCII = "John.Doe@Mail.Example.COM"


def peers():
    found = {}
    try:
        import email_validator

        def ev(text):
            try:
                return email_validator.validate_email(text, check_deliverability=False)
            except email_validator.EmailNotValidError:
                return None

        found["email-validator"] = ev
    except ImportError:
        pass
    try:
        import emval

        validator = emval.EmailValidator(deliverable_address=False)

        def em(text):
            try:
                return validator.validate_email(text)
            except Exception:  # emval raises ValueError-like errors for a refused address
                return None

        found["emval"] = em
    except ImportError:
        pass
    return found


def per_call(function, texts, number):
    start = time.perf_counter()
    for _ in range(number):
        for t in texts:
            function(t)
    return (time.perf_counter() - start) / (number * len(texts)) * 1e9


def interleaved(candidates, texts, rounds, number):
    times = {name: [] for name in candidates}
    for _ in range(rounds):
        for name, function in candidates.items():
            times[name].append(per_call(function, texts, number))
    return {name: statistics.median(t) for name, t in times.items()}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args(argv)
    rounds, number = (3, 200) if args.quick else (9, 1000)
    mixed = {"norvalt validate_email_address": norvalt.validate_email_address, **peers()}
    mixed_times = interleaved(mixed, MIXED, rounds, number)
    ascii_times = interleaved({
        "is_valid_email": norvalt.is_valid_email, "is_valid_email_address": norvalt.is_valid_email_address,
        "validate_email": norvalt.validate_email, "validate_email_address": norvalt.validate_email_address,
    }, [ASCII], rounds, number * 20)
    ours = mixed_times["norvalt validate_email_address"]
    lines = [
        "# International e-mail addresses, per call",
        "",
        f"{datetime.date.today()}, CPython {platform.python_version()} on {platform.machine()},"
        f" {rounds} rounds, interleaved, median.",
        "",
        f"Mixed inputs ({len(MIXED)} addresses, ASCII and international, valid and invalid):",
        "",
        "| candidate | ns per call | over norvalt |",
        "|---|---:|---:|",
    ]
    lines += [f"| {name} | {t:.0f} | {t / ours:.1f}x |" for name, t in mixed_times.items()]
    lines += ["", f"The ASCII address `{ASCII}`:", "", "| function | ns per call |", "|---|---:|"]
    lines += [f"| {name} | {t:.0f} |" for name, t in ascii_times.items()]
    lines += ["", "is_valid_email_address / is_valid_email: "
              f"{ascii_times['is_valid_email_address'] / ascii_times['is_valid_email']:.2f}; "
              "validate_email_address / validate_email: "
              f"{ascii_times['validate_email_address'] / ascii_times['validate_email']:.2f}"]
    print("\n".join(lines))
    if not args.quick:
        RESULTS.mkdir(exist_ok=True)
        (RESULTS / "email_address.md").write_text("\n".join(lines) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
