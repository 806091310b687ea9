import string

import pytest
from hypothesis import given, strategies as st

import norvalt
from conftest import COMMON_KEYS, address_of_length, assert_invalid, validated

LOCAL_SPECIALS = "!#$%&'*+-/=?^_`{|}~"


@pytest.mark.parametrize(
    "text, formatted, local_length, domain_length",
    [
        ("a@b.test", "a@b.test", 1, 6),
        ("John.Doe@Mail.Example.TEST", "John.Doe@mail.example.test", 8, 17),
        ("user@a.b.c.d.test", "user@a.b.c.d.test", 4, 12),
        ("a@b.c", "a@b.c", 1, 3),  # a one-letter last label is enough
        ("a@b.12a", "a@b.12a", 1, 5),  # the last label is not all digits
        ("a@123.test", "a@123.test", 1, 8),  # only the last label must not be
        ("-a@b.test", "-a@b.test", 2, 6),
        ("a-@b.test", "a-@b.test", 2, 6),
        ("a@b-c.d--e.test", "a@b-c.d--e.test", 1, 13),
        (LOCAL_SPECIALS + "@B.Test", LOCAL_SPECIALS + "@b.test", 19, 6),
        ("A.B.C@X.Y", "A.B.C@x.y", 5, 3),  # the local part keeps its case
        ("a" * 64 + "@b.test", "a" * 64 + "@b.test", 64, 6),
        ("a@" + "b" * 63 + ".test", "a@" + "b" * 63 + ".test", 1, 68),
        ("a@b." + "C" * 63, "a@b." + "c" * 63, 1, 65),
    ],
)
def test_valid(text, formatted, local_length, domain_length):
    result = validated("email", text)
    assert result == {
        "is_valid": True, "compact": text, "formatted": formatted, "error": None, "kind": "email",
        "local_length": local_length, "domain_length": domain_length,
    }
    assert list(result) == COMMON_KEYS + ["local_length", "domain_length"]


def test_whole_address_of_254_bytes_is_the_longest():
    result = norvalt.validate_email(address_of_length(254))
    assert result["is_valid"] is True
    assert result["compact"] == result["formatted"] == address_of_length(254)
    assert (result["local_length"], result["domain_length"]) == (64, 189)
    # lengths count bytes: é is two, so 254 characters can be too long
    assert_invalid(norvalt.validate_email(address_of_length(254)[:-1] + "é"), "invalid_length", "email")
    assert_invalid(norvalt.validate_email(address_of_length(253)[:-1] + "é"), "invalid_charset", "email")


@pytest.mark.parametrize(
    "text, error",
    [
        # lengths, in bytes
        ("ab", "invalid_length"),
        ("a@", "invalid_length"),
        ("é", "invalid_length"),  # two bytes
        ("a" * 65 + "@b.test", "invalid_length"),
        ("a@" + "b" * 64 + ".test", "invalid_length"),
        ("a@b." + "c" * 64, "invalid_length"),
        ("a@" + "b" * 64 + ".t_st", "invalid_length"),  # the label ends before the _
        ("a" * 65 + "@-b.test", "invalid_length"),  # the local part before the domain
        # white space at either end
        (" a@b.test", "invalid_structure"),
        ("a@b.test ", "invalid_structure"),
        ("a@b.test\n", "invalid_structure"),
        ("\ta@b.test", "invalid_structure"),
        ("a@b.test\r", "invalid_structure"),
        ("\fa@b.test", "invalid_structure"),
        (" abc", "invalid_structure"),  # before the missing @ is noticed
        # the vertical tab is not white space: it is a refused character
        ("a@b.c\v", "invalid_charset"),
        ("\va@b.c", "invalid_charset"),
        # the local part
        ("abc", "invalid_structure"),
        ("a.b.c", "invalid_structure"),
        (".a@b.test", "invalid_structure"),
        ("a.@b.test", "invalid_structure"),
        ("a..b@c.test", "invalid_structure"),
        ("a..b", "invalid_structure"),  # the double full stop before the missing @
        ("@b.test", "invalid_structure"),
        ("a b@c.test", "invalid_charset"),
        ('a"b@c.test', "invalid_charset"),
        ("a(b@c.test", "invalid_charset"),
        ("a,b@c.test", "invalid_charset"),
        ("a\\b@c.test", "invalid_charset"),
        ("a\x00b@c.test", "invalid_charset"),
        ("é@b.test", "invalid_charset"),
        ("a" * 65 + "[@b.test", "invalid_charset"),  # characters before the length
        ("a b", "invalid_charset"),  # a bad character before the missing @
        # the domain
        ("ab@", "invalid_structure"),
        ("a@b", "invalid_structure"),
        ("user@localhost", "invalid_structure"),
        ("a@-b.test", "invalid_structure"),
        ("a@b-.test", "invalid_structure"),
        ("a@b.-test", "invalid_structure"),
        ("a@b.test-", "invalid_structure"),
        ("a@b-", "invalid_structure"),
        ("a@.b.test", "invalid_structure"),
        ("a@b..test", "invalid_structure"),
        ("a@b.test.", "invalid_structure"),
        ("a@b.123", "invalid_structure"),
        ("a@1.2.3.4", "invalid_structure"),
        ("a@b_c.test", "invalid_charset"),
        ("a@b@c.test", "invalid_charset"),  # a second @
        ("a@b.test@", "invalid_charset"),
        ("a@[192.0.2.1]", "invalid_charset"),
        ("a@b.testé", "invalid_charset"),  # non-ASCII after the domain
        ("a@bé.test", "invalid_charset"),
        ("a@b.c\x00", "invalid_charset"),
        ("a@b c.test", "invalid_charset"),
        ("a@-b_c.test", "invalid_structure"),  # the hyphen comes first
        ("a@b_-.test", "invalid_charset"),  # the underscore comes first
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("email", text), error, "email")


# "@" and "." are left out: they separate, and the structure rules judge them.
@pytest.mark.parametrize("c", [chr(b) for b in range(128) if chr(b) not in "@."])
def test_each_ascii_byte_in_the_local_part_and_the_domain(c):
    local_ok = c in string.ascii_letters + string.digits + LOCAL_SPECIALS
    domain_ok = c in string.ascii_letters + string.digits + "-"
    local = norvalt.validate_email(f"a{c}a@b.test")
    domain = norvalt.validate_email(f"a@b{c}b.test")
    assert local["error"] == (None if local_ok else "invalid_charset")
    assert domain["error"] == (None if domain_ok else "invalid_charset")


local_atoms = st.text(alphabet=string.ascii_letters + string.digits + LOCAL_SPECIALS,
                      min_size=1, max_size=10)
labels = st.text(alphabet=string.ascii_letters + string.digits, min_size=1, max_size=8)
addresses = st.builds(
    lambda local, domain, top: ".".join(local) + "@" + ".".join(domain + [top]),
    st.lists(local_atoms, min_size=1, max_size=4),
    st.lists(labels, min_size=1, max_size=4),
    labels.filter(lambda label: not label.isdigit()),
)


@given(address=addresses)
def test_generated_addresses(address):
    result = norvalt.validate_email(address)
    assert result["is_valid"] is True
    at = address.index("@")
    assert result["compact"] == address
    assert result["formatted"] == address[:at] + address[at:].lower()
    assert (result["local_length"], result["domain_length"]) == (at, len(address) - at - 1)
    # the formatted text is an address of its own that formats to itself
    again = norvalt.validate_email(result["formatted"])
    assert again["compact"] == again["formatted"] == result["formatted"]


# The rule on the UTF-8 bytes, as the validator's docstring states it: the
# oracle of the tables below, which put each kind of byte and each boundary
# of a 16-byte block on every way the validator may take (up to 16, 32, 48
# and 64 bytes, and past 64).
LOCAL_BYTES = frozenset((string.ascii_letters + string.digits + LOCAL_SPECIALS).encode())
LABEL_BYTES = frozenset((string.ascii_letters + string.digits + "-").encode())


def follows_the_rule(text):
    data = text.encode()
    at = data.find(b"@")
    if not 3 <= len(data) <= 254 or not 0 < at <= 64:
        return False
    atoms, labels = data[:at].split(b"."), data[at + 1:].split(b".")
    return (all(atom and set(atom) <= LOCAL_BYTES for atom in atoms) and len(labels) > 1
            and not labels[-1].isdigit()
            and all(0 < len(label) <= 63 and set(label) <= LABEL_BYTES and label[:1] != b"-" and label[-1:] != b"-"
                    for label in labels))


def verdict(text):
    result = norvalt.validate_email(text)
    assert norvalt.is_valid_email(text) is result["is_valid"], text
    return result["is_valid"]


def padded(length, local="a", domain="b.cd"):
    """local@domain made length bytes long by more of local's last character."""
    return local + local[-1] * (length - len(local) - 1 - len(domain)) + "@" + domain


@pytest.mark.parametrize(
    "text, valid",
    [
        (".a@b.cd", False), ("a.@b.cd", False), ("a@.b.cd", False), ("a@b.cd.", False), ("a.b@c.d", True),
        ("a..b@c.de", False), ("a@b..cd", False), ("a@b.-cd", False), ("a@b-.cd", False), ("a@b.c-d", True),
        ("a@b.12", False), ("a@b.1a", True), ("a@1.2a", True), ("@", False), ("a@@b.cd", False),
        # the local part's 64 bytes, whole addresses of 64 and 254 bytes
        (padded(69, "a" * 64), True), (padded(70, "a" * 65), False), (padded(64), True), (padded(65), True),
        (padded(64, domain="b.1"), False), (padded(64, domain="b-.c"), False), (padded(64, domain="b.c."), False),
        (address_of_length(254), True), (address_of_length(255), False),
        # a label's 63 bytes, inside and past 64 bytes in all
        ("a@" + "b" * 61 + ".c", True), ("a@b." + "c" * 63, True), ("a@b." + "c" * 64, False),
        ("a@" + "b" * 63 + ".c", True), ("a@" + "b" * 64 + ".c", False),
    ],
)
def test_tricky_addresses(text, valid):
    assert follows_the_rule(text) is valid
    assert verdict(text) is valid


# Each pair that matters across the boundary of two 16-byte blocks (the
# first byte of the pair at 15, 31, 47 or 63), in the local part or in the
# domain, at lengths that take every way.
@pytest.mark.parametrize("pair", ["..", ".-", "-.", "a.", ".a", "@.", ".@", "@-", "-@", "@@", "1.", "a@"])
@pytest.mark.parametrize("length", [20, 33, 47, 50, 64, 65, 80])
def test_pairs_across_blocks(pair, length):
    for start in (15, 31, 47, 63):
        for base in (padded(length, "x"), "y@" + "z" * (length - 5) + ".cd"):
            if start + 2 > len(base):
                continue
            text = base[:start] + pair + base[start + 2:]
            assert verdict(text) is follows_the_rule(text), text


# Every ASCII character, and some beyond, in each place of an address:
# first, inside and last of the local part, first and inside and last of a
# label, first and last of the last label; at lengths under 16, 32, 48 and
# 64 bytes and past them.
CHARACTERS = [chr(b) for b in range(128)] + ["\x80", "é", "\u0800", "\uffff", "\U00010000", "\U0010ffff"]


@pytest.mark.parametrize("length", [12, 17, 30, 40, 55, 64, 90])
@pytest.mark.parametrize("place", ["local_first", "local_inside", "local_last", "label_first", "label_inside",
                                   "label_last", "top_first", "top_last"])
def test_each_character_in_each_place(length, place):
    base = padded(length, "ab", "cde.fg")
    at = base.index("@")
    index = {"local_first": 0, "local_inside": at // 2, "local_last": at - 1, "label_first": at + 1,
             "label_inside": at + 2, "label_last": at + 3, "top_first": at + 5, "top_last": len(base) - 1}[place]
    for c in CHARACTERS:
        text = base[:index] + c + base[index + 1:]
        assert verdict(text) is follows_the_rule(text), (place, text)


# A failure's code where two failures meet, the first by position deciding,
# at lengths that put it in each 16-byte block and past 64 bytes: the code
# comes from the verdict's own pass there, from the tests in order past it.
@pytest.mark.parametrize(
    "text, error",
    [
        ("a(..b@c.de", "invalid_charset"), ("a..(b@c.de", "invalid_structure"),
        (" a(b@c.de", "invalid_structure"), ("a(b@c.de ", "invalid_structure"),
        (".a(b@c.de", "invalid_structure"), ("a(b.@c.de", "invalid_charset"),
        ("a.b.@c.d(e", "invalid_structure"), ("ab(c", "invalid_charset"), ("ab..c", "invalid_structure"),
        ("ab@c(d..e", "invalid_charset"), ("ab@c..d(e", "invalid_structure"), ("ab@c-.d(e", "invalid_structure"),
        ("ab@c.-d(e", "invalid_structure"), ("ab@c(d.-e", "invalid_charset"), ("ab@c@d.ef", "invalid_charset"),
        ("ab@c.d@", "invalid_charset"), ("ab@c.d.", "invalid_structure"), ("ab@c.d-", "invalid_structure"),
        ("ab@cdef", "invalid_structure"), ("ab@c.12", "invalid_structure"), ("ab@.c.d(", "invalid_structure"),
        ("ab.@c(d.e", "invalid_structure"), ("ab@c.dé", "invalid_charset"),
    ],
)
@pytest.mark.parametrize("length", [0, 15, 16, 17, 31, 33, 48, 49, 63, 64, 65, 66])
def test_first_failure_gives_the_code(text, error, length):
    # More of the second byte, which keeps every failure where it is.
    padded_text = text[:1] + text[1] * max(0, length - len(text.encode())) + text[1:]
    assert_invalid(norvalt.validate_email(padded_text), error, "email")
    assert norvalt.is_valid_email(padded_text) is False
