"""China: the Unified Social Credit Code and the resident identity card number."""

import random

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, disagreements, one_character_changes

USCC_ALPHABET = "0123456789ABCDEFGHJKLMNPQRTUWXY"


@pytest.mark.parametrize("text, compact", [
    ("91110000600037341L", "91110000600037341L"),
    ("9 1 110000 600037341L", "91110000600037341L"),
    ("9144030071526726xg", "9144030071526726XG"),
    ("914403001922038216", "914403001922038216"),
])
def test_uscc_valid(text, compact):
    result = norvalt.validate("cn.uscc", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "cn.uscc",
                      "authority": compact[0], "entity_type": compact[1], "region": compact[2:8]}
    assert list(result) == COMMON_KEYS + ["authority", "entity_type", "region"]


@pytest.mark.parametrize("text, error", [
    ("91110000600037341", "invalid_length"),
    ("91110000600037341L1", "invalid_length"),
    ("91110000600037341I", "invalid_charset"),  # I, O, S, V and Z are not of the alphabet
    ("9111000060003734OL", "invalid_charset"),
    ("S1110000600037341L", "invalid_charset"),
    ("911A0000600037341L", "invalid_structure"),  # the region code is digits
    ("91110000600037341M", "invalid_checksum"),
    ("91110000600037342L", "invalid_checksum"),
])
def test_uscc_invalid(text, error):
    assert_invalid(norvalt.validate("cn.uscc", text), error, "cn.uscc")


@pytest.mark.parametrize("text, compact, region, birth_date, sex", [
    ("360426199101010071", "360426199101010071", "360426", "19910101", "male"),
    ("11010519491231002x", "11010519491231002X", "110105", "19491231", "female"),  # the standard's example
    ("110101200002290018", "110101200002290018", "110101", "20000229", "male"),  # a leap day of 2000
])
def test_ric_valid(text, compact, region, birth_date, sex):
    result = norvalt.validate("cn.ric", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "cn.ric",
                      "region": region, "birth_date": birth_date, "sex": sex}
    assert list(result) == COMMON_KEYS + ["region", "birth_date", "sex"]


@pytest.mark.parametrize("text, error", [
    ("36042619910101007", "invalid_length"),
    ("36042619910101007A", "invalid_charset"),
    ("3604261991010100X1", "invalid_charset"),  # X only in the check place
    ("990426199101010071", "invalid_prefix"),  # no province 99
    ("160426199101010071", "invalid_prefix"),
    ("360426199113010071", "invalid_structure"),  # month 13
    ("360426190002290071", "invalid_structure"),  # 1900 was no leap year
    ("360426179901010071", "invalid_structure"),  # before 1800
    ("360426199101010072", "invalid_checksum"),
])
def test_ric_invalid(text, error):
    assert_invalid(norvalt.validate("cn.ric", text), error, "cn.ric")


@pytest.mark.parametrize("kind, body, check", [
    ("cn.uscc", "91110000600037341", "L"), ("cn.uscc", "9144030071526726X", "G"), ("cn.uscc", "911A0000600037341", None),
    ("cn.uscc", "9111000060003734", None),
    ("cn.ric", "36042619910101007", "1"), ("cn.ric", "11010519491231002", "X"), ("cn.ric", "99042619910101007", None),
    ("cn.ric", "36042619911301007", None), ("cn.ric", "3604261991010100", None),
])
def test_check_character(kind, body, check):
    assert norvalt.complete(kind, body) == check


def test_uscc_same_verdicts_as_stdnum():
    uscc = pytest.importorskip("stdnum.cn.uscc")
    rng = random.Random(21)
    bodies = ["".join([rng.choice("159AY"), rng.choice("12345"), *(rng.choice("0123456789") for _ in range(6)),
                       *(rng.choice(USCC_ALPHABET) for _ in range(9))]) for _ in range(25)]
    numbers = completed("cn.uscc", bodies)
    assert len(numbers) == 25
    differences = disagreements("cn.uscc", uscc.is_valid, one_character_changes(numbers, USCC_ALPHABET))
    # the registering authority may be a letter (Y, other authorities, is issued); stdnum takes digits alone there
    assert [t for t, verdict in differences if not (verdict and t[0].isalpha())] == []


def test_ric_same_verdicts_as_stdnum():
    ric = pytest.importorskip("stdnum.cn.ric")
    rng = random.Random(22)
    regions = ["110101", "110105", "310101", "320102", "360426", "440305", "510104"]
    bodies = [rng.choice(regions) + "%04d%02d%02d%03d" % (rng.randint(1930, 2020), rng.randint(1, 12),
                                                       rng.randint(1, 28), rng.randint(0, 999)) for _ in range(50)]
    numbers = completed("cn.ric", bodies)
    assert len(numbers) == 50

    def stdnum_verdict(text):
        try:
            return ric.is_valid(text)
        except KeyError:  # stdnum fails on some region codes of its own table
            return False

    def unknown_place(text):
        try:
            ric.get_birth_place(text)
            return False
        except Exception:
            return True

    differences = disagreements("cn.ric", stdnum_verdict, one_character_changes(numbers, "0123456789X"))
    # stdnum looks the county up in its own table, dated; norvalt tests the province alone
    assert [t for t, verdict in differences if not (verdict and unknown_place(t))] == []
