import random

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

KEYS = ["is_valid", "compact", "formatted", "error", "kind", "gtin_type", "gtin14", "gs1_prefix", "issuer",
        "issuer_country"]


def gs1_check(body):
    # weights 3, 1, 3, ... leftwards from the digit before the check digit
    return str(-sum((3 if i % 2 == 0 else 1) * int(d) for i, d in enumerate(reversed(body))) % 10)


def with_check(body):
    return body + gs1_check(body)


@pytest.mark.parametrize(
    "text, compact, gtin_type, gtin14, prefix, issuer, country",
    [
        # published examples: GS1's own GTINs, UPC-A and EAN-8 barcodes in print
        ("4006381333931", "4006381333931", "gtin13", "04006381333931", "400", "member_organisation", "DE"),
        ("5901234123457", "5901234123457", "gtin13", "05901234123457", "590", "member_organisation", "PL"),
        ("9501101530003", "9501101530003", "gtin13", "09501101530003", "950", "global_office", None),
        ("09506000134352", "09506000134352", "gtin14", "09506000134352", "950", "global_office", None),
        ("10614141000415", "10614141000415", "gtin14", "10614141000415", "061", "member_organisation", "US"),
        ("0 36000 29145 2", "036000291452", "gtin12", "00036000291452", "003", "member_organisation", "US"),
        ("012345678905", "012345678905", "gtin12", "00012345678905", "001", "member_organisation", "US"),
        ("98412345678908", "98412345678908", "gtin14", "98412345678908", "841", "member_organisation", "ES"),
        ("978-0-471-11709-4", "9780471117094", "gtin13", "09780471117094", "978", "books", None),
        ("9790230671187", "9790230671187", "gtin13", "09790230671187", "979", "books", None),
        ("9771234567003", "9771234567003", "gtin13", "09771234567003", "977", "serial_publications", None),
        ("2000000000008", "2000000000008", "gtin13", "02000000000008", "200", "restricted_circulation", None),
        # a GTIN-8 is read from its own prefixes: 963 is GS1's, 735 Sweden's
        ("96385074", "96385074", "gtin8", "00000096385074", "963", "global_office", None),
        ("73513537", "73513537", "gtin8", "00000073513537", "735", "member_organisation", "SE"),
        ("4017.0725", "40170725", "gtin8", "00000040170725", "401", "member_organisation", "DE"),
        # the GTIN-14 of a GTIN-8 is read as that GTIN-8
        ("00000096385074", "00000096385074", "gtin14", "00000096385074", "963", "global_office", None),
        ("\t1-400-638-133-393-8", "14006381333938", "gtin14", "14006381333938", "400", "member_organisation", "DE"),
    ],
)
def test_valid(text, compact, gtin_type, gtin14, prefix, issuer, country):
    result = validated("gtin", text)
    assert result == {
        "is_valid": True, "compact": compact, "formatted": compact, "error": None, "kind": "gtin",
        "gtin_type": gtin_type, "gtin14": gtin14, "gs1_prefix": prefix, "issuer": issuer,
        "issuer_country": country,
    }
    assert list(result) == KEYS
    assert norvalt.validate_gtin(gtin14)["gtin14"] == gtin14


@pytest.mark.parametrize(
    "text, error",
    [
        ("", "invalid_length"),
        (" - ", "invalid_length"),
        ("9638507", "invalid_length"),
        ("963850740", "invalid_length"),
        ("40063813339", "invalid_length"),
        ("400638133393100", "invalid_length"),
        ("0" * 255, "invalid_length"),
        # the length is judged before the characters
        ("EAN 96385074", "invalid_length"),
        ("GTIN 96385074", "invalid_charset"),  # twelve bytes: a GTIN-12's length
        ("9638507X", "invalid_charset"),
        ("03600029145X", "invalid_charset"),
        ("4006381333931\n", "invalid_charset"),
        ("0961414100041５", "invalid_length"),  # a full-width digit is three bytes
        ("400638133393١", "invalid_charset"),  # two bytes: fourteen in all
        ("4006381333932", "invalid_checksum"),
        ("036000291453", "invalid_checksum"),
        ("10614141000416", "invalid_checksum"),
        ("4006381333913", "invalid_checksum"),  # two digits swapped
    ],
)
def test_invalid(text, error):
    assert_invalid(validated("gtin", text), error, "gtin")


@pytest.mark.parametrize(
    "prefix, issuer, country",
    [
        ("000", "member_organisation", "US"),  # after 00000, a GTIN-8's own prefix decides; see below
        ("019", "member_organisation", "US"),
        ("020", "restricted_circulation", None),
        ("029", "restricted_circulation", None),
        ("030", "member_organisation", "US"),
        ("045", "restricted_circulation", None),
        ("050", "member_organisation", "US"),
        ("139", "member_organisation", "US"),
        ("140", "unassigned", None),
        ("199", "unassigned", None),
        ("299", "restricted_circulation", None),
        ("300", "member_organisation", "FR"),
        ("379", "member_organisation", "FR"),
        ("381", "unassigned", None),
        ("390", "member_organisation", "XK"),
        ("440", "member_organisation", "DE"),
        ("441", "unassigned", None),
        ("471", "member_organisation", "TW"),
        ("489", "member_organisation", "HK"),
        ("499", "member_organisation", "JP"),
        ("509", "member_organisation", "GB"),
        ("545", "member_organisation", "BE"),
        ("690", "member_organisation", "CN"),
        ("729", "member_organisation", "IL"),
        ("754", "member_organisation", "CA"),
        ("789", "member_organisation", "BR"),
        ("839", "member_organisation", "IT"),
        ("869", "member_organisation", "TR"),
        ("870", "member_organisation", "NL"),
        ("890", "member_organisation", "IN"),
        ("919", "member_organisation", "AT"),
        ("920", "unassigned", None),
        ("939", "member_organisation", "AU"),
        ("952", "global_office", None),
        ("958", "member_organisation", "MO"),
        ("965", "global_office", None),
        ("970", "unassigned", None),
        ("980", "refund_receipts", None),
        ("984", "coupons", None),
        ("985", "unassigned", None),
        ("999", "coupons", None),
    ],
)
def test_gtin13_prefixes(prefix, issuer, country):
    # the same prefix read the same way from a GTIN-13, its GTIN-14 and (under 1) its GTIN-12
    gtin13 = with_check(prefix + "123456789")
    forms = [gtin13, "3" + gtin13[:-1] + gs1_check("3" + gtin13[:-1])]
    if prefix.startswith("0"):
        forms.append(gtin13[1:])
    for form in forms:
        result = norvalt.validate_gtin(form)
        assert (result["gs1_prefix"], result["issuer"], result["issuer_country"]) == (prefix, issuer, country), form


@pytest.mark.parametrize(
    "body, issuer, country",
    [
        ("0123456", "restricted_circulation", None),  # RCN-8: first digit 0 or 2
        ("2999999", "restricted_circulation", None),
        ("1000000", "member_organisation", "US"),
        ("1399999", "member_organisation", "US"),
        ("1400000", "unassigned", None),
        ("3000000", "member_organisation", "FR"),
        ("9690000", "global_office", None),
        ("9770000", "unassigned", None),  # no serial publications among GTIN-8s
        ("9780000", "unassigned", None),
        ("9900000", "unassigned", None),
    ],
)
def test_gtin8_prefixes(body, issuer, country):
    gtin8 = with_check(body)
    for form in (gtin8, "000000" + gtin8, "00000" + gtin8, "0000" + gtin8):
        result = norvalt.validate_gtin(form)
        assert (result["gs1_prefix"], result["issuer"], result["issuer_country"]) == (body[:3], issuer, country)


@pytest.mark.parametrize(
    "text, check",
    [
        ("400638133393", "1"),
        ("0961414100041", "9"),
        ("1061414100041", "5"),
        ("03600029145", "2"),
        ("9638507", "4"),
        ("400-638-133-393", "1"),
        ("40063813339", "0"),  # eleven digits: the body of a GTIN-12
        ("4006381333", None),
        ("96385074000000", None),
        ("963850X", None),
        ("", None),
    ],
)
def test_completion(text, check):
    assert norvalt.complete("gtin", text) == check
    if check is not None:
        assert norvalt.is_valid_gtin(text + check)


def test_ean_keeps_its_own_answers():
    # the ean kind knows no GTIN-12 or GTIN-14 and no issuer
    assert not norvalt.is_valid_ean("036000291452") and norvalt.is_valid_gtin("036000291452")
    assert not norvalt.is_valid_ean("10614141000415") and norvalt.is_valid_gtin("10614141000415")
    assert norvalt.validate_ean("4006381333931")["country_prefix"] == "400"
    assert "issuer" not in norvalt.validate_ean("4006381333931")


@settings(max_examples=examples(300), deadline=None)
@given(body=st.sampled_from([7, 11, 12, 13]).flatmap(lambda n: st.text("0123456789", min_size=n, max_size=n)),
       seps=st.lists(st.sampled_from(["", "", "-", " ", ".", "\t"]), min_size=14, max_size=14))
def test_any_gtin_is_valid_and_stable(body, seps):
    gtin = with_check(body)
    result = norvalt.validate_gtin("".join(c + s for c, s in zip(gtin, seps)))
    assert result["is_valid"] and result["compact"] == result["formatted"] == gtin
    assert result["gtin14"] == gtin.rjust(14, "0")
    assert result["gtin_type"] == "gtin" + str(len(gtin))
    assert norvalt.complete("gtin", gtin[:-1]) == gtin[-1]
    # a GTIN and its GTIN-14 have the same issuer
    same = norvalt.validate_gtin(result["gtin14"])
    assert [same[k] for k in KEYS[7:]] == [result[k] for k in KEYS[7:]]
    for other in "0123456789":
        if other != gtin[-1]:
            assert norvalt.validate_gtin(gtin[:-1] + other)["error"] == "invalid_checksum"


def generated_and_mutated(seed, count):
    """Valid GTINs of every length and each with one character replaced, dropped or doubled."""
    rng = random.Random(seed)
    texts = []
    for _ in range(count):
        n = rng.choice([8, 12, 13, 14])
        gtin = with_check("".join(rng.choice("0123456789") for _ in range(n - 1)))
        i = rng.randrange(n)
        texts += [gtin, gtin[:i] + rng.choice("0123456789Xa ") + gtin[i + 1:], gtin[:i] + gtin[i + 1:],
                  gtin[:i] + gtin[i] + gtin[i:]]
    return texts


def test_same_verdicts_as_python_stdnum():
    ean = pytest.importorskip("stdnum.ean")
    texts = generated_and_mutated(20261219, 500)
    assert [norvalt.is_valid_gtin(t) for t in texts] == [ean.is_valid(t) for t in texts]
