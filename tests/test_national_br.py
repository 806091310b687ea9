"""Brazilian numbers: the CNPJ (br.cnpj, twelve digits or, from July 2026, digits and letters,
and two check digits mod 11) and the CPF (br.cpf, nine digits and two check digits mod 11)."""

import random
import string

import pytest
from hypothesis import given, settings, strategies as st

import norvalt
from conftest import assert_invalid, examples, validated

ALNUM = string.digits + string.ascii_uppercase


def mod11_digit(text, weights):
    r = sum(w * (ord(c) - 48) for w, c in zip(weights, text)) % 11
    return "0" if r < 2 else str(11 - r)


def cnpj_ok(number):
    if len(number) != 14 or any(c not in ALNUM for c in number[:12]) or not number[12:].isdigit():
        return False
    first = mod11_digit(number[:12], (5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2))
    return number[12:] == first + mod11_digit(number[:12] + first, (6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2))


def cpf_ok(number):
    if len(number) != 11 or not number.isdigit() or len(set(number)) == 1:
        return False
    first = mod11_digit(number[:9], range(10, 1, -1))
    return number[9:] == first + mod11_digit(number[:9] + first, range(11, 1, -1))


@pytest.mark.parametrize(
    "text, compact, formatted, branch",
    [
        ("16.727.230/0001-97", "16727230000197", "16.727.230/0001-97", "0001"),
        ("11.222.333/0001-81", "11222333000181", "11.222.333/0001-81", "0001"),
        ("00.000.000/0001-91", "00000000000191", "00.000.000/0001-91", "0001"),  # Banco do Brasil
        ("33.000.167/1001-65", "33000167100165", "33.000.167/1001-65", "1001"),  # a branch of the same company
        # the Federal Revenue's example of the alphanumeric CNPJ, issued from July 2026
        ("12.ABC.345/01DE-35", "12ABC34501DE35", "12.ABC.345/01DE-35", "01DE"),
        ("12. abc.345 /01de-35", "12ABC34501DE35", "12.ABC.345/01DE-35", "01DE"),
    ],
)
def test_valid_cnpj(text, compact, formatted, branch):
    result = validated("br.cnpj", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "br.cnpj", "branch": branch}
    assert norvalt.br.cnpj.validate(formatted) == result


@pytest.mark.parametrize(
    "text, compact, formatted, region",
    [
        ("390.533.447-05", "39053344705", "390.533.447-05", 7),
        ("123.456.789-09", "12345678909", "123.456.789-09", 9),
        ("529.982.247-25", "52998224725", "529.982.247-25", 7),
        ("123.456.780-62", "12345678062", "123.456.780-62", 10),  # 0 stands for the tenth region
    ],
)
def test_valid_cpf(text, compact, formatted, region):
    result = validated("br.cpf", text)
    assert result == {"is_valid": True, "compact": compact, "formatted": formatted, "error": None,
                      "kind": "br.cpf", "fiscal_region": region}
    assert norvalt.br.cpf.validate(formatted) == result


@pytest.mark.parametrize(
    "kind, text, error",
    [
        ("br.cnpj", "1672723000019", "invalid_length"),
        ("br.cnpj", "12. ABC.345 /01DE\u201335", "invalid_length"),  # an en dash is three bytes, not a separator
        ("br.cnpj", "16.727.230=0001-97", "invalid_length"),
        ("br.cnpj", "16727230_00197", "invalid_charset"),
        ("br.cnpj", "12ABC34501DE3A", "invalid_charset"),  # the check digits are digits
        ("br.cnpj", "16.727.230/0001-98", "invalid_checksum"),
        ("br.cnpj", "12.ABC.345/01DE-36", "invalid_checksum"),
        ("br.cnpj", "12.ABD.345/01DE-35", "invalid_checksum"),
        ("br.cpf", "3905334470", "invalid_length"),
        ("br.cpf", "3905334470X", "invalid_charset"),
        ("br.cpf", "111.111.111-11", "invalid_structure"),  # passes the check, never issued
        ("br.cpf", "000.000.000-00", "invalid_structure"),
        ("br.cpf", "231.002.999-00", "invalid_checksum"),
        ("br.cpf", "390.533.447-50", "invalid_checksum"),
    ],
)
def test_invalid(kind, text, error):
    assert_invalid(validated(kind, text), error, kind)


@pytest.mark.parametrize(
    "kind, text, answer",
    [("br.cnpj", "16.727.230/0001", "97"), ("br.cnpj", "12.ABC.345/01DE", "35"), ("br.cnpj", "12.ABC.345/01D", None),
     ("br.cnpj", "12.ABC.345/01D_", None), ("br.cpf", "390.533.447", "05"), ("br.cpf", "39053344", None)],
)
def test_completion(kind, text, answer):
    assert norvalt.complete(kind, text) == answer


def generated_cnpj(rnd, alphabet):
    body = "".join(rnd.choice(alphabet) for _ in range(12))
    first = mod11_digit(body, (5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2))
    return body + first + mod11_digit(body + first, (6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2))


def generated_cpf(rnd):
    while True:
        body = "".join(rnd.choice(string.digits) for _ in range(9))
        first = mod11_digit(body, range(10, 1, -1))
        number = body + first + mod11_digit(body + first, range(11, 1, -1))
        if len(set(number)) > 1:
            return number


@settings(max_examples=examples(150), deadline=None)
@given(seed=st.integers(0, 2**32))
def test_generated_numbers_and_their_mutations(seed):
    rnd = random.Random(seed)
    cnpj, cpf = generated_cnpj(rnd, rnd.choice([string.digits, ALNUM])), generated_cpf(rnd)
    assert validated("br.cnpj", cnpj)["branch"] == cnpj[8:12]
    assert validated("br.cpf", cpf)["is_valid"]
    assert norvalt.complete("br.cnpj", cnpj[:12]) == cnpj[12:]
    assert norvalt.complete("br.cpf", cpf[:9]) == cpf[9:]
    for i in range(14):
        for c in rnd.sample(ALNUM, 8):
            mutant = cnpj[:i] + c + cnpj[i + 1:]
            assert norvalt.is_valid("br.cnpj", mutant) is cnpj_ok(mutant), mutant
            if i < 11:
                mutant = cpf[:i] + c + cpf[i + 1:]
                assert norvalt.is_valid("br.cpf", mutant) is cpf_ok(mutant), mutant


def test_same_verdicts_as_stdnum():
    peer_cnpj = pytest.importorskip("stdnum.br.cnpj")
    peer_cpf = pytest.importorskip("stdnum.br.cpf")
    rnd = random.Random(67)
    for _ in range(examples(30)):
        cnpj, cpf = generated_cnpj(rnd, rnd.choice([string.digits, ALNUM])), generated_cpf(rnd)
        for i in range(14):
            for c in ALNUM:
                mutant = cnpj[:i] + c + cnpj[i + 1:]
                assert norvalt.is_valid("br.cnpj", mutant) is peer_cnpj.is_valid(mutant), mutant
                if i < 11:
                    mutant = cpf[:i] + c + cpf[i + 1:]
                    assert norvalt.is_valid("br.cpf", mutant) is peer_cpf.is_valid(mutant), mutant
    # One difference: eleven equal digits pass the CPF's check; the peer takes them but for
    # zeros, the Federal Revenue never issues them.
    for digit in "123456789":
        assert peer_cpf.is_valid(digit * 11) and not norvalt.is_valid("br.cpf", digit * 11)
