"""Turkey: the VKN (tax number) and the T.C. Kimlik No. (identity number)."""

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("kind, text, compact", [
    ("tr.vkn", "4540536920", "4540536920"),
    ("tr.vkn", "454 053 6920", "4540536920"),
    ("tr.vkn", "0000000001", "0000000001"),
    ("tr.tckimlik", "17291716060", "17291716060"),
    ("tr.tckimlik", "10000000146", "10000000146"),
    ("tr.tckimlik", "172-917-160-60", "17291716060"),
])
def test_valid(kind, text, compact):
    result = norvalt.validate(kind, text)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": kind}
    assert list(result) == COMMON_KEYS


@pytest.mark.parametrize("kind, text, error", [
    ("tr.vkn", "454053692", "invalid_length"),
    ("tr.vkn", "45405369201", "invalid_length"),
    ("tr.vkn", "45405369X0", "invalid_charset"),
    ("tr.vkn", "4540536921", "invalid_checksum"),
    ("tr.vkn", "5540536920", "invalid_checksum"),
    ("tr.tckimlik", "1729171606", "invalid_length"),
    ("tr.tckimlik", "1729171606X", "invalid_charset"),
    ("tr.tckimlik", "07291716092", "invalid_prefix"),  # never starts with 0
    ("tr.tckimlik", "17291716050", "invalid_checksum"),  # the tenth digit
    ("tr.tckimlik", "17291716061", "invalid_checksum"),  # the eleventh
])
def test_invalid(kind, text, error):
    assert_invalid(norvalt.validate(kind, text), error, kind)


@pytest.mark.parametrize("kind, body, check", [
    ("tr.vkn", "454053692", "0"), ("tr.vkn", "000000000", "1"), ("tr.vkn", "45405369", None),
    ("tr.vkn", "4540536920", None),
    ("tr.tckimlik", "172917160", "60"), ("tr.tckimlik", "100000001", "46"), ("tr.tckimlik", "072917160", None),
    ("tr.tckimlik", "17291716", None), ("tr.tckimlik", "1729171606", None),
])
def test_check_digits(kind, body, check):
    assert norvalt.complete(kind, body) == check


@pytest.mark.parametrize("kind, module, bodies", [
    ("tr.vkn", "stdnum.tr.vkn", digit_bodies(3, 60, 9)),
    ("tr.tckimlik", "stdnum.tr.tckimlik", [b for d in "123456789" for b in digit_bodies(int(d), 6, 9, d)]),
])
def test_same_verdicts_as_stdnum(kind, module, bodies):
    oracle = pytest.importorskip(module)
    numbers = completed(kind, bodies)
    assert len(numbers) == len(bodies)
    assert disagreements(kind, oracle.is_valid, one_character_changes(numbers, "0123456789")) == []
