"""Japan: the Corporate Number (hōjin bangō), whose check digit comes first."""

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("text, compact, formatted", [
    ("5-8356-7825-6246", "5835678256246", "5-8356-7825-6246"),
    ("7000012050002", "7000012050002", "7-0000-1205-0002"),  # the National Tax Agency's own
    ("1180301018771", "1180301018771", "1-1803-0101-8771"),
    ("5010401067252", "5010401067252", "5-0104-0106-7252"),
])
def test_valid(text, compact, formatted):
    result = norvalt.validate("jp.cn", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None, "kind": "jp.cn"}
    assert list(result) == COMMON_KEYS
    assert norvalt.jp.cn.is_valid(text) is True


@pytest.mark.parametrize("text, error", [
    ("583567825624", "invalid_length"),
    ("58356782562460", "invalid_length"),
    ("583567825624X", "invalid_charset"),
    ("2835678256246", "invalid_checksum"),  # the check digit leads
    ("5835678256247", "invalid_checksum"),  # a trailing digit changed
    ("0835678256246", "invalid_checksum"),  # never 0
])
def test_invalid(text, error):
    assert_invalid(norvalt.validate("jp.cn", text), error, "jp.cn")


@pytest.mark.parametrize("body, check", [
    ("8356-7825-6246", "5"), ("000012050002", "7"), ("000000000000", "9"), ("83567825624", None),
    ("5835678256246", None),
])
def test_check_digit(body, check):
    # the check digit is written in front of the body
    assert norvalt.complete("jp.cn", body) == check


def test_same_verdicts_as_stdnum():
    corporate = pytest.importorskip("stdnum.jp.cn")
    bodies = digit_bodies(11, 50, 12)
    numbers = [norvalt.complete("jp.cn", body) + body for body in bodies]
    assert all(norvalt.is_valid("jp.cn", n) for n in numbers)
    assert disagreements("jp.cn", corporate.is_valid, one_character_changes(numbers, "0123456789")) == []
