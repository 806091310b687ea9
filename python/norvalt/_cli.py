"""``norvalt [--strict] KIND [VALUE ...]``: validate from a shell or a pipeline.

One JSON object per value on standard output: the ``validate_<kind>`` dict
with the value first under "input"; a line of standard input that is not
UTF-8 gives ``{"input": null, "line": N, ...}`` with the error
"invalid_charset", so that the output keeps one line per input line. Exit
status 0 when every value is valid, 1 when any is not, 2 for a usage error, 3 when standard output
cannot be written (or the output cannot be made: out of memory), 4 when
standard input cannot be read, 130 when interrupted and 141 when the reader
of the output went away.
"""

import argparse
import functools
import io
import json
import os
import select
import sys
from typing import Any, Callable, Dict, Iterable, Iterator, List, Optional, TextIO, Tuple, Union, cast

from . import _extra, _norvalt

# The kinds, in the module's order: every validate_<kind> function.
KINDS: Tuple[str, ...] = tuple(
    kind["name"] for kind in _extra._kind_table()["kinds"]  # type: ignore[attr-defined]
)
# The kinds that have a strict form, which --strict asks for.
STRICT_KINDS: Tuple[str, ...] = tuple(kind["name"] for kind in _extra.kinds() if kind["strict"])


def _validator(kind: str, strict: bool = False) -> Callable[[str], Dict[str, object]]:
    """The validation of one kind, by its name (national kinds have no validate_<kind>)."""
    return cast(Callable[[str], Dict[str, object]],
                functools.partial(_extra.validate, cast(Any, kind), strict=strict))


def _version() -> str:
    from . import __version__
    return __version__

EXIT_VALID = 0
EXIT_INVALID = 1
EXIT_USAGE = 2
EXIT_OUTPUT_FAILED = 3  # standard output closed, a write to it failed (e.g. a full disk), or no memory to make it
EXIT_INPUT_FAILED = 4  # standard input closed, or a read from it failed
EXIT_INTERRUPTED = 128 + 2  # Ctrl-C, as a shell reports a SIGINT
EXIT_BROKEN_PIPE = 128 + 13  # what a shell reports for a reader that went away

STDIN, STDOUT, STDERR = 0, 1, 2
# Bytes asked of standard input at a time: large enough that the per-block
# work is nothing beside the lines', small enough that a block's input and
# output stay a few MiB whatever the number of lines.
BLOCK_SIZE = 1 << 18

Warn = Callable[[str], None]


class OutputFailed(Exception):
    """Standard output cannot take what we write (the message says why)."""


class InputFailed(Exception):
    """Standard input cannot be read (the message says why)."""


def _reason(error: OSError) -> str:
    return error.strerror or str(error)


def _is_open(fd: int) -> bool:
    try:
        os.fstat(fd)
    except OSError:
        return False
    return True


def _wait_until(fd: int, writable: bool) -> None:
    # A descriptor someone left non-blocking: wait for it instead of failing.
    select.select([] if writable else [fd], [fd] if writable else [], [])


class _Diagnostics(io.TextIOBase):
    """Standard error as the run sees it: written through at once, and never
    an error of its own (a closed or full standard error loses the messages,
    and neither the exit status nor standard output changes for it)."""

    def __init__(self, fd: Optional[int]) -> None:
        super().__init__()
        self._fd = fd

    def writable(self) -> bool:
        return True

    def write(self, text: str) -> int:
        data = text.encode("utf-8", "backslashreplace")
        while data and self._fd is not None:
            try:
                data = data[os.write(self._fd, data):]
            except BlockingIOError:
                _wait_until(self._fd, writable=True)
            except OSError:
                self._fd = None
        return len(text)


class _Output:
    """Standard output, written with os.write from our own buffer: no
    buffer of the interpreter's holds a failed write until exit, and
    PYTHONUNBUFFERED changes nothing."""

    def __init__(self, fd: int) -> None:
        self._fd = fd
        self._pending: List[Union[bytes, bytearray]] = []

    def write(self, data: Union[bytes, bytearray]) -> None:
        self._pending.append(data)

    def flush(self) -> None:
        # one block's answers go out as they are, without a copy
        data = self._pending[0] if len(self._pending) == 1 else b"".join(self._pending)
        self._pending.clear()
        view = memoryview(data)
        while view:
            try:
                view = view[os.write(self._fd, view):]
            except BlockingIOError:
                _wait_until(self._fd, writable=True)
            except BrokenPipeError:
                raise
            except OSError as error:
                raise OutputFailed(f"cannot write standard output: {_reason(error)}") from None

    def isatty(self) -> bool:
        return os.isatty(self._fd)


def _read_block(fd: int) -> bytes:
    while True:
        try:
            return os.read(fd, BLOCK_SIZE)
        except BlockingIOError:
            _wait_until(fd, writable=False)
        except OSError as error:
            raise InputFailed(f"cannot read standard input: {_reason(error)}") from None


def _parser() -> argparse.ArgumentParser:
    parser = argparse.ArgumentParser(
        prog="norvalt",
        description=(
            "Validate identifiers of one KIND. Values come from the arguments or, "
            "when none are given, one per line from standard input. Each value gives "
            'one JSON object on standard output: its validate_<kind> dict, the value under "input". '
            'A line of standard input that is not UTF-8 gives {"input": null, "line": N, ...} '
            'with the error "invalid_charset".'
        ),
        epilog=(
            "Exit status: 0 when every value is valid, 1 when any is not, 2 for a usage error, "
            "3 when standard output cannot be written (or, out of memory, made), "
            "4 when standard input cannot be read, "
            "130 when interrupted, 141 when the reader of the output went away. "
            "Put -- before values that begin with a hyphen: every argument after it is a value."
        ),
    )
    parser.add_argument("kind", metavar="KIND", choices=KINDS, help="one of: " + ", ".join(KINDS))
    parser.add_argument("values", metavar="VALUE", nargs="*", help="values to validate")
    parser.add_argument("-q", "--quiet", action="store_true", help="print only the invalid values")
    parser.add_argument("--strict", action="store_true",
                        help="hold each value to the kind's strict form (kinds with one: "
                        + ", ".join(STRICT_KINDS) + ")")
    parser.add_argument("--version", action="version", version="norvalt " + _version())
    return parser


class _DoubleHyphen(str):
    """Stands in for a ``--`` after the first, which argparse would drop; it
    shows as ``--`` in argparse's messages."""

    def __repr__(self) -> str:
        return repr("--")


def _parse(parser: argparse.ArgumentParser, argv: List[str]) -> argparse.Namespace:
    """The arguments, every word after the first ``--`` a value, even another ``--``."""
    if "--" not in argv:
        return parser.parse_args(argv)
    cut = argv.index("--") + 1
    stand_in = _DoubleHyphen("\0--")
    while stand_in in argv:  # a word no argument is
        stand_in = _DoubleHyphen("\0" + stand_in)
    words = argv[:cut] + [stand_in if word == "--" else word for word in argv[cut:]]
    args = parser.parse_args(words)  # a KIND of -- is an invalid choice there
    args.values = ["--" if value == stand_in else value for value in args.values]
    return args


def _record(kind: str, value: str, result: Dict[str, object]) -> bytes:
    record: Dict[str, object] = {"input": value}
    record.update(result)
    return json.dumps(record, ensure_ascii=False).encode("utf-8") + b"\n"


def _not_utf8_record(kind: str, line: int) -> bytes:
    """The record of a line that is not UTF-8: no text to give, its number instead."""
    record = {"input": None, "line": line, "is_valid": False, "compact": "", "formatted": "",
              "error": "invalid_charset", "kind": kind}
    return json.dumps(record, ensure_ascii=False).encode("utf-8") + b"\n"


def encode_lines(kind: str, data: Union[bytes, bytearray], quiet: bool,
                 at_end: bool, strict: bool = False,
                 first_line: int = 1) -> Tuple[bytes, int, int, bool, List[int]]:
    """The JSON lines of the complete lines of data (and of the rest too
    when at_end): (output, bytes consumed, lines done, all valid, the
    indexes among the lines done of those that are not UTF-8). first_line
    is the number of data's first line in the whole input."""
    validate: Callable[[str], Dict[str, object]] = _validator(kind, strict)
    end = len(data) if at_end else data.rfind(b"\n") + 1
    if end == 0:
        return b"", 0, 0, True, []
    lines = bytes(data[:end]).split(b"\n")
    if lines[-1] == b"":
        lines.pop()  # the split's empty tail after the last LF
    out: List[bytes] = []
    all_valid = True
    not_utf8: List[int] = []
    for index, line in enumerate(lines):
        # The line ending (LF, CRLF, or a CR that ends the input) is not
        # part of the value.
        if line.endswith(b"\r"):
            line = line[:-1]
        try:
            value = line.decode("utf-8")
        except UnicodeDecodeError:
            not_utf8.append(index)
            all_valid = False
            out.append(_not_utf8_record(kind, first_line + index))
            continue
        result = validate(value)
        if not result["is_valid"]:
            all_valid = False
        elif quiet:
            continue
        out.append(_record(kind, value, result))
    return b"".join(out), end, len(lines), all_valid, not_utf8


def _argument_values(values: List[str], warn: Warn) -> Iterator[Optional[str]]:
    for position, value in enumerate(values, start=1):
        try:
            value.encode("utf-8")
        except UnicodeEncodeError:  # bytes the file system encoding could not decode
            warn(f"value {position}: not valid UTF-8, counted as invalid")
            yield None
        else:
            yield value


def run(kind: str, values: Iterable[Optional[str]], out: "_Output", quiet: bool,
        line_buffered: bool = False, strict: bool = False) -> int:
    """Validate each value and write its JSON line; answer the exit status."""
    validate: Callable[[str], Dict[str, object]] = _validator(kind, strict)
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
        out.write(_record(kind, value, result))
        if line_buffered:
            out.flush()
    out.flush()
    return status


Encoder = Callable[[str, Union[bytes, bytearray], bool, bool, bool, int],
                   Tuple[Union[bytes, bytearray], int, int, bool, List[int]]]


def run_stream(kind: str, in_fd: int, out: "_Output", quiet: bool, warn: Warn, strict: bool,
               encode: Optional[Encoder] = None) -> int:
    """Validate standard input line by line, block by block; constant memory
    for any number of lines. Answers the exit status. Each block's lines are
    validated and written as JSON by the compiled module (encode_lines above
    is the same in Python, and the reference it is tested against), which
    hands its output over in chunks of a few blocks as it makes it: the
    output of a long line is never held whole."""
    if encode is None:
        def write(chunk: bytearray) -> None:
            out.write(chunk)
            out.flush()

        def native(kind: str, data: Union[bytes, bytearray], quiet: bool, at_end: bool, strict: bool,
                   first_line: int) -> Tuple[Union[bytes, bytearray], int, int, bool, List[int]]:
            return _extra._json_lines(kind, data, quiet, at_end, write,  # type: ignore[attr-defined, no-any-return]
                                      strict, first_line)

        encode = native
    status = EXIT_VALID
    pending = bytearray()
    done = 0  # lines before the pending bytes
    while True:
        block = _read_block(in_fd)
        at_end = not block
        pending += block
        # A block without a line end finishes no line: nothing to do yet.
        if at_end or b"\n" in block:
            output, consumed, lines, all_valid, not_utf8 = encode(kind, pending, quiet, at_end, strict, done + 1)
            for index in not_utf8:
                warn(f"line {done + index + 1}: not valid UTF-8, counted as invalid")
            if not all_valid:
                status = EXIT_INVALID
            done += lines
            del pending[:consumed]
            # Answers go out as each block is done, so a pipeline or a
            # terminal sees them while the input is still open.
            out.write(output)
            out.flush()
        if at_end:
            return status


def _fill_closed_descriptors() -> Dict[int, bool]:
    """Which of 0, 1 and 2 were closed; each closed one now holds the null
    device, so that no file opened later takes its number."""
    closed = {}
    for fd in (STDIN, STDOUT, STDERR):
        closed[fd] = not _is_open(fd)
        if closed[fd]:
            null = os.open(os.devnull, os.O_RDWR)
            if null != fd:
                os.dup2(null, fd)
                os.close(null)
    return closed


def _usage_error(parser: argparse.ArgumentParser, message: str) -> int:
    """A usage error found after parsing, reported as argparse reports its own."""
    try:
        parser.error(message)
    except SystemExit as stop:
        return stop.code if isinstance(stop.code, int) else EXIT_USAGE
    return EXIT_USAGE


def _main(argv: List[str], closed: Dict[int, bool]) -> int:
    diagnostics = sys.stderr

    def warn(message: str) -> None:
        diagnostics.write(f"norvalt: {message}\n")

    if closed[STDOUT]:
        warn("standard output is closed")
        return EXIT_OUTPUT_FAILED
    out = _Output(STDOUT)
    # argparse prints its help on sys.stdout: catch it, to write it as the rest.
    help_text, saved = io.StringIO(), sys.stdout
    sys.stdout = help_text
    parser = _parser()
    try:
        args = _parse(parser, argv)
    except SystemExit as stop:  # --help, or a usage error (reported on standard error)
        sys.stdout = saved
        out.write(help_text.getvalue().encode("utf-8"))
        out.flush()
        return stop.code if isinstance(stop.code, int) else EXIT_USAGE
    finally:
        sys.stdout = saved
    if args.strict and args.kind not in STRICT_KINDS:
        return _usage_error(parser, f"--strict: kind '{args.kind}' has no strict form "
                            f"(kinds with one: {', '.join(STRICT_KINDS)})")
    if args.values:
        # Someone watching a terminal sees each answer at once.
        return run(args.kind, _argument_values(args.values, warn), out, args.quiet, out.isatty(), args.strict)
    if closed[STDIN]:
        warn("standard input is closed")
        return EXIT_INPUT_FAILED
    if os.isatty(STDIN):
        # A terminal with no values means they were left out: say where they go
        # rather than wait silently for typed lines.
        return _usage_error(parser, "no VALUE given and standard input is a terminal: "
                            "give VALUE or pipe lines on stdin")
    return run_stream(args.kind, STDIN, out, args.quiet, warn, args.strict)


def main(argv: Optional[List[str]] = None) -> int:
    closed = _fill_closed_descriptors()
    saved = sys.stderr
    # Every message, ours and argparse's, goes through one writer that never
    # fails and never reaches standard output.
    sys.stderr = cast(TextIO, _Diagnostics(None if closed[STDERR] else STDERR))
    try:
        return _main(sys.argv[1:] if argv is None else list(argv), closed)
    except OutputFailed as failure:
        sys.stderr.write(f"norvalt: {failure}\n")
        return EXIT_OUTPUT_FAILED
    except MemoryError:
        # An output we could not make is not an invalid value: the run
        # stopped short of writing it.
        try:
            sys.stderr.write("norvalt: out of memory: the output cannot be made\n")
        except MemoryError:
            pass
        return EXIT_OUTPUT_FAILED
    except InputFailed as failure:
        sys.stderr.write(f"norvalt: {failure}\n")
        return EXIT_INPUT_FAILED
    except BrokenPipeError:
        # The reader went away (e.g. `| head`): stop quietly.
        return EXIT_BROKEN_PIPE
    except KeyboardInterrupt:
        return EXIT_INTERRUPTED
    finally:
        sys.stderr = saved
