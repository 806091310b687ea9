import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import COMMON_KEYS, assert_invalid, examples, validated


@pytest.mark.parametrize(
    "text, compact, formatted",
    [
        ("1234-5679", "12345679", "1234-5679"),
        ("12345679", "12345679", "1234-5679"),
        ("0000006X", "0000006X", "0000-006X"),
        ("0317-8471", "03178471", "0317-8471"),
        ("0000-0000", "00000000", "0000-0000"),
    ],
)
def test_valid(text, compact, formatted):
    result = validated("issn", text)
    # no detail keys at all, though valid
    assert list(result) == COMMON_KEYS
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted,
                      "error": None, "kind": "issn"}
    for form in (compact, formatted):
        assert norvalt.validate_issn(form)["compact"] == compact


@pytest.mark.parametrize(
    "text, error",
    [
        ("1234567", "invalid_length"),
        ("123456790", "invalid_length"),
        # the full stop is no separator for an ISSN
        ("1234.5679", "invalid_charset"),
        ("1234-5679.", "invalid_charset"),
        ("ISSN 1234-5679", "invalid_charset"),
        ("1234-5679\n", "invalid_charset"),
        ("1234_5679", "invalid_charset"),
        ("1234567é", "invalid_charset"),
        ("12\x00345679", "invalid_charset"),
        ("123", "invalid_length"),
        ("123.", "invalid_charset"),  # a refused byte beats a short length
        # an X is only a check character
        ("123456X9", "invalid_charset"),
        ("X2345679", "invalid_charset"),
        ("xxxxxxxx", "invalid_charset"),
        ("1234-5678", "invalid_checksum"),
        ("1234567X", "invalid_checksum"),
        ("0000-0060", "invalid_checksum"),  # X is due here, not 0
        ("0317-8472", "invalid_checksum"),
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("issn", text), error, "issn")


def issn_check(seven):
    c = -sum((8 - i) * int(d) for i, d in enumerate(seven)) % 11
    return "X" if c == 10 else str(c)


@settings(max_examples=examples(300), deadline=None)
@given(seven=st.text("0123456789", min_size=7, max_size=7),
       seps=st.lists(st.sampled_from(["", "", "-", " ", "\t"]), min_size=8, max_size=8),
       lower=st.booleans())
def test_any_issn_is_valid_and_stable(seven, seps, lower):
    issn = seven + issn_check(seven)
    text = "".join(c + s for c, s in zip(issn.lower() if lower else issn, seps))
    result = norvalt.validate_issn(text)
    assert result["is_valid"] and result["compact"] == issn
    assert result["formatted"] == issn[:4] + "-" + issn[4:]
    for form in (result["compact"], result["formatted"]):
        assert norvalt.validate_issn(form)["compact"] == issn
    # every other check character fails
    for other in "0123456789X":
        if other != issn[-1]:
            assert norvalt.validate_issn(seven + other)["error"] == "invalid_checksum"
