import pytest

import os

from hypothesis import settings

import norvalt

# NORVALT_TEST_SIZE=quick runs every property test on a tenth of its examples
# (at least ten): CI runs the full sizes once per wheel kind and the quick ones
# on the other interpreters, where the same compiled code is tested again.
QUICK = os.environ.get("NORVALT_TEST_SIZE", "full") == "quick"
if os.environ.get("NORVALT_TEST_SIZE", "full") not in ("full", "quick"):
    raise pytest.UsageError("NORVALT_TEST_SIZE is 'full' (the default) or 'quick'")
# No deadlines: a test never asserts a time (a loaded or sanitized run is slow).
settings.register_profile("full", deadline=None)
settings.register_profile("quick", max_examples=10, deadline=None)
settings.load_profile("quick" if QUICK else "full")


def examples(full):
    """The number of examples of a property test: full, or a tenth of it when quick."""
    return max(10, full // 10) if QUICK else full


# Under .ci/sanitized-pytest the sanitizer runtime is preloaded into the
# interpreter. Engines that are not built for it (their own C++ runtimes,
# exceptions and threads) are left out there; the bulk functions' own tests
# run under it through tests/arrow_ctypes.py.
SANITIZED = "libasan" in os.environ.get("LD_PRELOAD", "")
# The engines that run under the preloaded sanitizer as they are.
SANITIZER_SAFE_ENGINES = {"pyarrow", "polars", "pandas", "nanoarrow"}

# The module functions of text parameters; the bulk functions (a kind and a
# column) have tests of their own in test_bulk.py.
BULK_FUNCTIONS = ("is_valid_many", "validate_many")
# Functions of no text: the records of the kinds.
RECORD_FUNCTIONS = ("kinds",)
TEXT_FUNCTIONS = [name for name in norvalt.__all__ if name not in BULK_FUNCTIONS + RECORD_FUNCTIONS]

COMMON_KEYS = ["is_valid", "compact", "formatted", "error", "kind"]

# Each identifier kind and its pair of module functions, as far as registered.
KINDS = [
    name[len("validate_"):]
    for name in TEXT_FUNCTIONS
    if name.startswith("validate_") and "is_valid_" + name[len("validate_"):] in TEXT_FUNCTIONS
    and not name.endswith("_strict")
]

# Every pair of validator functions: (kind, suffix), the suffix "" for
# is_valid_<kind> / validate_<kind> and "_strict" for their strict forms.
PAIRS = [(kind, suffix) for suffix in ("", "_strict") for kind in KINDS
         if "validate_" + kind + suffix in norvalt.__all__]


def kind_text(kind):
    """The "kind" of the results of a kind's functions: a strict form answers its kind's."""
    return kind[:-len("_strict")] if kind.endswith("_strict") else kind


def validate_of(kind):
    """validate_<kind>, or for a national kind (no pair of its own) validate by its name."""
    if "." in kind:
        return lambda text: norvalt.validate(kind, text)
    return getattr(norvalt, "validate_" + kind)


def validated(kind, text, strict=False):
    """What validate_<kind> (or its strict form) answers for text, once
    is_valid_<kind> has given the same verdict."""
    if "." in kind:  # a national kind has no pair of its own: it is reached by name
        result = norvalt.validate(kind, text, strict=strict)
        assert norvalt.is_valid(kind, text, strict=strict) is result["is_valid"], (kind, strict, text)
        return result
    suffix = "_strict" if strict else ""
    if "." in kind:  # a national kind has no pair of its own: it is reached by name
        result = norvalt.validate(kind, text, strict=strict)
        assert norvalt.is_valid(kind, text, strict=strict) is result["is_valid"], (kind + suffix, text)
        return result
    result = getattr(norvalt, "validate_" + kind + suffix)(text)
    assert getattr(norvalt, "is_valid_" + kind + suffix)(text) is result["is_valid"], (kind + suffix, text)
    return result


def assert_invalid(result, error, kind):
    """A failed result: exactly the five common keys, empty texts, the error."""
    assert list(result) == COMMON_KEYS
    assert result == {"is_valid": False, "compact": "", "formatted": "", "error": error, "kind": kind}


def address_of_length(length):
    """An address of exactly length bytes with the longest local part and labels."""
    head = "l" * 64 + "@" + "a" * 63 + "." + "b" * 63 + "."
    return head + "c" * (length - len(head))


def imported_symbols(path):
    """The names a compiled module takes from the interpreter (binutils' nm)."""
    import shutil
    import subprocess

    nm = shutil.which("nm")
    if nm is None:
        pytest.fail("nm (binutils) is needed to inspect the built module")
    out = subprocess.run([nm, "-D", "--undefined-only", path], capture_output=True, text=True,
                         check=True).stdout
    return {line.split()[-1].split("@")[0] for line in out.splitlines() if line.strip()}


# The build under test: the cp310-abi3 one takes vector calls and reads a
# str's UTF-8 bytes in place, which only PyUnicode_AsUTF8AndSize does.
FASTCALL_BUILD = "PyUnicode_AsUTF8AndSize" in imported_symbols(norvalt._norvalt.__file__)
