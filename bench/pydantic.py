"""norvalt.pydantic's types against pydantic's own and pydantic-extra-types':
the time to validate a list of rows, each a model of one field, as an IBAN
(norvalt.pydantic.IBAN beside pydantic_extra_types.iban.IBAN) and as an
e-mail address (norvalt.pydantic.EMAIL beside pydantic.EmailStr), with a
plain ``str`` field as the floor of pydantic's own work.

    python bench/pydantic.py [--rows 1000] [--rounds 15] [--loops N] [--texts 2000]

Needs pydantic, pydantic-extra-types and email-validator. The rows are texts
that both sides accept (errors cost pydantic more than any validator); how
often the two sides disagree on the mixed texts they were taken from is
printed beside the times (for e-mail, the addresses with a blank at an end,
which EmailStr strips and norvalt refuses)."""

import argparse
import itertools
import random
import statistics
import sys
import timeit
from pathlib import Path

HERE = Path(__file__).resolve().parent
# This file's own name would shadow the pydantic package it measures.
sys.path[:] = [p for p in sys.path if Path(p or ".").resolve() != HERE]

from typing import List  # noqa: E402

import pydantic  # noqa: E402
from pydantic_extra_types.iban import IBAN as PeerIBAN  # noqa: E402

import norvalt  # noqa: E402
import norvalt.pydantic as npd  # noqa: E402

SHAPES = [("DE", "n" * 18), ("GB", "aaaa" + "n" * 14), ("NL", "aaaa" + "n" * 10), ("ES", "n" * 20), ("PL", "n" * 24)]
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def ibans(n, seed=97):
    """n IBANs of five countries, one in ten with a digit changed (which the check digits catch)."""
    rng = random.Random(seed)
    out = []
    for _ in range(n):
        country, shape = rng.choice(SHAPES)
        iban = norvalt.make_iban(country, "".join(rng.choice(LETTERS if s == "a" else "0123456789") for s in shape))
        if rng.random() < 0.1:
            i = rng.randrange(len(iban) - 4, len(iban))
            iban = iban[:i] + ("1" if iban[i] == "0" else "0") + iban[i + 1:]
        out.append(iban)
    return out


def emails(n, seed=64):
    """n addresses on public domains, one in ten spoiled (no "@", a double dot, a leading blank)."""
    rng = random.Random(seed)
    chars = "abcdefghijklmnopqrstuvwxyz0123456789"
    words = ["mail", "post", "corp", "news", "shop", "data", "mx", "eu", "cloud"]
    out = []
    for _ in range(n):
        local = "".join(rng.choice(chars) for _ in range(rng.randint(3, 20)))
        if rng.random() < 0.3:
            local += "." + "".join(rng.choice(chars) for _ in range(rng.randint(2, 8)))
        address = local + "@" + ".".join(rng.sample(words, rng.randint(1, 3))) + rng.choice([".org", ".com", ".de"])
        if rng.random() < 0.1:
            address = rng.choice([address.replace("@", ""), address.replace(".", "..", 1), " " + address])
        out.append(address)
    return out


def model(annotation):
    """A TypeAdapter of a list of one-field models whose field is ``annotation``."""
    row = pydantic.create_model("Row", value=(annotation, ...))
    return pydantic.TypeAdapter(List[row])  # type: ignore[valid-type]


def accepts(annotation):
    adapter = pydantic.TypeAdapter(annotation)

    def verdict(text):
        try:
            adapter.validate_python(text)
        except pydantic.ValidationError:
            return False
        return True

    return verdict


def rows_of(texts, ours, theirs, n):
    """n rows of the texts both accept, and the count of texts the two judge apart."""
    ours_ok, theirs_ok = accepts(ours), accepts(theirs)
    verdicts = [(ours_ok(t), theirs_ok(t)) for t in texts]
    both = [t for t, (a, b) in zip(texts, verdicts) if a and b]
    apart = sum(a != b for a, b in verdicts)
    return [{"value": t} for t in itertools.islice(itertools.cycle(both), n)], apart


def per_rows(adapters, rows, rounds, loops):
    """Median microseconds per validation of all the rows, the adapters timed
    in turn, round by round, so that drift falls on all."""
    loops = loops or max(1, 20_000 // len(rows))
    samples = {name: [] for name in adapters}
    for _ in range(rounds):
        for name, adapter in adapters.items():
            timer = timeit.Timer(lambda: adapter.validate_python(rows))
            samples[name].append(timer.timeit(number=loops) / loops * 1e6)
    return {name: statistics.median(v) for name, v in samples.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--loops", type=int, default=0, help="validations per round (default: 20,000 rows' worth)")
    parser.add_argument("--texts", type=int, default=2000, help="the mixed texts the rows are taken from")
    args = parser.parse_args()

    print(f"pydantic {pydantic.VERSION}; {args.rows} rows, median of {args.rounds} rounds\n")
    print("| Field | Texts judged apart | str (floor) µs | norvalt µs | peer µs | peer / norvalt |")
    print("|---|---|---|---|---|---|")
    for field, texts, ours, theirs in (
        ("IBAN: pydantic_extra_types.iban.IBAN", ibans(args.texts), npd.IBAN, PeerIBAN),
        ("e-mail: pydantic.EmailStr", emails(args.texts), npd.EMAIL, pydantic.EmailStr),
    ):
        rows, apart = rows_of(texts, ours, theirs, args.rows)
        adapters = {"str": model(str), "norvalt": model(ours), "peer": model(theirs)}
        for adapter in adapters.values():  # the same models and values on every side
            adapter.validate_python(rows)
        times = per_rows(adapters, rows, args.rounds, args.loops)
        print(f"| {field} | {apart} of {len(texts)} | {times['str']:.0f} | {times['norvalt']:.0f} | "
              f"{times['peer']:.0f} | {times['peer'] / times['norvalt']:.1f} |")


if __name__ == "__main__":
    main()
