"""validate_email_address: international local parts, IDNA domains, and the
quoted, literal and named forms behind their options. The IDNA rows are the
examples of RFC 3492 (punycode), RFC 5892 (contextual rules), RFC 5893 (the
bidi rule) and UTS #46 (the mapping); the last test is a differential one
against email-validator."""

import random
import unicodedata

import pytest

import norvalt
from norvalt import is_valid_email_address, validate_email_address

ALL_FORMS = dict(quoted_local=True, domain_literal=True, display_name=True)


def assert_valid(address, compact, ascii_email, **options):
    result = validate_email_address(address, **options)
    assert result["is_valid"] is True, (address, result["error"])
    assert result["compact"] == compact
    assert result["ascii_email"] == ascii_email
    assert result["smtputf8"] is (ascii_email is None)
    local, _, domain = compact.rpartition("@")
    assert (result["local_part"], result["domain"]) == (local, domain)
    if ascii_email is not None:
        assert result["ascii_domain"] == ascii_email.rpartition("@")[2]
    assert is_valid_email_address(address, **options) is True
    # the normalised forms are fixed points
    for form in (result["compact"], result["formatted"]):
        again = validate_email_address(form, **options)
        assert (again["compact"], again["formatted"]) == (result["compact"], result["formatted"])
    return result


def assert_refused(address, error, **options):
    result = validate_email_address(address, **options)
    assert (result["is_valid"], result["error"]) == (False, error), address
    assert set(result) == {"is_valid", "compact", "formatted", "error", "kind"}
    assert is_valid_email_address(address, **options) is False


@pytest.mark.parametrize("address, compact, ascii_email", [
    ("user@example.com", "user@example.com", "user@example.com"),
    ("User.Name+tag@Example.COM", "User.Name+tag@example.com", "User.Name+tag@example.com"),
    ("!#$%&'*+-/=?^_`{|}~@example.com", "!#$%&'*+-/=?^_`{|}~@example.com", "!#$%&'*+-/=?^_`{|}~@example.com"),
    # the local part keeps its case, in NFC
    ("Jörg@example.com", "Jörg@example.com", None),
    ("Jo\u0308rg@example.com", "Jörg@example.com", None),
    ("用户@例子.广告", "用户@例子.广告", None),
    ("δοκιμή@παράδειγμα.δοκιμή", "δοκιμή@παράδειγμα.δοκιμή", None),
    ("медведь@с-балалайкой.рф", "медведь@с-балалайкой.рф", None),
    ("a\u2011b@example.com", "a\u2011b@example.com", None),
    # an ASCII local part at an internationalised domain needs no SMTPUTF8
    ("user@Bücher.DE", "user@bücher.de", "user@xn--bcher-kva.de"),
    ("user@XN--BCHER-KVA.de", "user@bücher.de", "user@xn--bcher-kva.de"),
    ("user@пример.рф", "user@пример.рф", "user@xn--e1afmkfd.xn--p1ai"),
    # 64 octets of local part after NFC, from 96 before
    ("u\u0308" * 32 + "@example.com", "ü" * 32 + "@example.com", None),
    ("a" * 64 + "@example.com", "a" * 64 + "@example.com", "a" * 64 + "@example.com"),
], ids=repr)
def test_valid_addresses(address, compact, ascii_email):
    assert_valid(address, compact, ascii_email)


@pytest.mark.parametrize("address, error", [
    ("", "invalid_length"),
    ("a@", "invalid_length"),
    ("a" * 65 + "@example.com", "invalid_length"),
    ("ü" * 32 + "a@example.com", "invalid_length"),  # 65 octets, 33 characters
    (" user@example.com", "invalid_structure"),
    ("user@example.com\n", "invalid_structure"),
    ("user.example.com", "invalid_structure"),
    (".user@example.com", "invalid_structure"),
    ("us..er@example.com", "invalid_structure"),
    ("user.@example.com", "invalid_structure"),
    ("us er@example.com", "invalid_charset"),
    ("us,er@example.com", "invalid_charset"),
    ("a@b@example.com", "invalid_charset"),
    # code points a local part never holds: format (zero-width, bidi), separators, controls,
    # private use, unassigned
    ("a\u200bb@example.com", "invalid_charset"),
    ("a\u200db@example.com", "invalid_charset"),
    ("a\u202eb@example.com", "invalid_charset"),
    ("a\u2066b@example.com", "invalid_charset"),
    ("a\ufeffb@example.com", "invalid_charset"),
    ("a\u00a0b@example.com", "invalid_charset"),
    ("a\u3000b@example.com", "invalid_charset"),
    ("a\x85b@example.com", "invalid_charset"),
    ("a\ue000@example.com", "invalid_charset"),
    ("a\u0378@example.com", "invalid_charset"),
    # an atom never opens with a combining mark
    ("\u0301a@example.com", "invalid_structure"),
    ("a.\u0301b@example.com", "invalid_structure"),
    # the forms behind options
    ('"a b"@example.com', "unsupported_format"),
    ("a@[192.0.2.1]", "unsupported_format"),
    ("Name <a@example.com>", "unsupported_format"),
], ids=repr)
def test_refused_addresses(address, error):
    assert_refused(address, error)


def test_smtputf8_false_refuses_only_a_local_part_beyond_ascii():
    assert_refused("jörg@example.com", "unsupported_format", smtputf8=False)
    assert_refused('"jörg x"@example.com', "unsupported_format", smtputf8=False, quoted_local=True)
    assert_valid("user@bücher.de", "user@bücher.de", "user@xn--bcher-kva.de", smtputf8=False)


# ---------------------------------------------------------------- IDNA

# RFC 3492 section 7.1, the samples that are valid IDNA 2008 labels (in lower case).
PUNYCODE = [
    ("他们为什么不说中文", "ihqwcrb4cv8a8dqg056pqjye"),
    ("他們爲什麽不說中文", "ihqwctvzc91f659drss3x8bo0yb"),
    ("pročprostěnemluvíčesky", "proprostnemluvesky-uyb24dma41a"),
    ("למההםפשוטלאמדבריםעברית", "4dbcagdahymbxekheh6e0a7fei0b"),
    ("なぜみんな日本語を話してくれないのか", "n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"),
    ("почемужеонинеговорятпорусски", "b1abfaaepdrnnbgefbadotcwatmq2g4l"),
    ("porquénopuedensimplementehablarenespañol", "porqunopuedensimplementehablarenespaol-fmd56a"),
    ("tạisaohọkhôngthểchỉnóitiếngviệt", "tisaohkhngthchnitingvit-kjcr8268qyxafd2f1b9g"),
    ("3年b組金八先生", "3b-ww4c5e180e575a65lsy2b"),
    ("安室奈美恵-with-super-monkeys", "-with-super-monkeys-pc58ag80a8qai00g7n9n"),
    ("ひとつ屋根の下2", "2-u9tlzr9756bt3uc0v"),
]


@pytest.mark.parametrize("unicode, punycode", PUNYCODE, ids=lambda x: x[:12])
def test_punycode_both_ways(unicode, punycode):
    domain = unicode + ".example.org"
    ascii_domain = "xn--" + punycode + ".example.org"
    for given in (domain, ascii_domain, ascii_domain.upper()):
        result = validate_email_address("a@" + given)
        assert (result["domain"], result["ascii_domain"]) == (domain, ascii_domain), given


# UTS #46 mapping (non-transitional) and NFC: the domain each gives.
@pytest.mark.parametrize("given, domain", [
    ("ＥＸＡＭＰＬＥ．ＣＯＭ", "example.com"),  # full-width forms, full-width stop
    ("例え。テスト", "例え.テスト"),  # ideographic full stop
    ("ΣΟΦΙΑ.gr", "σοφια.gr"),
    ("faß.de", "faß.de"),  # deviations kept
    ("βόλος.gr", "βόλος.gr"),
    ("a\u00adb.com", "ab.com"),  # soft hyphen: ignored
    ("\ufb01x.com", "fix.com"),  # the ligature fi: mapped
    ("ⅷ.com", "viii.com"),
    ("u\u0308ber.com", "über.com"),  # NFC after the mapping
    ("xn--mnchen-3ya.com", "münchen.com"),
], ids=repr)
def test_uts46_mapping(given, domain):
    assert validate_email_address("a@" + given)["domain"] == domain


@pytest.mark.parametrize("domain, valid", [
    # CONTEXTJ (RFC 5892 A.1, A.2): ZWNJ after a virama or between joining letters, ZWJ after a virama
    ("\u0646\u0627\u0645\u0647\u200c\u0627\u06cc.com", True),
    ("\u0915\u094d\u200c\u0937.com", True),
    ("\u0915\u094d\u200d\u0937.com", True),
    ("a\u200cb.com", False),
    ("a\u200db.com", False),
    # CONTEXTO: middle dot between two l, keraia before Greek, geresh after Hebrew,
    # katakana middle dot with Japanese script, Arabic-Indic digits not mixed
    ("col\u00b7lecci\u00f3.cat", True),
    ("a\u00b7b.cat", False),
    ("\u0375\u03b1.gr", True),
    ("\u0375a.gr", False),
    ("\u05d0\u05f3.com", True),
    ("a\u05f3.com", False),
    ("\u30a2\u30fb\u30a4.jp", True),
    ("a\u30fbb.jp", False),
    ("\u0627\u0661\u0662.com", True),
    ("\u0661\u0662.com", False),  # a label may not open with AN
    ("\u0661\u06f1.com", False),
    # the bidi rule (RFC 5893), over every label of a domain with a right-to-left one
    ("\u05d0\u05d1.com", True),
    ("\u05d0\u0031.com", True),
    ("1\u05d0.com", False),
    ("\u05d0a.com", False),
    ("\u0627\u0661\u06f1.com", False),
    ("\u05d0\u05d1.1com", False),
    ("1com.org", True),
    # hyphens, a leading mark, disallowed code points
    ("ab--cd.com", False),
    ("-ab.com", False),
    ("ab-.com", False),
    ("\u0301a.com", False),
    ("a_b.com", False),
    ("\u2665.com", False),
    ("a\u0300.com", True),
    # A-labels that are not the one encoding of an IDNA 2008 label
    ("xn--.com", False),
    ("xn--abc.com", False),
    ("xn---ydk.com", False),
    ("xn--bcher-KVA.de", True),
], ids=repr)
def test_idna_rules(domain, valid):
    assert is_valid_email_address("a@" + domain) is valid
    if not valid:
        assert validate_email_address("a@" + domain)["error"] in ("invalid_charset", "invalid_structure")


@pytest.mark.parametrize("domain, error", [
    ("a" * 63 + ".com", None),
    ("a" * 64 + ".com", "invalid_length"),
    ("a" * 55 + "ü.com", None),  # an A-label of 63 octets
    ("a" * 56 + "ü.com", "invalid_length"),
    # 252 octets: with "a@" the longest an address holds; 253 passes 254, 254 the domain's own limit
    (".".join(["a" * 63] * 3) + "." + "a" * 60, None),
    (".".join(["a" * 63] * 3) + "." + "a" * 61, "invalid_length"),
    (".".join(["a" * 63] * 3) + "." + "a" * 62, "invalid_length"),
    ("com", "invalid_structure"),
    ("a..com", "invalid_structure"),
    ("example.com.", "invalid_structure"),
    ("1.2.3.4", "invalid_structure"),
    ("example.123", "invalid_structure"),
], ids=lambda x: x if x is None or len(x) < 20 else f"{len(x)} bytes")
def test_domain_lengths_and_shape(domain, error):
    result = validate_email_address("a@" + domain)
    assert result["error"] == error
    if error is None:
        assert len(result["ascii_domain"]) <= 252


def test_length_of_the_whole_address_counts_the_a_labels():
    # 64 + 1 + 189 = 254 octets sent; one more is too long
    domain = "a" * 63 + "." + "b" * 63 + "." + "c" * 61
    assert validate_email_address("l" * 64 + "@" + domain)["is_valid"] is True
    assert_refused("l" * 64 + "@" + domain + "c", "invalid_length")
    assert_refused("l" * 64 + "@" + "ü" + domain[1:], "invalid_length")


# ---------------------------------------------------------------- quoted local parts

@pytest.mark.parametrize("address, compact", [
    ('"john doe"@example.com', '"john doe"@example.com'),
    ('"john"@example.com', "john@example.com"),  # needless quotes removed
    ('"john\\.doe"@example.com', "john.doe@example.com"),  # and needless escapes
    ('"a\\b"@example.com', "ab@example.com"),
    ('"a\\"b"@example.com', '"a\\"b"@example.com'),
    ('"a\\\\b"@example.com', '"a\\\\b"@example.com'),
    ('"a..b"@example.com', '"a..b"@example.com'),
    ('"@"@example.com', '"@"@example.com'),
    ('"jörg müller"@example.com', '"jörg müller"@example.com'),
], ids=repr)
def test_quoted_local_parts(address, compact):
    ascii_email = compact if compact.isascii() else None
    assert_valid(address, compact, ascii_email, quoted_local=True)


@pytest.mark.parametrize("address, error", [
    ('""@example.com', "invalid_structure"),
    ('"a\x07"@example.com', "invalid_charset"),
    ('"a\tb"@example.com', "invalid_charset"),
    ('"a"b@example.com', "invalid_structure"),
    ('"ab@example.com', "invalid_structure"),
    ('"a\\"@example.com', "invalid_structure"),
    ('"a\u200bb"@example.com', "invalid_charset"),
], ids=repr)
def test_refused_quoted_local_parts(address, error):
    assert_refused(address, error, quoted_local=True)


# ---------------------------------------------------------------- domain literals

@pytest.mark.parametrize("literal, normal", [
    ("[192.0.2.1]", "[192.0.2.1]"),
    ("[IPv6:2001:DB8:0:0:0:0:0:1]", "[IPv6:2001:db8::1]"),
    ("[ipv6:2001:db8::0:1]", "[IPv6:2001:db8::1]"),
    ("[IPv6:2001:db8:0:0:1:0:0:1]", "[IPv6:2001:db8::1:0:0:1]"),  # the first of two longest runs
    ("[IPv6:2001:0:1:0:1:0:1:0]", "[IPv6:2001:0:1:0:1:0:1:0]"),  # a single zero group stays
    ("[IPv6:0:0:0:0:0:0:0:1]", "[IPv6:::1]"),
    ("[IPv6:::]", "[IPv6:::]"),
    ("[IPv6:1:2:3:4:5:6:7::]", "[IPv6:1:2:3:4:5:6:7:0]"),
    ("[IPv6:::ffff:192.0.2.1]", "[IPv6:::ffff:192.0.2.1]"),  # IPv4-mapped keeps its quad
    ("[IPv6:::192.0.2.1]", "[IPv6:::c000:201]"),
], ids=repr)
def test_domain_literals(literal, normal):
    result = assert_valid("a@" + literal, "a@" + normal, "a@" + normal, domain_literal=True)
    assert result["ascii_domain"] == result["domain"] == normal


@pytest.mark.parametrize("literal", [
    "[192.0.2.256]", "[192.0.02.1]", "[1.2.3]", "[1.2.3.4.5]", "[IPv6:1::2::3]", "[IPv6:12345::]",
    "[IPv6:1:2:3:4:5:6:7:8:9]", "[IPv6:1:2:3:4:5:6:7]", "[IPv6::1]", "[foo:bar]", "[]", "[192.0.2.1",
], ids=repr)
def test_refused_domain_literals(literal):
    assert_refused("a@" + literal, "invalid_structure", domain_literal=True)


# ---------------------------------------------------------------- display names

@pytest.mark.parametrize("text, formatted, name", [
    ("John Doe <john@example.com>", "John Doe <john@example.com>", "John Doe"),
    ('"Doe, John" <john@example.com>', '"Doe, John" <john@example.com>', "Doe, John"),
    ("J. R. <j@example.com>", '"J. R." <j@example.com>', "J. R."),  # obsolete phrase, quoted now
    ("John<john@example.com>", "John <john@example.com>", "John"),
    ("<john@example.com>", "john@example.com", None),
    ("Jörg Müller <jörg@bücher.de>", "Jörg Müller <jörg@xn--bcher-kva.de>", "Jörg Müller"),
], ids=repr)
def test_display_names(text, formatted, name):
    result = validate_email_address(text, display_name=True)
    assert result["is_valid"] is True, result["error"]
    assert (result["formatted"], result["display_name"]) == (formatted, name)
    assert validate_email_address(formatted, display_name=True)["formatted"] == formatted


@pytest.mark.parametrize("text, error", [
    ("Doe, John <j@example.com>", "invalid_structure"),
    ('"John \\"JJ\\" Doe" <j@example.com>', "invalid_structure"),
    ("John <j@example.com", "invalid_charset"),  # no closing bracket: a plain address with a space
    ("John j@example.com>", "invalid_structure"),
    ("Jo\x07hn <j@example.com>", "invalid_charset"),
], ids=repr)
def test_refused_display_names(text, error):
    assert_refused(text, error, display_name=True)


# ---------------------------------------------------------------- special-use names

@pytest.mark.parametrize("domain", [
    "x.localhost", "x.local", "x.test", "x.invalid", "x.onion", "x.example", "x.alt", "home.arpa", "x.internal",
    "printer.LOCAL", "münchen.example",
])
def test_special_use_domains(domain):
    assert_refused("a@" + domain, "special_use_domain")
    assert validate_email_address("a@" + domain, special_use=True)["is_valid"] is True


def test_special_use_names_are_whole_labels():
    for domain in ("example.com", "example.org", "test.com", "localhost.net", "x.tests", "x.locale"):
        assert is_valid_email_address("a@" + domain) is True, domain
    assert_refused("a@localhost", "special_use_domain")
    assert_refused("a@localhost", "invalid_structure", special_use=True)


# ---------------------------------------------------------------- calling rules

def test_options_are_keyword_only_bools():
    with pytest.raises(TypeError):
        validate_email_address("a@b.org", True)
    with pytest.raises(TypeError, match="smtputf8"):
        validate_email_address("a@b.org", smtputf8=1)
    with pytest.raises(TypeError):
        is_valid_email_address("a@b.org", display=True)
    with pytest.raises(TypeError):
        is_valid_email_address(b"a@b.org")


def test_by_name_bulk_and_the_table_use_the_default_options():
    texts = ["jörg@bücher.de", '"a b"@example.com', "a@localhost", "Name <a@b.org>"]
    expected = [validate_email_address(t) for t in texts]
    assert [norvalt.validate("email_address", t) for t in texts] == expected
    assert norvalt.validate_many("email_address", texts) == expected
    assert norvalt.is_valid_many("email_address", texts) == [r["is_valid"] for r in expected]


# ---------------------------------------------------------------- against email-validator

# Where the two differ, by the standard's reason (README, "What each kind accepts"):
# email-validator's list of special-use names is shorter; it counts the local
# part's 64 in characters, not octets (RFC 6531 section 3.3 says octets); and it
# refuses the soft hyphen, which UTS #46 ignores, and a ZWNJ that RFC 5892 A.1 allows.
OUR_SPECIAL_USE_ONLY = ("alt", "example", "internal")


def unknown_here(text):
    """Whether text holds a code point this interpreter's unicodedata has
    unassigned: the tables here are of unicodedata 15.1.0, the peers read the
    interpreter's own."""
    return any(unicodedata.category(c) == "Cn" for c in text)


def known_difference(address, ours):
    local, _, domain = address.rpartition("@")
    if ours["is_valid"] and unknown_here(ours["compact"]):
        return True
    # RFC 5952 section 5 writes an IPv4-mapped address with its quad, as
    # ipaddress does from Python 3.13 on; before, it writes hex
    if ours["is_valid"] and "[IPv6:::ffff:" in ours["compact"] and "." in ours["domain"]:
        return True
    if ours["error"] == "special_use_domain" and domain.rpartition(".")[2].lower() in OUR_SPECIAL_USE_ONLY:
        return True
    if ours["error"] == "invalid_length" and len(unicodedata.normalize("NFC", local)) <= 64 < len(
            unicodedata.normalize("NFC", local).encode()):
        return True
    return ours["is_valid"] and ("\u00ad" in domain or "\u200c" in domain)


LOCALS = ["user", "User.Name", "a+b", "o'neil", "jörg", "JÖRG", "u\u0308ser", "用户", "δοκιμή", "x_y-z", "a.b.c",
          "a..b", ".a", "a.", "ü\u200b", "a\u202eb", "\u0301a", "a\u00a0b", "ab\U0001F600", "a\ue000", "é" * 32,
          "é" * 33, "a" * 64, "a" * 65, "!#$%&'*+-/=?^_`{|}~", "a\u0378", "a\x85b", "a\u3000b", "日本"]
DOMAINS = ["example.com", "Example.COM", "bücher.de", "BÜCHER.DE", "xn--bcher-kva.de", "XN--BCHER-KVA.de",
           "例え.テスト", "ｅｘａｍｐｌｅ．ｃｏｍ", "例え。jp", "faß.de", "σοφια.gr", "ΣΟΦΙΑ.gr", "a\u200cb.com",
           "\u0646\u0627\u0645\u0647\u200c\u0627\u06cc.com", "\u05d0\u05d1.com", "1\u05d0.com", "\u05d0a.com",
           "col\u00b7lecci\u00f3.cat", "a\u00b7b.cat", "\u30a2\u30fb\u30a4.jp", "a\u30fbb.jp", "\u0661\u06f1.com",
           "ab--cd.com", "-ab.com", "ab-.com", "\u0301a.com", "a_b.com", "a..b.com", "com", "1.2.3.4", "b.123",
           "a" * 63 + ".com", "a" * 64 + ".com", "a" * 60 + "ü.com", ".".join(["a" * 63] * 3) + "." + "a" * 61,
           ".".join(["a" * 63] * 4), "xn--a.com", "xn--.com", "xn---ydk.com", "localhost", "x.local", "x.test",
           "x.invalid", "x.onion", "x.example", "example.org", "x.alt", "x.arpa", "x.internal", "münchen.example",
           "\u2665.com", "a\u00adb.com", "\ufb01.com", "xn--mnchen-3ya.com", "ⅷ.com", "a\u0300.com",
           "\u0627\u0644\u0639\u0631\u0628\u064a\u0629.\u0645\u0635\u0631", "\u0627\u0661.com", "dom\u0430in.com",
           "x.xn--p1ai", "пример.рф"]
QUOTED_AND_LITERAL = [
    '"john doe"@example.com', '"john"@example.com', '"john\\.doe"@x.org', '"a\\"b"@x.org', '"a\\b"@x.org',
    '""@x.org', '"a..b"@x.org', '"@"@x.org', '"ü x"@x.org', 'a@[192.0.2.1]', 'a@[IPv6:2001:DB8:0:0:0:0:0:1]',
    'a@[IPv6:2001:db8:0:0:1:0:0:1]', 'a@[IPv6:::]', 'a@[IPv6:::ffff:192.0.2.1]', 'a@[IPv6:::192.0.2.1]',
    'a@[192.0.2.256]', 'a@[192.0.02.1]', 'a@[IPv6:1::2::3]', 'a@[1.2.3]', 'a@[foo:bar]', 'John Doe <john@x.org>',
    '"Doe, John" <john@x.org>', 'Doe, John <j@x.org>', 'John<j@x.org>',
]


def generated_addresses():
    rng = random.Random(7)
    addresses = {local + "@" + domain for local in LOCALS for domain in rng.sample(DOMAINS, 6)}
    addresses |= {"user@" + domain for domain in DOMAINS} | {local + "@example.com" for local in LOCALS}
    return sorted(addresses)


def test_agrees_with_email_validator():
    email_validator = pytest.importorskip("email_validator")
    disagreements = []
    for address, options, theirs_options in (
            [(a, {}, {}) for a in generated_addresses()] +
            [(a, ALL_FORMS, dict(allow_quoted_local=True, allow_domain_literal=True, allow_display_name=True))
             for a in QUOTED_AND_LITERAL]):
        ours = validate_email_address(address, **options)
        try:
            answer = email_validator.validate_email(address, check_deliverability=False, strict=True,
                                                    **theirs_options)
            theirs = (True, answer.normalized, answer.ascii_email, answer.ascii_domain, answer.smtputf8)
        except email_validator.EmailNotValidError:
            theirs = (False,)
        mine = ((True, ours["compact"], ours["ascii_email"], ours["ascii_domain"], ours["smtputf8"])
                if ours["is_valid"] else (False,))
        if mine != theirs and not known_difference(address, ours):
            disagreements.append((address, mine, theirs))
    assert disagreements == []


# An ASCII address is judged in one pass; the same address with a full-width
# letter in its domain (UTS #46 maps it back) goes the general way. Both give
# the same answer.
@pytest.mark.parametrize("address", [
    "user@example.com", "User@Example.COM", "a@b-c.org", "a@b--c.org", "a@-b.org", "a@b-.org", "a@b.123",
    "a@b.1a", "a@b..org", "a@b.org.", "a@b_c.org", "a@b", "a@localhost", "a@b.Test", "a@b.tests",
    "a@" + "b" * 63 + ".org", "a@" + "b" * 64 + ".org", "l" * 64 + "@b" + "." + "c" * 63 + "." + "d" * 63 + "." + "e" * 58,
    "l" * 64 + "@b" + "." + "c" * 63 + "." + "d" * 63 + "." + "e" * 59, "a@xn--bcher-kva.de", "a@Xn--Bcher-Kva.de",
], ids=lambda a: a if len(a) < 30 else f"{len(a)} bytes")
def test_the_one_pass_and_the_general_way_agree(address):
    local, _, domain = address.partition("@")
    wide = local + "@" + chr(ord(domain[0].lower()) - ord("a") + 0xFF41) + domain[1:]
    ours, general = validate_email_address(address), validate_email_address(wide)
    assert (ours["is_valid"], ours["compact"], ours["formatted"]) == (general["is_valid"], general["compact"],
                                                                      general["formatted"])
    assert is_valid_email_address(address) is is_valid_email_address(wide) is ours["is_valid"]


# The domain by itself against the idna package (the source of the tables):
# labels drawn from letters, marks, digits, joiners and symbols of many
# scripts, and random punycode, give the same verdict and the same two forms.
def test_domains_agree_with_the_idna_package():
    idna = pytest.importorskip("idna")
    rng = random.Random(11)
    pool = [c for c in range(0x80, 0x3400) if unicodedata.category(chr(c)) in ("Ll", "Lu", "Lo", "Mn", "Nd", "Cf")]
    pool += [0x200C, 0x200D, 0x00B7, 0x0375, 0x05F3, 0x30FB, 0x00DF, 0x03C2] * 8 + [ord(c) for c in "abz09-"] * 40
    domains = ["".join(chr(rng.choice(pool)) for _ in range(rng.randint(1, 7))) + ".org" for _ in range(600)]
    domains += ["xn--" + "".join(rng.choice("abcdefghijklmnopqrstuvwxyz0123456789-") for _ in range(rng.randint(2, 9)))
                + ".org" for _ in range(300)]
    disagreements = []
    for domain in domains:
        try:
            ascii_domain = idna.encode(domain, uts46=True, transitional=False).decode()
            theirs = (ascii_domain, idna.decode(ascii_domain))
        except idna.IDNAError:
            theirs = None
        result = validate_email_address("a@" + domain, special_use=True)
        ours = (result["ascii_domain"], result["domain"]) if result["is_valid"] else None
        if ours != theirs and not (ours and unknown_here(ours[1])):
            disagreements.append((domain, ours, theirs))
    assert disagreements == []
