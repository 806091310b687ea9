"""Rules that hold for every text and every identifier kind."""

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import PAIRS, examples, validated

# Text that exercises separators, case, digits and non-ASCII bytes.
texts = st.one_of(
    st.text(),
    st.text(alphabet="0123456789 -.\tXxABCDEFabcdef@", max_size=40),
    st.text(min_size=250, max_size=300),
)


@pytest.mark.parametrize("kind, suffix", PAIRS)
@settings(max_examples=examples(300), deadline=None)
@given(text=texts)
def test_verdict_matches_dictionary(kind, suffix, text):
    result = validated(kind, text, strict=bool(suffix))
    assert result["kind"] == kind
    assert (result["error"] is None) == result["is_valid"]
    if not result["is_valid"]:
        assert list(result) == ["is_valid", "compact", "formatted", "error", "kind"]
        assert result["compact"] == result["formatted"] == ""


@pytest.mark.parametrize("kind, suffix", PAIRS)
@settings(max_examples=examples(200), deadline=None)
@given(text=texts)
def test_valid_result_is_stable(kind, suffix, text):
    result = getattr(norvalt, "validate_" + kind + suffix)(text)
    if result["is_valid"]:
        for form in (result["compact"], result["formatted"]):
            again = getattr(norvalt, "validate_" + kind + suffix)(form)
            assert again["is_valid"]
            if kind == "email" and form == result["formatted"]:
                # An address's compact text is the input as given; only the
                # formatted text lowers the domain, and it maps onto itself.
                assert again["compact"] == again["formatted"] == form
            else:
                assert again["compact"] == result["compact"]


@pytest.mark.parametrize("kind, suffix", PAIRS)
def test_every_call_builds_a_new_dictionary(kind, suffix):
    # Answers share their unchanging texts, never a dict: changing one
    # answer, valid or not, leaves every later answer as it was.
    from typical_inputs import KIND_TEXTS

    validate = getattr(norvalt, "validate_" + kind + suffix)
    for text in KIND_TEXTS[kind]:
        first, pristine = validate(text), validate(text)
        assert first == pristine and first is not pristine
        for key in list(first):
            first[key] = "changed"
        first["extra"] = 1
        del first["kind"]
        assert validate(text) == pristine and list(validate(text)) == list(pristine)
