"""norvalt.pydantic: a type for every kind of kinds(), whose verdicts, values
and error types are norvalt.validate's, in models, TypeAdapters and JSON."""

import copy
import functools
import json
import pickle
from typing import List, Optional

import pytest
from hypothesis import given, settings, strategies as st

import kind_data
from conftest import examples
import norvalt

pydantic = pytest.importorskip("pydantic")
npd = pytest.importorskip("norvalt.pydantic")

RECORDS = norvalt.kinds()
# (kind, strict) for every type the module makes.
FORMS = [(r["name"], False) for r in RECORDS] + [(r["name"], True) for r in RECORDS if r["strict"]]
FORM_IDS = [npd.type_name(kind, strict) for kind, strict in FORMS]


@functools.lru_cache(maxsize=None)
def adapter(kind, strict=False):
    return pydantic.TypeAdapter(getattr(npd, npd.type_name(kind, strict)))


def texts(kind):
    data = kind_data.of(kind)
    return data.texts + data.samples


@pytest.mark.parametrize(
    "kind, strict, name",
    [("iban", False, "IBAN"), ("iban", True, "IBANStrict"), ("credit_card", False, "CREDIT_CARD"),
     ("vat", True, "VATStrict"), ("br.cnpj", False, "BR_CNPJ"), ("in.pan", True, "IN_PANStrict")],
)
def test_type_names(kind, strict, name):
    assert npd.type_name(kind, strict) == name


def test_every_kind_has_its_types_and_no_others():
    made = {npd.type_name(kind, strict) for kind, strict in FORMS}
    assert len(made) == len(FORMS), "two kinds share a type name"
    assert set(npd.TYPES) == made
    assert set(npd.__all__) == made | {"Identifier", "Validated", "type_name", "TYPES"}
    lenient_only = [r["name"] for r in RECORDS if not r["strict"]]
    assert not any(hasattr(npd, npd.type_name(kind, True)) for kind in lenient_only)


@pytest.mark.parametrize("kind, strict", FORMS, ids=FORM_IDS)
def test_answers_are_norvalts(kind, strict):
    types = adapter(kind, strict)
    for text in texts(kind):
        result = norvalt.validate(kind, text, strict=strict)
        if result["is_valid"]:
            value = types.validate_python(text)
            assert type(value) is getattr(npd, npd.type_name(kind, strict))
            assert value == result["compact"] and value.result == result
            assert (value.kind, value.formatted) == (kind, result["formatted"])
            assert type(value)(text) == value  # the type's own call validates alike
            # The compact form it is written back as validates to the same value.
            assert types.validate_python(types.dump_python(value)) == value
        else:
            with pytest.raises(pydantic.ValidationError) as raised:
                types.validate_python(text)
            (error,) = raised.value.errors()
            assert error["type"] == "norvalt_" + result["error"]
            assert error["ctx"]["kind"] == kind and error["input"] == text
            with pytest.raises(ValueError, match=result["error"]):
                getattr(npd, npd.type_name(kind, strict))(text)


@pytest.mark.parametrize("kind, strict", FORMS, ids=FORM_IDS)
def test_json_schema_shows_the_kinds_example(kind, strict):
    record = next(r for r in RECORDS if r["name"] == kind)
    schema = adapter(kind, strict).json_schema()
    assert schema == {"type": "string", "description": record["title"], "examples": [record["example"]]}
    assert adapter(kind, strict).validate_json(json.dumps(record["example"])).result["is_valid"]


@pytest.mark.parametrize(
    "kind, text, lenient_error, strict_error",
    [
        ("iban", "NO2812345678901", None, "norvalt_invalid_checksum"),
        ("vat", "ESA1234567B", None, "norvalt_invalid_structure"),
        ("vat", "DE 123 456 789", None, "norvalt_invalid_checksum"),
        ("vat", "DE136695976", None, None),
    ],
)
def test_strict_types_hold_the_strict_rules(kind, text, lenient_error, strict_error):
    for strict, expected in ((False, lenient_error), (True, strict_error)):
        if expected is None:
            adapter(kind, strict).validate_python(text)
        else:
            with pytest.raises(pydantic.ValidationError) as raised:
                adapter(kind, strict).validate_python(text)
            assert raised.value.errors()[0]["type"] == expected


class Payment(pydantic.BaseModel):
    iban: npd.IBANStrict
    bic: Optional[npd.BIC] = None
    payer: npd.EMAIL
    cards: List[npd.CREDIT_CARD] = []


PAYMENT = {"iban": "de89 3704 0044 0532 0130 00", "bic": "DEUT DE FF 500", "payer": "john.doe@mail.example.test",
           "cards": ["4111 1111 1111 1111", "370000000000002"]}
COMPACT = {"iban": "DE89370400440532013000", "bic": "DEUTDEFF500", "payer": "john.doe@mail.example.test",
           "cards": ["4111111111111111", "370000000000002"]}


def test_model_holds_compact_forms_and_dumps_plain_strings():
    payment = Payment(**PAYMENT)
    assert payment.iban.result["bank_code"] == "37040044"
    dumped = payment.model_dump()
    assert dumped == COMPACT
    assert all(type(v) is str for v in (dumped["iban"], dumped["bic"], dumped["payer"], *dumped["cards"]))
    assert json.loads(payment.model_dump_json()) == COMPACT
    assert Payment.model_validate_json(payment.model_dump_json()) == payment
    assert Payment.model_validate(dumped) == payment


def test_model_errors_name_each_field():
    bad = dict(PAYMENT, iban="DE89 3704 0044 0532 0130 01", bic=None, payer=3, cards=["4111", "370000000000002"])
    with pytest.raises(pydantic.ValidationError) as raised:
        Payment(**bad)
    found = [(e["loc"], e["type"]) for e in raised.value.errors()]
    assert found == [(("iban",), "norvalt_invalid_checksum"), (("payer",), "string_type"),
                     (("cards", 0), "norvalt_invalid_length")]
    in_json = json.loads(raised.value.json())
    assert in_json[0]["type"] == "norvalt_invalid_checksum" and "invalid checksum" in in_json[0]["msg"]


def test_text_the_core_refuses_is_a_validation_error():
    # norvalt raises UnicodeEncodeError for a lone surrogate; pydantic reports it as the field's error.
    with pytest.raises(pydantic.ValidationError, match="IBAN") as raised:
        adapter("iban").validate_python("DE89\ud800")
    assert raised.value.errors()[0]["type"] == "value_error"
    assert "surrogates not allowed" in raised.value.errors()[0]["msg"]


def test_model_json_schema_and_json_mode():
    properties = Payment.model_json_schema()["properties"]
    assert properties["iban"]["examples"] == ["DE89370400440532013000"]
    assert properties["cards"]["items"]["type"] == "string"
    assert Payment.model_validate_json(json.dumps(PAYMENT)).model_dump() == COMPACT
    with pytest.raises(pydantic.ValidationError, match="norvalt_invalid_charset"):
        Payment.model_validate_json(json.dumps(dict(PAYMENT, bic="DEUTDEF_")))


def test_pydantic_modes_decide_what_counts_as_text():
    class Strict(pydantic.BaseModel, strict=True):
        isbn: npd.ISBN

    assert Strict(isbn="978-0-306-40615-7").isbn == "9780306406157"
    with pytest.raises(pydantic.ValidationError, match="string_type"):
        Strict(isbn=b"9780306406157")
    # Lax mode reads bytes as UTF-8 text, then norvalt validates it as any str.
    assert type(adapter("isbn").validate_python(b"978-0-306-40615-7")) is npd.ISBN
    with pytest.raises(pydantic.ValidationError, match="string_type"):
        adapter("isbn").validate_python(9780306406157)


@pytest.mark.parametrize("protocol", range(pickle.HIGHEST_PROTOCOL + 1))
def test_values_survive_pickle_and_copy(protocol):
    value = adapter("iban", True).validate_python("GB82 WEST 1234 5698 7654 32")
    for again in (pickle.loads(pickle.dumps(value, protocol)), copy.deepcopy(value), copy.copy(value)):
        assert type(again) is npd.IBANStrict and again == value and again.result == value.result
    assert {value: 1}["GB82WEST12345698765432"] == 1  # hashes as its text


def test_strict_types_are_their_kinds_types():
    value = npd.VATStrict("DE136695976")
    assert isinstance(value, npd.VAT) and isinstance(value, npd.Identifier) and isinstance(value, str)
    assert (value.kind, value.strict, npd.VAT.strict) == ("vat", True, False)


def test_validated_marker_and_unknown_kinds():
    from typing_extensions import Annotated

    own = pydantic.TypeAdapter(Annotated[str, npd.Validated("iban", strict=True)])
    assert type(own.validate_python("GB82WEST12345698765432")) is npd.IBANStrict
    with pytest.raises(pydantic.ValidationError, match="norvalt_invalid_checksum"):
        own.validate_python("NO2812345678901")
    assert own.json_schema() == pydantic.TypeAdapter(npd.IBANStrict).json_schema()
    # A kind without a strict form answers with its lenient one, as norvalt.validate does.
    assert npd.Validated("bic", strict=True).type is npd.BIC
    with pytest.raises(ValueError, match="did you mean 'iban'"):
        npd.Validated("ibann")
    # The base has no kind: neither a value nor a field type of its own.
    with pytest.raises(TypeError, match="base of the kinds"):
        npd.Identifier("DE89370400440532013000")
    with pytest.raises(TypeError, match="base of the kinds"):
        pydantic.TypeAdapter(npd.Identifier)


@settings(max_examples=examples(300), deadline=None)
@given(form=st.sampled_from(FORMS), text=st.text(alphabet="0123456789 -.XxABCDEFGLUSabc@", max_size=30))
def test_any_text_gets_norvalts_verdict(form, text):
    kind, strict = form
    try:
        value = adapter(kind, strict).validate_python(text)
    except pydantic.ValidationError as error:
        assert error.errors()[0]["type"] == "norvalt_" + str(norvalt.validate(kind, text, strict=strict)["error"])
    else:
        assert value == norvalt.validate(kind, text, strict=strict)["compact"]


def test_values_keep_every_str_method():
    value = npd.ISBN("978-0-306-40615-7")
    # A class attribute named like a str method would shadow it on every value.
    shadowed = [name for name in dir(str) if getattr(type(value), name) is not getattr(str, name)
                and not name.startswith("__")]
    assert shadowed == []
    assert value.title() == "9780306406157" and value.lower() == "9780306406157"


def test_ibans_agree_with_pydantic_extra_types():
    import random

    peer = pytest.importorskip("pydantic_extra_types.iban")
    theirs = pydantic.TypeAdapter(peer.IBAN)

    def verdicts(text):
        answers = []
        for types in (adapter("iban"), theirs):
            try:
                types.validate_python(text)
                answers.append(True)
            except pydantic.ValidationError:
                answers.append(False)
        return answers

    rng = random.Random(13616)
    compared = 0
    # The countries both know, with BBANs of digits (the shapes with letters are the registry's alone).
    for country, length in sorted(peer.IBAN_COUNTRY_CODE_LENGTH.items()):
        for _ in range(4):
            iban = norvalt.make_iban(country, "".join(rng.choice("0123456789") for _ in range(length - 4)))
            if iban is None:
                break
            changed = iban[:6] + ("1" if iban[6] == "0" else "0") + iban[7:]
            assert verdicts(iban) == [True, True], iban
            assert verdicts(changed) == [False, False], changed
            compared += 1
    assert compared > 150
