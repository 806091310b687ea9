"""Ten-million-character texts: every function answers them, and with the
answer its rules give: compact forms overflow at their 255th kept byte,
separators never count, and the check-digit functions read every byte."""

import pytest

import kind_data
import norvalt
from conftest import TEXT_FUNCTIONS, validated
from typical_inputs import calls_for, kind_of

N = 10_000_000
DIGITS = "1" * N
BLANKS = " " * N
ZEROS = "0" * N

def short_id(value):
    """Test ids that name a long text by its size: pytest would spell all ten
    million characters into every node id (hundreds of MB per worker)."""
    if isinstance(value, str) and len(value) > 40:
        kept = value.strip()
        return f"{kept[:6]}..{kept[-6:]}({len(value)})" if kept else f"blank({len(value)})"
    return None


def padded(text):
    return BLANKS[: N // 2] + text + BLANKS[: N - N // 2 - len(text)]


def luhn_generate_reference(text):
    """The Luhn check digit of any text, each byte counting (byte - 48) mod 256."""
    data = text.encode()[::-1]
    total = 0
    for doubled, part in ((True, data[0::2]), (False, data[1::2])):
        for byte in set(part):
            v = (byte - 48) % 256
            total += part.count(byte) * ((2 * v if v < 5 else 2 * v - 9) if doubled else v)
    return (10 - total % 10) % 10


def verhoeff_of_ones(count):
    """The Verhoeff verdict for `count` ones, from the published tables."""
    def d(j, k):
        if j < 5:
            return (j + k) % 5 if k < 5 else 5 + (j + k) % 5
        return 5 + (j - k) % 5 if k < 5 else (j - k) % 5

    p = [list(range(10)), [1, 5, 7, 6, 2, 8, 3, 0, 9, 4]]
    for _ in range(6):
        p.append([p[1][x] for x in p[-1]])
    # Eight positions from the right form one permutation of the state.
    block = list(range(10))
    for i in range(8):
        block = [d(c, p[i][1]) for c in block]
    c = 0
    for _ in range(count // 8):
        c = block[c]
    for i in range(count % 8):
        c = d(c, p[i][1])
    return c == 0


# Each kind's valid text in the middle of N blanks, and its error for N
# digits (a compact form that overflows, or a length): tests/kind_data.py.
@pytest.mark.parametrize("kind", norvalt.KINDS)
def test_identifier_functions(kind):
    text, compact, digits_error = kind_data.of(kind).long
    for whole, error in ((DIGITS, digits_error), (BLANKS, "invalid_length")):
        assert validated(kind, whole) == {"is_valid": False, "compact": "", "formatted": "", "error": error,
                                          "kind": kind}
    result = validated(kind, padded(text))
    if compact is None:
        assert result["error"] == "invalid_length"
    else:
        assert result == validated(kind, text) and result["compact"] == compact


@pytest.mark.parametrize("text, answer", [
    (DIGITS, False),  # more than 64 digits
    (BLANKS, False),
    (padded("1234 5674"), True),  # spaces are skipped, however many
    (padded("1234-5675"), False),
], ids=short_id)
def test_luhn_validate(text, answer):
    assert norvalt.luhn_validate(text) is answer


@pytest.mark.parametrize("text", [DIGITS, BLANKS, "1234567" * (N // 7) + "9", padded("1234567")], ids=short_id)
def test_luhn_generate(text):
    assert norvalt.luhn_generate(text) == luhn_generate_reference(text)


def test_luhn_generate_reference():
    # the reference gives the documented digits
    assert [luhn_generate_reference(t) for t in ("1234567", "9", "00", "", "1234 567")] == [4, 1, 0, 0, 2]


def test_verhoeff_reference():
    assert [k for k in range(1, 50) if verhoeff_of_ones(k)] == [
        k for k in range(1, 50) if norvalt.verhoeff_validate("1" * k)]
    assert any(verhoeff_of_ones(k) for k in range(1, 50))


@pytest.mark.parametrize("text, answer", [
    (DIGITS, verhoeff_of_ones(N)),
    (DIGITS[:-1], verhoeff_of_ones(N - 1)),
    (DIGITS[:-2], verhoeff_of_ones(N - 2)),  # the two verdicts differ
    (DIGITS[:-1] + " ", False),
    (BLANKS, False),
], ids=short_id)
def test_verhoeff_validate(text, answer):
    assert norvalt.verhoeff_validate(text) is answer


@pytest.mark.parametrize("text, answer", [
    (ZEROS, True),  # zeros keep the interim digit at 0
    (ZEROS[:-4] + "5724", True),
    (ZEROS[:-4] + "5723", False),
    (ZEROS[:-1] + "-", False),
    (BLANKS, False),
], ids=short_id)
def test_damm_validate(text, answer):
    assert norvalt.damm_validate(text) is answer


@pytest.mark.parametrize("name", [n for n in norvalt.__all__ if n.startswith("get_")])
def test_lookups_find_nothing(name):
    for text in (DIGITS, BLANKS, padded("EUR"), "stub" + BLANKS):
        assert getattr(norvalt, name)(text) is None


# What each completion makes of a text it completes, in the middle of N blanks.
PADDED_COMPLETIONS = {
    "iban_check_digits": ("DE00 3704 0044 0532 0130 00", "89"),
    "isbn_check_digit": ("0-306-40615", "2"),
    "issn_check_digit": ("1234-567", "9"),
    "ean_check_digit": ("400638133393", "1"),
    "isin_check_digit": ("US037833100", "5"),
    "lei_check_digits": ("ABCD00EFGH12345678", "35"),
    "isbn_to_isbn13": ("0-306-40615-2", "9780306406157"),
    "isbn_to_isbn10": ("978-0-306-40615-7", "0306406152"),
}


@pytest.mark.parametrize("name", sorted(PADDED_COMPLETIONS))
def test_completions(name):
    complete = getattr(norvalt, name)
    text, answer = PADDED_COMPLETIONS[name]
    assert complete(DIGITS) is None and complete(BLANKS) is None
    assert complete(padded(text)) == answer


def test_make_iban():
    assert norvalt.make_iban(padded("de"), padded("3704 0044 0532 0130 00")) == "DE89370400440532013000"
    assert norvalt.make_iban("DE", DIGITS) is None and norvalt.make_iban(BLANKS, "370400440532013000") is None


@pytest.mark.parametrize("name, validate", [
    ("verhoeff_generate", norvalt.verhoeff_validate),
    ("damm_generate", norvalt.damm_validate),
])
def test_digit_generators(name, validate):
    generate = getattr(norvalt, name)
    for text in (DIGITS, DIGITS[:-1], ZEROS[:-3] + "572"):
        digit = generate(text)
        assert validate(text + str(digit)) and not validate(text + str((digit + 1) % 10))
    assert generate(DIGITS[:-1] + " ") is None and generate(BLANKS) is None


def test_every_function_is_covered():
    covered = {n for n in TEXT_FUNCTIONS if kind_of(n) in norvalt.KINDS or n.startswith("get_")}
    covered |= {"luhn_validate", "luhn_generate", "verhoeff_validate", "damm_validate"}
    covered |= {*PADDED_COMPLETIONS, "make_iban", "verhoeff_generate", "damm_generate"}
    covered |= {"is_valid", "validate", "complete"}
    assert covered == set(TEXT_FUNCTIONS)


@pytest.mark.parametrize("name", TEXT_FUNCTIONS)
def test_surrogate_at_the_end_raises(name):
    for args in calls_for(name, DIGITS + "\udc80"):
        with pytest.raises(UnicodeEncodeError) as caught:
            getattr(norvalt, name)(*args)
        assert caught.value.start == N
