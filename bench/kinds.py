"""Benchmark of every kind per call against a kind of the same length that
came before it, and against python-stdnum where it has the number.

    python bench/kinds.py            # writes bench/results/kinds.md
    python bench/kinds.py --quick    # fewer rounds, for a look

For each kind of `kinds()`: the verdict and the result of its example
(`norvalt.is_valid(kind, x)`, `norvalt.validate(kind, x)`) beside the same
two calls for its reference kind on the reference's own example (GTIN
against EAN, CUSIP and FIGI against ISIN, a national tax number against the
strict VAT number), interleaved round by round, the median of the rounds in
ns per call and the ratio kind / reference; then python-stdnum's
`is_valid` of the module that answers the same number, where it has one.
The by-name call is the same for both, so the ratio is the kind's own cost.
"""

import argparse
import datetime
import importlib
import platform
import statistics
import sys
import timeit
from pathlib import Path

import norvalt

RESULTS = Path(__file__).resolve().parent / "results"

# The kind each new kind is held to: a kind of about the same length.
REFERENCE = {
    "gtin": "ean", "sscc": "ean", "ismn": "isbn", "isni": "isbn", "orcid": "isbn",
    "cusip": "isin", "sedol": "isin", "figi": "isin", "imei": "credit_card", "vin": "lei",
    "email_address": "email",
}
# Any other kind (the national numbers) is held to the strict VAT number.
NATIONAL_REFERENCE = ("vat", True)
# The python-stdnum module of each kind, where it has one.
STDNUM = {
    "gtin": "stdnum.gtin", "ismn": "stdnum.ismn", "isni": "stdnum.isni", "cusip": "stdnum.cusip",
    "figi": "stdnum.figi", "imei": "stdnum.imei", "vin": "stdnum.vin", "us.aba": "stdnum.us.rtn",
    "isbn": "stdnum.isbn", "iban": "stdnum.iban", "ean": "stdnum.ean", "isin": "stdnum.isin",
    "lei": "stdnum.lei", "issn": "stdnum.issn", "bic": "stdnum.bic",
}
NATIONAL_STDNUM = {  # br.cnpj -> stdnum.br.cnpj unless named here
    "ch.uid": "stdnum.ch.uid", "no.orgnr": "stdnum.no.orgnr", "us.ein": "stdnum.us.ein",
    "in.gstin": "stdnum.in_.gstin", "in.pan": "stdnum.in_.pan", "cl.rut": "stdnum.cl.rut",
    "tr.tckimlik": "stdnum.tr.tckimlik", "kr.brn": "stdnum.kr.brn", "cn.ric": "stdnum.cn.ric",
    "cn.uscc": "stdnum.cn.uscc", "do.rnc": "stdnum.do.rnc", "sg.uen": "stdnum.sg.uen",
}


def timed(statement, names, number):
    return timeit.timeit(statement, globals=names, number=number) / number * 1e9


def stdnum_of(kind):
    name = STDNUM.get(kind) or NATIONAL_STDNUM.get(kind) or ("stdnum." + kind if "." in kind else None)
    if name is None:
        return None
    try:
        return importlib.import_module(name).is_valid
    except ImportError:
        return None


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args(argv)
    rounds, number = (3, 20_000) if args.quick else (9, 100_000)
    records = {r["name"]: r for r in norvalt.kinds()}
    rows = []
    for name, record in records.items():
        if name in REFERENCE:
            reference, strict = REFERENCE[name], False
        elif record["country"] is not None:
            reference, strict = NATIONAL_REFERENCE
        else:
            continue  # the kinds of the first round: the references themselves
        ref_example = records[reference]["example"]
        peer = stdnum_of(name)
        for label, function in (("is_valid", norvalt.is_valid), ("validate", norvalt.validate)):
            ours, theirs, peers = [], [], []
            for _ in range(rounds):
                ours.append(timed("f(k, t, strict=s)", {"f": function, "k": name, "t": record["example"],
                                                         "s": strict}, number))
                theirs.append(timed("f(k, t, strict=s)", {"f": function, "k": reference, "t": ref_example,
                                                           "s": strict}, number))
                if peer is not None and label == "is_valid":
                    peers.append(timed("f(t)", {"f": peer, "t": record["example"]}, number // 10))
            a, b = statistics.median(ours), statistics.median(theirs)
            p = statistics.median(peers) if peers else None
            reference_name = reference + ("_strict" if strict else "")
            rows.append((name, label, a, reference_name, b, a / b, p))
            peer_text = f"  python-stdnum {p:8.0f} ns ({p / a:5.1f}x)" if p else ""
            print(f"{name:14} {label:9} {a:7.1f} ns  {reference_name:11} {b:7.1f} ns  ratio {a / b:5.2f}"
                  f"{peer_text}", flush=True)
    lines = [
        "# Each kind against a kind of its length, per call",
        "",
        f"{datetime.date.today()}, CPython {platform.python_version()} on {platform.machine()},"
        f" {rounds} rounds of {number} calls, median; both through the by-name functions.",
        "",
        "| kind | function | ns | reference | ns | ratio | python-stdnum is_valid (ns) |",
        "|---|---|---:|---|---:|---:|---:|",
    ]
    lines += [f"| {k} | {f} | {a:.1f} | {r} | {b:.1f} | {q:.2f} | {'' if p is None else f'{p:.0f}'} |"
              for k, f, a, r, b, q, p in rows]
    if not args.quick:
        RESULTS.mkdir(exist_ok=True)
        (RESULTS / "kinds.md").write_text("\n".join(lines) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
