"""Singapore: the Unique Entity Number in its three forms."""

import datetime
import random

import pytest

import norvalt
from conftest import COMMON_KEYS, assert_invalid
from national_oracle import completed, digit_bodies, disagreements, one_character_changes


@pytest.mark.parametrize("text, compact, form, entity_type", [
    ("00192200M", "00192200M", "business", None),
    ("197401143C", "197401143C", "local_company", None),
    ("196800306E", "196800306E", "local_company", None),
    ("197200078R", "197200078R", "local_company", None),
    ("S16FC0121D", "S16FC0121D", "other", "FC"),
    ("t01fc6132d", "T01FC6132D", "other", "FC"),
    ("T95FC6132G", "T95FC6132G", "other", "FC"),  # no clock is read: a year to come is not refused
])
def test_valid(text, compact, form, entity_type):
    result = norvalt.validate("sg.uen", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "sg.uen",
                      "form": form, "entity_type": entity_type}
    assert list(result) == COMMON_KEYS + ["form", "entity_type"]


@pytest.mark.parametrize("text, error", [
    ("00192200", "invalid_length"),
    ("S16FC0121DA", "invalid_length"),
    ("00192200_", "invalid_charset"),
    ("A0192200M", "invalid_structure"),  # nine characters: eight digits first
    ("001922001", "invalid_structure"),  # the check is a letter
    ("U16FC0121D", "invalid_structure"),  # R, S or T
    ("S16ZZ0121D", "invalid_structure"),  # no entity type ZZ
    ("S1AFC0121D", "invalid_structure"),
    ("00192200N", "invalid_checksum"),
    ("197401143D", "invalid_checksum"),
    ("S16FC0121E", "invalid_checksum"),
])
def test_invalid(text, error):
    assert_invalid(norvalt.validate("sg.uen", text), error, "sg.uen")


@pytest.mark.parametrize("body, check", [
    ("00192200", "M"), ("197401143", "C"), ("S16FC0121", "D"), ("T01FC6132", "D"), ("S16ZZ0121", None),
    ("0019220", None), ("A0192200", None),
])
def test_check_letter(body, check):
    assert norvalt.complete("sg.uen", body) == check


def after_this_year(text):
    """Whether a UEN's year is after today's, which stdnum refuses by its clock."""
    year = datetime.date.today().year
    if len(text) == 10 and text[:9].isdigit():
        return int(text[:4]) > year
    return text[0] == "T" and text[1:3].isdigit() and int(text[1:3]) > year % 100


def test_same_verdicts_as_stdnum():
    uen = pytest.importorskip("stdnum.sg.uen")
    rng = random.Random(41)
    others = ["%s%02d%s%04d" % (rng.choice("RST"), rng.randint(0, 20), rng.choice(uen.OTHER_UEN_ENTITY_TYPES),
                                rng.randint(0, 9999)) for _ in range(20)]
    bodies = digit_bodies(42, 20, 8) + ["19" + b for b in digit_bodies(43, 20, 7)] + others
    numbers = completed("sg.uen", bodies)
    assert len(numbers) == 60
    changes = one_character_changes(numbers, "0123456789ABCDEFGHJKLMNPQRSTUVWXZ")
    differences = disagreements("sg.uen", uen.is_valid, changes)
    # norvalt reads no clock: a year after this one is stdnum's refusal alone
    assert [t for t, verdict in differences if not (verdict and after_this_year(t))] == []
