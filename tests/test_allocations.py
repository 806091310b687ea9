"""Memory: the core allocates nothing, and a verdict leaves no block behind."""

import fcntl
import hashlib
import itertools
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest

import norvalt
from typical_inputs import HOSTILE_TEXTS, KIND_TEXTS

ROOT = Path(__file__).resolve().parent.parent
HARNESS = ROOT / "tests" / "native" / "count_allocations.cpp"

# Every operation of the core the harness must reach: each form of every
# kind (the harness runs them from the registry), the validators' helpers,
# the algorithms and the look-ups.
# (a national kind has no functions of its own: kinds() says whether it has a strict form)
HAS_STRICT = {record["name"]: record["strict"] for record in norvalt.kinds()}
KIND_OPERATIONS = {
    f"{kind}::{form}{suffix}"
    for kind in norvalt.KINDS
    for suffix in ["", "_strict"] if suffix == "" or HAS_STRICT[kind]
    for form in ("validate", "is_valid")
}
OPERATIONS = KIND_OPERATIONS | {
    "mod97::checked_rotated_remainder", "credit_card::detect_brand", "credit_card::format_card",
    "isbn::is_valid_isbn10", "isbn::is_valid_isbn13", "issn::issn_checksum_valid",
    "isin::isin_luhn_valid", "vat::is_known_country",
    "luhn::validate_str", "luhn::check_digit", "verhoeff::validate_str", "damm::validate_str",
    "verhoeff::check_digit", "damm::check_digit", "mod97::remainder",
    "completion::iban::check_digits", "completion::iban::make", "completion::isbn::check_digit",
    "completion::isbn::to_isbn13", "completion::isbn::to_isbn10", "completion::issn::check_digit",
    "completion::ean::check_digit", "completion::isin::check_digit", "completion::lei::check_digits",
    "countries::get", "countries::get_by_alpha3", "currencies::get", "vat_rates::get",
}


def _kind_inputs():
    """The harness's standard input: each kind's typical and hostile texts."""
    long_text = "DE89" + "1" * 296
    lines = [
        f"{kind}\t{text.encode('utf-8', 'surrogatepass').hex()}"
        for kind in norvalt.KINDS
        for text in KIND_TEXTS[kind] + HOSTILE_TEXTS + [long_text]
    ]
    return "\n".join(lines) + "\n"


def _compiler():
    for candidate in (os.environ.get("CXX"), "c++", "g++", "clang++"):
        if candidate and shutil.which(shlex.split(candidate)[0]):
            return shlex.split(candidate)
    pytest.fail("a C++20 compiler (c++, g++ or clang++) is needed to build the allocation harness")


def _plain_environment():
    """This environment without a preloaded sanitizer runtime: the harness
    brings its own malloc, which must be the one that counts."""
    return {k: v for k, v in os.environ.items()
            if k not in ("LD_PRELOAD", "PYTHONMALLOC") and not k.endswith("SAN_OPTIONS")}


def _build_harness(build, cxx, env):
    flags = ["-std=c++20", "-O2", "-DNDEBUG", "-I", str(ROOT / "src")]
    sources = sorted((ROOT / "src").rglob("*.cpp")) + [HARNESS]

    def compile_one(source):
        obj = build / (str(source.relative_to(ROOT)).replace(os.sep, "_") + ".o")
        subprocess.run(cxx + flags + ["-c", str(source), "-o", str(obj)], check=True, env=env)
        return obj

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        objects = list(pool.map(compile_one, sources))
    binary = build / "count_allocations"
    subprocess.run(cxx + [str(o) for o in objects] + ["-o", str(binary)], check=True, env=env)
    return binary


def _harness_key(cxx):
    """What the harness binary is made of: the compiler and every source and header."""
    digest = hashlib.sha256(" ".join(cxx).encode())
    for path in sorted((ROOT / "src").rglob("*")) + [HARNESS]:
        if path.is_file():
            digest.update(str(path.relative_to(ROOT)).encode() + b"\0" + path.read_bytes())
    return digest.hexdigest()[:16]


@pytest.fixture(scope="module")
def counts(tmp_path_factory):
    """{operation: [allocations of each probe]} from the harness, built here
    once per run (the workers of pytest -n share it) or once per
    $NORVALT_TEST_CACHE, where CI keeps it for all its runs of the suite."""
    cxx = _compiler()
    env = _plain_environment()
    run = tmp_path_factory.getbasetemp()
    if "PYTEST_XDIST_WORKER" in os.environ:
        run = run.parent  # the run's own folder, above each worker's
    cache = Path(os.environ.get("NORVALT_TEST_CACHE") or run)
    home = cache / f"count_allocations-{_harness_key(cxx)}"
    binary = home / "count_allocations"
    cache.mkdir(parents=True, exist_ok=True)
    with open(cache / "count_allocations.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not binary.is_file():
            build = Path(tempfile.mkdtemp(prefix="count_allocations-", dir=cache))
            _build_harness(build, cxx, env)
            build.rename(home)
    out = subprocess.run([str(binary)], input=_kind_inputs(), capture_output=True, text=True,
                         check=True, env=env).stdout
    result = {}
    for line in out.splitlines():
        operation, made, _input = line.split("\t", 2)
        result.setdefault(operation, []).append(int(made))
    return result


def test_the_harness_counts_an_allocation(counts):
    assert counts["control::new"] == [1]


def test_every_kind_has_typical_texts():
    missing = [kind for kind in norvalt.KINDS if kind not in KIND_TEXTS]
    assert not missing, f"add the entries of {missing} to tests/kind_data.py"


def test_every_operation_of_the_core_is_probed(counts):
    assert set(counts) - {"control::new"} == OPERATIONS


@pytest.mark.parametrize("operation", sorted(OPERATIONS))
def test_core_operation_allocates_nothing(counts, operation):
    assert counts[operation] and set(counts[operation]) == {0}


# A verdict builds no Python object besides the bool it returns, and its
# UTF-8 copy of the input is gone again when it returns.
VERDICTS = [
    ("is_valid_iban", "DE89 3704 0044 0532 0130 00"), ("is_valid_iban", "DE89 3704 0044 0532 0130 01"),
    ("is_valid_bic", "ABCDDEFF500"), ("is_valid_credit_card", "4000 0000 0000 0002"),
    ("is_valid_isbn", "978-0-306-40615-7"), ("is_valid_issn", "1234-5679"),
    ("is_valid_isin", "XS0000000017"), ("is_valid_lei", "ABCD00EFGH1234567835"),
    ("is_valid_ean", "4006381333931"), ("is_valid_vat", "EL123456783"),
    ("is_valid_email", "John.Doe@Mail.Example.TEST"), ("is_valid_email", "a..b@c.test"),
    ("luhn_validate", "1234 5674"), ("luhn_generate", "1234567"),
    ("verhoeff_validate", "2363"), ("damm_validate", "5724"),
    ("is_valid_vat", "ümlaut" * 100),  # a non-ASCII text, longer than any result
]


# sys.getallocatedblocks() counts the interpreter's own allocator's blocks;
# under PYTHONMALLOC=malloc (the sanitizer run) it is always 0.
needs_pymalloc = pytest.mark.skipif(sys.getallocatedblocks() == 0,
                                    reason="the interpreter's block allocator is not in use")


def _blocks_after(function, text, calls):
    """The change of sys.getallocatedblocks() over `calls` calls."""
    before = sys.getallocatedblocks()
    for _ in itertools.repeat(None, calls):
        function(text)
    return sys.getallocatedblocks() - before


@needs_pymalloc
@pytest.mark.parametrize("name, text", VERDICTS)
def test_verdict_leaves_allocated_blocks_unchanged(name, text):
    function = getattr(norvalt, name)
    # A first run fills whatever the interpreter keeps for the loop itself.
    _blocks_after(function, text, 1000)
    # The measurement holds one int between its two readings; calling nothing
    # shows that share, and a thousand calls must add nothing to it. (A leak
    # adds a block a call; the least of three runs sheds one-off noise.)
    baseline = min(_blocks_after(function, text, 0) for _ in range(3))
    assert min(_blocks_after(function, text, 1000) for _ in range(3)) == baseline


@needs_pymalloc
def test_blocks_do_show_an_allocation():
    kept = []
    baseline = min(_blocks_after(len, "", 0) for _ in range(3))
    assert _blocks_after(lambda text: kept.append(text + "x"), "a" * 100, 10) >= baseline + 10
