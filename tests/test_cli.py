"""The command line, end to end through a subprocess."""

import json
import os
import select
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import norvalt

MODULE = [sys.executable, "-m", "norvalt"]


def _script():
    path = shutil.which("norvalt", path=str(Path(sys.executable).parent))
    if path is None:
        pytest.fail("the norvalt console script is not installed beside the interpreter")
    return [path]


def run(args, stdin=b"", command=MODULE):
    return subprocess.run(command + list(args), input=stdin, capture_output=True)


def records(stdout):
    return [json.loads(line) for line in stdout.decode("utf-8").splitlines()]


@pytest.mark.parametrize("command", ["module", "script"])
def test_values_from_arguments(command):
    out = run(["iban", "GB82 WEST 1234 5698 7654 32", "de89 3704 0044 0532 0130 00"],
              command=MODULE if command == "module" else _script())
    assert out.returncode == 0, out.stderr
    assert out.stderr == b""
    first, second = records(out.stdout)
    assert list(first)[0] == "input"
    assert first == {"input": "GB82 WEST 1234 5698 7654 32",
                     **norvalt.validate_iban("GB82 WEST 1234 5698 7654 32")}
    assert second["compact"] == "DE89370400440532013000"


@pytest.mark.parametrize(
    "kind, value",
    [("iban", "GB82WEST12345698765432"), ("bic", "ABCDDEFF"), ("credit_card", "4111111111111111"),
     ("isbn", "0306406152"), ("issn", "1234-5679"), ("isin", "US0378331005"),
     ("lei", "ABCD00EFGH1234567835"), ("ean", "96385074"), ("vat", "EL123456783"),
     ("email", "a@b.test")],
)
def test_every_kind(kind, value):
    out = run([kind, value])
    assert out.returncode == 0, out.stderr
    assert records(out.stdout) == [{"input": value, **getattr(norvalt, "validate_" + kind)(value)}]


def test_any_invalid_value_gives_status_1():
    out = run(["ean", "96385074", "96385075"])
    assert out.returncode == 1
    assert [r["is_valid"] for r in records(out.stdout)] == [True, False]
    assert records(out.stdout)[1]["error"] == "invalid_checksum"


def test_quiet_prints_only_the_invalid_values():
    out = run(["--quiet", "ean", "96385074", "96385075", "4006381333931", "x"])
    assert out.returncode == 1
    assert [r["input"] for r in records(out.stdout)] == ["96385075", "x"]
    out = run(["-q", "ean", "96385074"])
    assert (out.returncode, out.stdout) == (0, b"")


def test_values_from_standard_input():
    stdin = "96385074\n96385075\r\n\n 4006381333931\nÄ\n12345670".encode("utf-8")
    out = run(["ean"], stdin=stdin)
    assert out.returncode == 1
    got = records(out.stdout)
    # the line ending is not part of a value; everything else is
    assert [r["input"] for r in got] == ["96385074", "96385075", "", " 4006381333931", "Ä", "12345670"]
    assert [r["is_valid"] for r in got] == [True, False, False, True, False, True]
    assert got[2]["error"] == "invalid_length"


def test_empty_standard_input_is_all_valid():
    out = run(["iban"], stdin=b"")
    assert (out.returncode, out.stdout) == (0, b"")


NOT_UTF8_LINE_2 = {"input": None, "line": 2, "is_valid": False, "compact": "", "formatted": "",
                   "error": "invalid_charset", "kind": "ean"}


@pytest.mark.parametrize("args", [["ean"], ["-q", "ean"]])
def test_a_line_that_is_not_utf8_is_reported_and_counted_invalid(args):
    out = run(args, stdin=b"96385074\n\xff\xfe\n12345670\n")
    assert out.returncode == 1
    got = records(out.stdout)
    # one record a line still: no text to give, so its number instead
    assert NOT_UTF8_LINE_2 in got and len(got) == (1 if "-q" in args else 3)
    assert [list(r) for r in got if r["input"] is None] == [list(NOT_UTF8_LINE_2)]
    assert b"line 2: not valid UTF-8" in out.stderr


def test_an_argument_that_is_not_utf8_is_reported_and_counted_invalid():
    out = subprocess.run(MODULE + [b"ean", b"\xff", b"96385074"], capture_output=True)
    assert out.returncode == 1
    assert [r["input"] for r in records(out.stdout)] == ["96385074"]
    assert b"value 1: not valid UTF-8" in out.stderr


def test_values_starting_with_a_hyphen_follow_a_double_hyphen():
    out = run(["email", "--", "-a@b.test"])
    assert out.returncode == 0, out.stderr
    assert records(out.stdout)[0]["formatted"] == "-a@b.test"


@pytest.mark.parametrize(
    "args, message",
    [
        ([], b"the following arguments are required: KIND"),
        (["ibn", "x"], b"invalid choice: 'ibn'"),
        (["--loud", "iban"], b"unrecognized arguments: --loud"),
    ],
)
def test_usage_errors_give_status_2(args, message):
    out = run(args)
    assert out.returncode == 2
    assert out.stdout == b""
    assert message in out.stderr
    assert b"usage: norvalt" in out.stderr


def test_version():
    out = run(["--version"])
    assert (out.returncode, out.stdout, out.stderr) == (0, f"norvalt {norvalt.__version__}\n".encode(), b"")


STRICT_IBANS = ["GB00HLFX11016111455365", "GB12BARC20201530093A59", "IT60X0542811101000000123456"]


@pytest.mark.parametrize(
    "args, stdin, kind, values, strict",
    [
        (["--strict", "vat", "DE 123 456 789", "DE 136 695 976"], b"", "vat",
         ["DE 123 456 789", "DE 136 695 976"], True),
        (["--strict", "vat"], b"DE 123 456 789\nDE 012 345 678\n", "vat",  # the compiled path
         ["DE 123 456 789", "DE 012 345 678"], True),
        (["--strict", "--", "vat", "GBGD888810003", "GBGD888810004"], b"", "vat",
         ["GBGD888810003", "GBGD888810004"], True),
        (["--strict", "iban"], "\n".join(STRICT_IBANS).encode(), "iban", STRICT_IBANS, True),
        (["iban"], "\n".join(STRICT_IBANS).encode(), "iban", STRICT_IBANS, False),  # lenient without it
    ],
)
def test_strict_holds_values_to_the_strict_form(args, stdin, kind, values, strict):
    out = run(args, stdin=stdin)
    got = records(out.stdout)
    assert got == [{"input": value, **_extra.validate(kind, value, strict=strict)} for value in values]
    assert out.returncode == (0 if all(r["is_valid"] for r in got) else 1), out.stderr


@pytest.mark.parametrize("args", [["--strict", "ean", "96385074"], ["--strict", "email"]])
def test_strict_for_a_kind_without_a_strict_form_is_a_usage_error(args):
    out = run(args, stdin=b"a@b.test\n")
    assert (out.returncode, out.stdout) == (2, b"")
    with_strict = ", ".join(r["name"] for r in _extra.kinds() if r["strict"])
    assert f"--strict: kind '{args[1]}' has no strict form (kinds with one: {with_strict})".encode() in out.stderr
    assert b"usage: norvalt" in out.stderr


def test_no_values_and_a_terminal_on_standard_input_is_a_usage_error():
    import pty

    master, slave = pty.openpty()
    try:
        out = subprocess.run(MODULE + ["iban"], stdin=slave, capture_output=True, timeout=60)
    finally:
        os.close(slave)
        os.close(master)
    assert (out.returncode, out.stdout) == (2, b"")
    assert b"give VALUE or pipe lines on stdin" in out.stderr
    assert b"usage: norvalt" in out.stderr


def test_help_names_every_kind():
    out = run(["--help"])
    assert out.returncode == 0
    for kind in norvalt.KINDS:
        assert kind.encode() in out.stdout


def test_standard_input_is_streamed():
    # Answers come out while the input is still open: nothing waits for the end.
    process = subprocess.Popen(MODULE + ["issn"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        # 20 kB in (within a pipe), 200 kB of answers out (past any buffer)
        process.stdin.write(b"1234-5679\n" * 2000)
        process.stdin.flush()
        ready, _, _ = select.select([process.stdout], [], [], 60)
        assert ready, "no output while the input stayed open"
        first = process.stdout.readline()
        assert json.loads(first)["is_valid"] is True
    finally:
        process.stdin.close()
        process.stdout.close()
        process.wait()
    assert process.returncode in (0, 141)  # 141: we stopped reading first


def test_reader_that_goes_away_ends_the_run_quietly():
    source = subprocess.Popen([sys.executable, "-c", "import sys\nfor _ in range(200000): "
                               "sys.stdout.write('1234-5679\\n')"], stdout=subprocess.PIPE)
    process = subprocess.Popen(MODULE + ["issn"], stdin=source.stdout, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    source.stdout.close()
    process.stdout.readline()
    process.stdout.close()
    stderr = process.stderr.read()
    process.wait()
    source.wait()
    assert process.returncode == 141
    assert b"Traceback" not in stderr and b"BrokenPipeError" not in stderr


def test_no_output_encoding_surprises():
    # A non-UTF-8 locale must not change what is written.
    env = dict(os.environ, LC_ALL="C", LANG="C", PYTHONIOENCODING="latin-1")
    out = subprocess.run(MODULE + ["email", "é@b.test"], capture_output=True, env=env)
    assert out.returncode == 1
    assert records(out.stdout)[0]["input"] == "é@b.test"


def test_a_terminal_sees_each_answer_at_once():
    import pty

    master, slave = pty.openpty()
    process = subprocess.Popen(MODULE + ["issn"], stdin=subprocess.PIPE, stdout=slave)
    os.close(slave)
    try:
        process.stdin.write(b"1234-5679\n")
        process.stdin.flush()
        ready, _, _ = select.select([master], [], [], 60)
        assert ready, "the answer waited for more input"
        assert b'"is_valid": true' in os.read(master, 4096)
    finally:
        process.stdin.close()
        process.wait()
        os.close(master)
    assert process.returncode == 0


# ---------------------------------------------------------------- failures of the streams

def run_redirected(redirection, args, stdin=b""):
    """The command line with a shell redirection applied to it (e.g. ``>&-``)."""
    return subprocess.run(["sh", "-c", f'exec "$@" {redirection}', "sh", *MODULE, *args],
                          input=stdin, capture_output=True)


def one_message(stderr):
    lines = stderr.decode("utf-8").splitlines()
    assert len(lines) == 1 and lines[0].startswith("norvalt: "), stderr
    return lines[0]


@pytest.mark.parametrize("args, stdin", [(["iban", "GB82WEST12345698765432"], b""),
                                         (["iban"], b"GB82WEST12345698765432\n"),
                                         (["-q", "ean", "96385075"], b""),
                                         (["--help"], b"")])
def test_a_full_disk_is_an_output_failure(args, stdin):
    with open("/dev/full", "wb") as full:
        out = subprocess.run(MODULE + args, input=stdin, stdout=full, stderr=subprocess.PIPE)
    assert out.returncode == 3
    assert one_message(out.stderr) == "norvalt: cannot write standard output: No space left on device"


def test_nothing_to_write_is_no_output_failure():
    with open("/dev/full", "wb") as full:
        out = subprocess.run(MODULE + ["-q", "ean", "96385074"], stdout=full, stderr=subprocess.PIPE)
    assert (out.returncode, out.stderr) == (0, b"")


@pytest.mark.parametrize("args", [["iban", "GB82WEST12345698765432"], ["iban"], ["--help"]])
def test_a_closed_standard_output_is_an_output_failure(args):
    out = run_redirected(">&-", args, stdin=b"GB82WEST12345698765432\n")
    assert out.returncode == 3
    assert one_message(out.stderr) == "norvalt: standard output is closed"


def test_a_closed_standard_input_is_an_input_failure():
    out = run_redirected("<&-", ["iban"])
    assert (out.returncode, out.stdout) == (4, b"")
    assert one_message(out.stderr) == "norvalt: standard input is closed"
    # values from the arguments need no standard input
    out = run_redirected("<&-", ["ean", "96385074"])
    assert (out.returncode, out.stderr) == (0, b"")
    assert records(out.stdout)[0]["is_valid"] is True


def test_an_unreadable_standard_input_is_an_input_failure():
    out = run_redirected("0>/dev/null", ["iban"])  # open for writing only: every read fails
    assert (out.returncode, out.stdout) == (4, b"")
    assert one_message(out.stderr) == "norvalt: cannot read standard input: Bad file descriptor"


@pytest.mark.parametrize("redirection", ["2>&-", "2>/dev/full"])
def test_messages_never_reach_standard_output(redirection):
    out = run_redirected(redirection, ["ean"], stdin=b"96385074\n\xff\n12345670\n")
    assert out.returncode == 1
    assert [r["input"] for r in records(out.stdout)] == ["96385074", None, "12345670"]
    out = run_redirected(redirection, ["ibn", "x"])  # a usage error
    assert (out.returncode, out.stdout) == (2, b"")


def test_failures_outrank_invalid_values():
    with open("/dev/full", "wb") as full:
        out = subprocess.run(MODULE + ["ean", "96385075"], stdout=full, stderr=subprocess.PIPE)
    assert out.returncode == 3


def test_a_non_blocking_standard_input_is_waited_for():
    read_end, write_end = os.pipe()
    os.set_blocking(read_end, False)
    process = subprocess.Popen(MODULE + ["ean"], stdin=read_end, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    os.close(read_end)
    try:
        ready, _, _ = select.select([process.stdout], [], [], 0.5)
        assert not ready and process.poll() is None  # still waiting for input, not failed
        os.write(write_end, b"96385074\n")
    finally:
        os.close(write_end)
    stdout, stderr = process.communicate(timeout=60)
    assert (process.returncode, stderr) == (0, b"")
    assert [r["input"] for r in records(stdout)] == ["96385074"]


# ---------------------------------------------------------------- words and lines

@pytest.mark.parametrize(
    "args, values",
    [
        (["iban", "--", "--"], ["--"]),
        (["iban", "--", "a", "--", "b"], ["a", "--", "b"]),
        (["iban", "a", "--", "--"], ["a", "--"]),
        (["--", "iban", "-x", "--"], ["-x", "--"]),
        (["-q", "--", "iban", "--", "--"], ["--", "--"]),
    ],
)
def test_every_word_after_the_first_double_hyphen_is_a_value(args, values):
    out = run(args)
    assert out.returncode == 1, out.stderr
    assert [r["input"] for r in records(out.stdout)] == values


def test_double_hyphen_is_no_kind():
    out = run(["--", "--", "x"])
    assert (out.returncode, out.stdout) == (2, b"")
    assert b"invalid choice: '--'" in out.stderr


@pytest.mark.parametrize(
    "stdin, values",
    [
        (b"96385074\r", ["96385074"]),
        (b"96385074\r\n96385074\r", ["96385074", "96385074"]),
        (b"a\r\r", ["a\r"]),
        (b"a\r\r\n", ["a\r"]),
        (b"a\rb", ["a\rb"]),
        (b"\r", [""]),
        (b"\n", [""]),
        (b"a", ["a"]),
    ],
)
def test_line_endings_are_not_part_of_a_value(stdin, values):
    out = run(["ean"], stdin=stdin)
    assert [r["input"] for r in records(out.stdout)] == values


# ---------------------------------------------------------------- the compiled stdin path

from hypothesis import given, settings, strategies as st  # noqa: E402

from conftest import examples

from norvalt import _cli, _extra  # noqa: E402
from typical_inputs import KIND_TEXTS  # noqa: E402

# Lines as they come: typical identifiers, any text (non-ASCII, controls,
# quotes, backslashes), and bytes that may not be UTF-8; then line endings.
LINE = st.one_of(
    st.sampled_from([t.encode("utf-8") for texts in KIND_TEXTS.values() for t in texts]),
    st.text(max_size=40).map(lambda t: t.encode("utf-8", "surrogatepass")),
    st.text(alphabet=st.characters(max_codepoint=0x7F), max_size=30).map(str.encode),
    st.binary(max_size=12),
)
ENDING = st.sampled_from([b"\n", b"\r\n", b"\r", b"\r\r\n", b"\n\n"])


@st.composite
def blocks(draw):
    lines = draw(st.lists(st.tuples(LINE, ENDING), max_size=30))
    data = b"".join(line + ending for line, ending in lines)
    if draw(st.booleans()):
        data += draw(LINE)  # a last line without its ending
    return data


@pytest.mark.parametrize("kind", _cli.KINDS)
@settings(max_examples=examples(150), deadline=None)
@given(data=blocks(), quiet=st.booleans(), at_end=st.booleans(), strict=st.booleans(),
       first_line=st.one_of(st.just(1), st.integers(min_value=1, max_value=2**62)))
def test_compiled_lines_are_byte_identical_to_json_dumps(kind, data, quiet, at_end, strict, first_line):
    expected = _cli.encode_lines(kind, data, quiet, at_end, strict, first_line)
    assert _extra._json_lines(kind, data, quiet, at_end, None, strict, first_line) == expected
    assert _extra._json_lines(kind, bytearray(data), quiet, at_end, strict=strict,
                              first_line=first_line) == expected
    if first_line == 1 and not strict:
        assert _extra._json_lines(kind, data, quiet, at_end) == expected


def test_every_control_and_escape_is_written_as_json_dumps_writes_it():
    data = b"\n".join(bytes([c]) + b'a"\\b' + "é\u2028\U0001f600".encode() for c in range(0x80)) + b"\n"
    for kind in _cli.KINDS:
        assert _extra._json_lines(kind, data, False, True) == _cli.encode_lines(kind, data, False, True)


@pytest.mark.parametrize("data", [b"\xed\xa0\x80", b"\xc0\x80", b"\xf4\x90\x80\x80", b"\xe2\x82",
                                  b"\xf0\x9f\x98", b"\x80", b"\xf8\x88\x80\x80\x80", b"\xef\xbf\xbf"])
def test_utf8_is_judged_as_the_interpreter_judges_it(data):
    # surrogates, overlong forms, past U+10FFFF, truncated, stray continuation
    expected = _cli.encode_lines("email", data + b"\n", False, True)
    assert _extra._json_lines("email", data + b"\n", False, True) == expected


def test_the_helper_is_private():
    assert "_json_lines" not in _extra.__all__ and "_json_lines" not in norvalt.__all__


def test_quiet_builds_nothing_for_valid_lines(tmp_path):
    # The number of allocations of a quiet block does not grow with its valid lines.
    from test_allocation_failures import build_harness, load_harness
    harness = load_harness(build_harness(tmp_path))

    def allocations(lines):
        data = b"DE89370400440532013000\n" * lines + b"DE00\n"
        failed, answer, error, count = harness.call(_extra._json_lines, ("iban", data, True, True), None, -1)
        assert error is None and answer[2] == lines + 1
        return count

    assert allocations(1000) == allocations(100000)  # (both counts past the cached small ints)


def test_output_is_buffered_whatever_pythonunbuffered_says(tmp_path):
    strace = shutil.which("strace")
    if strace is None:
        pytest.skip("strace is not installed")
    source = tmp_path / "in.txt"
    source.write_bytes(b"1234-5679\n" * 20000)
    log = tmp_path / "trace"
    env = dict(os.environ, PYTHONUNBUFFERED="1")
    with open(source, "rb") as stdin:
        out = subprocess.run([strace, "-f", "-e", "trace=write", "-o", str(log), *MODULE, "issn"],
                             stdin=stdin, capture_output=True, env=env)
    assert out.returncode == 0, out.stderr
    assert len(records(out.stdout)) == 20000
    writes = [line for line in log.read_text().splitlines() if "write(1," in line]
    assert 0 < len(writes) <= 10  # a few blocks, not a write a line


def _python_path(args, stdin, env=None):
    """The same command line with the Python encoder of each block."""
    code = ("import sys\nfrom norvalt import _cli\n"
            "_cli.run_stream.__defaults__ = (_cli.encode_lines,)\n"
            "sys.exit(_cli.main())\n")
    return subprocess.run([sys.executable, "-c", code, *args], input=stdin, capture_output=True, env=env)


@settings(max_examples=examples(30), deadline=None)
@given(data=blocks(), quiet=st.booleans(), kind=st.sampled_from(["iban", "email", "isbn", "vat"]))
def test_the_command_line_answers_as_the_python_path(data, quiet, kind):
    args = (["-q"] if quiet else []) + [kind]
    native, python = run(args, stdin=data), _python_path(args, data)
    assert (native.returncode, native.stdout, native.stderr) == \
        (python.returncode, python.stdout, python.stderr)


def test_invalid_utf8_warnings_name_lines_across_blocks():
    # Past the first block of standard input the line numbers go on counting.
    stdin = b"12345670\n" * (_cli.BLOCK_SIZE // 9 + 5) + b"\xff\n" + b"12345670\n" * 3 + b"\xfe"
    out = run(["-q", "ean"], stdin=stdin)
    assert out.returncode == 1
    first_bad = _cli.BLOCK_SIZE // 9 + 6
    assert [(r["line"], r["error"]) for r in records(out.stdout)] == [
        (first_bad, "invalid_charset"), (first_bad + 4, "invalid_charset")]
    assert out.stderr.decode().splitlines() == [
        f"norvalt: line {first_bad}: not valid UTF-8, counted as invalid",
        f"norvalt: line {first_bad + 4}: not valid UTF-8, counted as invalid",
    ]


def test_ctrl_c_ends_the_run_with_130():
    import signal
    # A terminal's child takes Ctrl-C as the default action; a test runner's
    # worker may have left SIGINT ignored, which a child would inherit.
    process = subprocess.Popen(MODULE + ["issn"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    try:
        process.stdin.write(b"1234-5679\n")
        process.stdin.flush()
        assert json.loads(process.stdout.readline())["is_valid"] is True  # it is reading
        process.send_signal(signal.SIGINT)
        stdout, stderr = process.communicate(timeout=60)
    finally:
        if process.poll() is None:
            process.kill()
    assert process.returncode == 130
    assert b"Traceback" not in stderr and stdout == b""


# ---------------------------------------------------------------- long lines, short memory

# Lines whose JSON is far longer than a block: controls, each escaped to six
# bytes, quotes and non-ASCII text, beside the usual lines.
LONG_BLOCK = (b"\x01\"\\" * (1 << 20) + b"\n" + b"DE89370400440532013000\n" + "é".encode() * (1 << 20)
              + b"\r\n" + b"x" * 70_000 + b"\n" + b"\xff" * 300_000 + b"\n")


@pytest.mark.parametrize("quiet", [False, True])
def test_a_long_lines_output_goes_out_in_chunks_of_a_few_blocks(quiet):
    chunks = []
    output, *rest = _extra._json_lines("email", LONG_BLOCK, quiet, True, chunks.append)
    expected, *expected_rest = _cli.encode_lines("email", LONG_BLOCK, quiet, True)
    assert b"".join(chunks) + output == expected and rest == expected_rest
    assert len(chunks) > 2 and all(type(chunk) is bytearray for chunk in chunks)
    # A fixed multiple of a block, not of a line: the first line alone is 12 MiB of JSON.
    assert max(len(chunk) for chunk in chunks + [output]) <= 8 * _cli.BLOCK_SIZE


def test_a_writer_that_fails_or_changes_the_data_stops_the_block():
    def broken(chunk):
        raise BrokenPipeError("gone")

    with pytest.raises(BrokenPipeError, match="gone"):
        _extra._json_lines("iban", LONG_BLOCK, False, True, broken)
    data = bytearray(LONG_BLOCK)
    with pytest.raises(RuntimeError, match="the data changed while the output was written"):
        _extra._json_lines("iban", data, False, True, lambda chunk: data.clear())
    with pytest.raises(TypeError, match="argument 'write': a callable or None is required"):
        _extra._json_lines("iban", LONG_BLOCK, False, True, 3)
    assert _extra._json_lines("iban", b"DE00\n", False, True, None) == _cli.encode_lines("iban", b"DE00\n", False, True)


def test_the_command_line_writes_a_long_line_as_the_python_path_would():
    out = run(["email"], stdin=LONG_BLOCK)
    assert out.returncode == 1
    assert out.stdout == _cli.encode_lines("email", LONG_BLOCK, False, True)[0]
    assert out.stderr == b"norvalt: line 5: not valid UTF-8, counted as invalid\n"


def test_an_output_that_cannot_be_made_is_not_an_invalid_value():
    # Out of memory is the status of an output that failed, with a message,
    # not 1 ("invalid values") and a traceback.
    code = ("import sys\nfrom norvalt import _cli\n"
            "def short(*args):\n    raise MemoryError\n"
            "_cli.run_stream.__defaults__ = (short,)\n"
            "sys.exit(_cli.main())\n")
    out = subprocess.run([sys.executable, "-c", code, "iban"], input=b"DE00\n", capture_output=True)
    assert (out.returncode, out.stdout) == (_cli.EXIT_OUTPUT_FAILED, b"")
    assert out.stderr == b"norvalt: out of memory: the output cannot be made\n"
