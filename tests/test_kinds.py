"""What every identifier kind does to its text before its own tests: the
separators it drops, the letters it folds, and the capacity of the compact
text (254 bytes: a 255th kept byte is refused). One row per kind of
norvalt.KINDS; the strict forms compact as their kinds do."""

import pytest

import norvalt
from conftest import assert_invalid, validated
from kind_data import KINDS, SEPARATORS, of

# Bytes no kind drops unless its rule names them (a CNPJ's slash): other white
# space, punctuation, a NUL, and look-alikes of the separators beyond ASCII
# (no-break space, no-break hyphen, full-width stop).
KEPT = ["\n", "\r", "\v", "\f", "\x00", "_", "/", ",", "\u00a0", "\u2011", "\uff0e"]


# Each kind's compaction rule, from its entry in tests/kind_data.py.
RULES = {kind: data.compaction for kind, data in KINDS.items()}

FORMS = [(kind, strict) for kind in norvalt.KINDS
         for strict in (False, True) if not strict or hasattr(norvalt, f"validate_{kind}_strict")]


def test_every_kind_has_a_row():
    assert list(RULES) == list(norvalt.KINDS), "tests/kind_data.py: one entry per kind, in norvalt.KINDS's order"
    assert [kind for kind, strict in FORMS if strict] == ["iban", "vat", "orcid", "vin"]
    for rule in RULES.values():
        assert len(rule.at_254[0].encode()) == 254 and len(rule.at_255[0].encode()) == 255


def _form_id(form):
    kind, strict = form
    return kind + ("_strict" if strict else "")


@pytest.fixture(params=FORMS, ids=_form_id)
def form(request):
    return request.param


def test_the_sample_is_its_own_compact_text(form):
    kind, strict = form
    result = validated(kind, of(kind).compaction.sample, strict)
    assert result["is_valid"] is True and result["compact"] == of(kind).compaction.sample


def test_dropped_separators_anywhere_leave_the_answer_as_it_was(form):
    kind, strict = form
    rule = of(kind).compaction
    expected = validated(kind, rule.sample, strict)
    middle = len(rule.sample) // 2
    for sep in rule.drops:
        for text in (sep + rule.sample, rule.sample + sep + sep, sep.join(rule.sample),
                     # however many, separators never fill the compact text
                     rule.sample[:middle] + sep * 300 + rule.sample[middle:]):
            assert validated(kind, text, strict) == expected, repr(text)
    if rule.drops:
        mixed = "".join(c + rule.drops[i % len(rule.drops)] for i, c in enumerate(rule.sample))
        assert validated(kind, rule.drops + mixed, strict) == expected
        # separators alone leave nothing
        for text in (rule.drops, rule.drops * 300):
            assert_invalid(validated(kind, text, strict), "invalid_length", kind)
    assert_invalid(validated(kind, "", strict), "invalid_length", kind)


def test_every_other_byte_is_kept(form):
    kind, strict = form
    rule = of(kind).compaction
    expected = validated(kind, rule.sample, strict)
    middle = len(rule.sample) // 2
    for byte in [k for k in KEPT if k not in rule.drops] + [s for s in SEPARATORS if s not in rule.drops]:
        for text in (byte + rule.sample, rule.sample[:middle] + byte + rule.sample[middle:], rule.sample + byte):
            result = validated(kind, text, strict)
            # refused, or kept in the compact text
            assert result != expected and result["compact"] in ("", text), repr(text)


def test_case_folding(form):
    kind, strict = form
    rule = of(kind).compaction
    lower = rule.sample.lower()
    expected = validated(kind, rule.sample, strict)
    if rule.folds is None:
        # nothing is folded: digits alone, or an address kept as written
        assert validated(kind, lower, strict)["compact"] == lower
    else:
        assert lower != rule.sample
        if rule.folds == "x":
            assert set(rule.sample) - set("0123456789") == {"X"}
        assert validated(kind, lower, strict) == expected
        if rule.drops:
            assert validated(kind, rule.drops[0].join(lower), strict) == expected


@pytest.mark.parametrize("edge", ["at_254", "at_255"])
def test_compact_capacity(form, edge):
    kind, strict = form
    rule = of(kind).compaction
    text, error = getattr(rule, edge)
    result = validated(kind, text, strict)
    if error is None:
        assert result["compact"] == text
    else:
        assert_invalid(result, error, kind)
    # separators do not count towards the 254 bytes
    for sep in rule.drops:
        assert validated(kind, sep.join(text), strict) == result
