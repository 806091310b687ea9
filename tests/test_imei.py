import random
import string

import pytest
from hypothesis import given, strategies as st

import norvalt
from conftest import COMMON_KEYS, assert_invalid, validated

KEYS = COMMON_KEYS + ["imei_type", "tac", "serial", "software_version"]


@pytest.mark.parametrize(
    "text, compact, formatted, imei_type, software_version",
    [
        # published IMEIs and an IMEISV
        ("490154203237518", "490154203237518", "49-015420-323751-8", "imei", None),
        ("35-209900-176148-1", "352099001761481", "35-209900-176148-1", "imei", None),
        ("354178036859789", "354178036859789", "35-417803-685978-9", "imei", None),
        ("356938035643809", "356938035643809", "35-693803-564380-9", "imei", None),
        ("35686800-004141-20", "3568680000414120", "35-686800-004141-20", "imeisv", "20"),
        # fourteen digits carry no check digit, nor do sixteen
        ("35686800-004141", "35686800004141", "35-686800-004141", "imei_without_check", None),
        ("35686800 004141 99", "3568680000414199", "35-686800-004141-99", "imeisv", "99"),
        ("49.015420.323751.8", "490154203237518", "49-015420-323751-8", "imei", None),
    ],
)
def test_valid(text, compact, formatted, imei_type, software_version):
    result = validated("imei", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": formatted, "error": None, "kind": "imei",
        "imei_type": imei_type, "tac": compact[:8], "serial": compact[8:14], "software_version": software_version,
    }
    assert list(result) == KEYS


@pytest.mark.parametrize(
    "text, error",
    [
        ("3568680000414", "invalid_length"),
        ("35686800004141200", "invalid_length"),
        ("IMEI 490154203237518", "invalid_length"),  # the length is judged before the characters
        ("490154203237518é", "invalid_length"),  # é is two bytes: seventeen in all
        ("49015420323751X", "invalid_charset"),
        ("49015420323751x", "invalid_charset"),  # nothing folds
        ("4901542032375/8", "invalid_charset"),
        ("49015420323751\n", "invalid_charset"),
        ("3568680000414é", "invalid_charset"),  # fifteen bytes
        ("490154203237519", "invalid_checksum"),
        ("352099001761418", "invalid_checksum"),  # two digits swapped
        ("35-417803-685978-1", "invalid_checksum"),
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("imei", text), error, "imei")


@pytest.mark.parametrize(
    "text, answer",
    [("49015420323751", "8"), ("35-686800-004141", "8"), ("3520990017614", None), ("490154203237518", None),
     ("4901542032375X", None)],
)
def test_completion(text, answer):
    assert norvalt.complete("imei", text) == answer


@given(body=st.text(alphabet=string.digits, min_size=14, max_size=14))
def test_exactly_one_check_digit_completes_any_body(body):
    results = [norvalt.validate_imei(body + digit)["error"] for digit in string.digits]
    assert results.count(None) == 1
    assert set(results) <= {None, "invalid_checksum"}
    assert norvalt.complete("imei", body) == string.digits[results.index(None)]
    # the body and any two digits after it are valid as they stand
    assert norvalt.validate_imei(body)["imei_type"] == "imei_without_check"
    assert norvalt.validate_imei(body + "00")["software_version"] == "00"


def generated(count, seed):
    """Valid IMEIs of the three lengths, and every one-character change of each."""
    rng = random.Random(seed)
    numbers = []
    for i in range(count):
        body = "".join(rng.choice(string.digits) for _ in range(14))
        numbers.append([body, body + norvalt.complete("imei", body), body + "%02d" % rng.randrange(100)][i % 3])
    changes = string.digits + "AX_"
    return numbers + [n[:i] + c + n[i + 1:] for n in numbers for i in range(len(n)) for c in changes if c != n[i]]


def test_same_verdicts_as_python_stdnum():
    peer = pytest.importorskip("stdnum.imei")
    different = [n for n in generated(30, 3) if peer.is_valid(n) != norvalt.is_valid_imei(n)]
    assert different == []
