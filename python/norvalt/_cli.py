"""``norvalt KIND [VALUE ...]``: validate from a shell or a pipeline.

One JSON object per value on standard output: the ``validate_<kind>`` dict
with the value first under "input". Exit status 0 when every value is
valid, 1 when any is not, 2 for a usage error.
"""

import argparse
import json
import os
import sys
from typing import BinaryIO, Callable, Dict, Iterable, Iterator, List, Optional, Tuple

from . import _norvalt

# The kinds, in the module's order: every validate_<kind> function.
KINDS = tuple(name[len("validate_"):] for name in _norvalt.__all__ if name.startswith("validate_"))

EXIT_VALID = 0
EXIT_INVALID = 1
EXIT_USAGE = 2
EXIT_BROKEN_PIPE = 128 + 13  # what a shell reports for a reader that went away


def _parser() -> argparse.ArgumentParser:
    parser = argparse.ArgumentParser(
        prog="norvalt",
        description=(
            "Validate identifiers of one KIND. Values come from the arguments or, "
            "when none are given, one per line from standard input. Each value gives "
            'one JSON object on standard output: its validate_<kind> dict, the value under "input".'
        ),
        epilog=(
            "Exit status: 0 when every value is valid, 1 when any is not, 2 for a usage error. "
            "Put -- before values that begin with a hyphen."
        ),
    )
    parser.add_argument("kind", metavar="KIND", choices=KINDS, help="one of: " + ", ".join(KINDS))
    parser.add_argument("values", metavar="VALUE", nargs="*", help="values to validate")
    parser.add_argument("-q", "--quiet", action="store_true", help="print only the invalid values")
    return parser


def _lines(stream: BinaryIO) -> Iterator[Tuple[int, bytes]]:
    # Line by line, so a file of any size runs in constant memory; the line
    # ending (LF or CRLF) is not part of the value.
    for number, line in enumerate(stream, start=1):
        if line.endswith(b"\n"):
            line = line[:-1]
            if line.endswith(b"\r"):
                line = line[:-1]
        yield number, line


def _stdin_values(stream: BinaryIO, warn: Callable[[str], None]) -> Iterator[Optional[str]]:
    """The lines as text; None for a line that is not UTF-8 (after a warning)."""
    for number, line in _lines(stream):
        try:
            yield line.decode("utf-8")
        except UnicodeDecodeError:
            warn(f"line {number}: not valid UTF-8, counted as invalid")
            yield None


def _argument_values(values: List[str], warn: Callable[[str], None]) -> Iterator[Optional[str]]:
    for position, value in enumerate(values, start=1):
        try:
            value.encode("utf-8")
        except UnicodeEncodeError:  # bytes the file system encoding could not decode
            warn(f"value {position}: not valid UTF-8, counted as invalid")
            yield None
        else:
            yield value


def run(kind: str, values: Iterable[Optional[str]], out: BinaryIO, quiet: bool,
        line_buffered: bool = False) -> int:
    """Validate each value and write its JSON line; answer the exit status."""
    validate: Callable[[str], Dict[str, object]] = getattr(_norvalt, "validate_" + kind)
    status = EXIT_VALID
    for value in values:
        if value is None:
            status = EXIT_INVALID
            continue
        result = validate(value)
        if not result["is_valid"]:
            status = EXIT_INVALID
        elif quiet:
            continue
        record: Dict[str, object] = {"input": value}
        record.update(result)
        out.write(json.dumps(record, ensure_ascii=False).encode("utf-8") + b"\n")
        if line_buffered:
            out.flush()
    return status


def main(argv: Optional[List[str]] = None) -> int:
    args = _parser().parse_args(argv)  # exits with status 2 on a usage error

    def warn(message: str) -> None:
        print(f"norvalt: {message}", file=sys.stderr)

    if args.values:
        values = _argument_values(args.values, warn)
    else:
        values = _stdin_values(sys.stdin.buffer, warn)
    try:
        # Someone watching a terminal sees each answer at once; a pipe gets
        # them in blocks.
        status = run(args.kind, values, sys.stdout.buffer, args.quiet, sys.stdout.isatty())
        sys.stdout.buffer.flush()
    except BrokenPipeError:
        # The reader went away (e.g. `| head`): stop quietly, and keep the
        # interpreter from reporting the same error again at exit.
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, sys.stdout.fileno())
        return EXIT_BROKEN_PIPE
    except KeyboardInterrupt:
        return 130
    return status
