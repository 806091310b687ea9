"""No text breaks a module function: every str without a lone surrogate gets
an ordinary answer of the function's type, and every str with one raises the
interpreter's UnicodeEncodeError for exactly that code point."""

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import COMMON_KEYS, TEXT_FUNCTIONS, examples, validated
from typical_inputs import calls_for, kind_of, texts_for

# Any code point but the surrogates (hypothesis leaves those out of text()),
# short and up to a few thousand long, and long runs of identifier bytes.
any_text = st.one_of(
    st.text(max_size=40),
    st.text(max_size=3000),
    st.text(alphabet="0123456789 -.\tXxABCDEFGHabc@", min_size=200, max_size=3000),
)


def assert_answer(name, args, answer):
    """The answer has the type and shape that the function promises."""
    kind, text = kind_of(name), args[-1]
    if name.startswith("is_valid_") or name.endswith("_validate"):
        assert answer is True or answer is False
        if kind is not None:
            assert answer is validated(kind, text, strict=name.endswith("_strict"))["is_valid"]
    elif name == "is_valid":
        assert answer is validated(args[0], text)["is_valid"]
    elif name == "validate":
        assert answer == validated(args[0], text)
    elif name.startswith("validate_"):
        assert type(answer) is dict
        assert list(answer)[:5] == COMMON_KEYS
        assert answer["kind"] == kind
        assert (answer["error"] is None) is answer["is_valid"]
        if not answer["is_valid"]:
            assert len(answer) == 5 and answer["compact"] == answer["formatted"] == ""
    elif name == "luhn_generate":
        assert type(answer) is int and 0 <= answer <= 9
    elif name.endswith("_generate"):
        assert answer is None or (type(answer) is int and 0 <= answer <= 9)
    elif name.startswith("get_"):
        assert answer is None or type(answer) is dict
    else:
        # a check part or an identifier computed, or None where there is none
        assert answer is None or (type(answer) is str and answer.isascii() and answer.isalnum())


@pytest.mark.parametrize("name", TEXT_FUNCTIONS)
@settings(max_examples=examples(100), deadline=None)
@given(text=st.one_of(any_text, st.sampled_from(texts_for("luhn_validate") + texts_for("get_currency"))))
def test_any_text_gets_an_answer(name, text):
    for args in calls_for(name, text):
        assert_answer(name, args, getattr(norvalt, name)(*args))


@pytest.mark.parametrize("name", TEXT_FUNCTIONS)
@settings(max_examples=examples(50), deadline=None)
@given(text=any_text, where=st.integers(min_value=0), surrogate=st.integers(0xD800, 0xDFFF))
def test_lone_surrogate_raises_unicode_encode_error(name, text, where, surrogate):
    where %= len(text) + 1
    spoiled = text[:where] + chr(surrogate) + text[where:]
    for args in calls_for(name, spoiled):
        with pytest.raises(UnicodeEncodeError) as caught:
            getattr(norvalt, name)(*args)
        error = caught.value
        assert error.encoding == "utf-8"
        assert error.object == spoiled
        assert (error.start, error.end) == (where, where + 1)


@pytest.mark.parametrize("name", TEXT_FUNCTIONS)
def test_typical_texts_get_an_answer(name):
    # Every function is listed in the shared table of typical texts.
    for text in texts_for(name):
        for args in calls_for(name, text):
            assert_answer(name, args, getattr(norvalt, name)(*args))
