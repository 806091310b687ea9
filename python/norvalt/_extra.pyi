"""The compiled functions of norvalt beyond the identifier pairs: strict
validation, check-digit computation and bulk work, on the same core.

The calling rules are those of ``norvalt._norvalt``: a wrong type or number
of arguments raises ``TypeError`` with the same messages, and an identifier
that fails is an answer, never an exception.
"""

from typing import Any, Dict, Iterable, List, Optional, Protocol, Tuple, Union, final, overload

from norvalt.types import (
    EmailAddressResult,
    IbanStrictResult,
    Kind,
    KindRecord,
    VatStrictResult,
)

__all__ = [
    "is_valid_iban_strict",
    "validate_iban_strict",
    "is_valid_vat_strict",
    "validate_vat_strict",
    "is_valid_email_address",
    "validate_email_address",
    "is_valid",
    "validate",
    "complete",
    "kinds",
    "iban_check_digits",
    "make_iban",
    "isbn_check_digit",
    "issn_check_digit",
    "ean_check_digit",
    "isin_check_digit",
    "lei_check_digits",
    "verhoeff_generate",
    "damm_generate",
    "isbn_to_isbn13",
    "isbn_to_isbn10",
    "is_valid_many",
    "validate_many",
]

def is_valid_iban_strict(input: str) -> bool:
    """Whether ``input`` is an IBAN that a bank can issue: valid for
    ``is_valid_iban``, and the registry's BBAN format, check digits 02 to 98
    and the country's national check digits hold; the same verdict as
    ``validate_iban_strict``.

    >>> is_valid_iban_strict("GB12 BARC 2020 1530 093A 59")
    False
    """

def validate_iban_strict(input: str) -> IbanStrictResult:
    """Validate an IBAN strictly: the tests of ``validate_iban``, then the
    BBAN format of the IBAN registry ("invalid_structure"), then check digits
    02 to 98 and the national check digits ("invalid_checksum").

    A valid result adds ``bank_code`` and ``branch_code`` (``None`` where the
    registry defines none) to the details of ``validate_iban``.

    >>> validate_iban_strict("es91 2100 0418 4502 0005 1332")
    {'is_valid': True, 'compact': 'ES9121000418450200051332', 'formatted': 'ES91 2100 0418 4502 0005 1332', 'error': None, 'kind': 'iban', 'country': 'ES', 'check_digits': '91', 'bban_length': 20, 'bank_code': '2100', 'branch_code': '0418'}
    """

def is_valid_vat_strict(input: str) -> bool:
    """Whether ``input`` is a VAT number that passes every published rule of
    its country, check digits included; the same verdict as
    ``validate_vat_strict``.

    >>> is_valid_vat_strict("DE 136 695 976")
    True
    """

def validate_vat_strict(input: str) -> VatStrictResult:
    """Validate a European VAT number by every rule of its country: the
    compaction, prefixes and result of ``validate_vat``, with each national
    check digit tested (``invalid_checksum`` where one fails) and XI for
    Northern Ireland.

    >>> validate_vat_strict("DE 123 456 789")["error"]
    'invalid_checksum'
    """

def is_valid_email_address(input: str, *, smtputf8: bool = True, quoted_local: bool = False, domain_literal: bool = False, display_name: bool = False, special_use: bool = False) -> bool:
    """Whether ``input`` is an e-mail address as the world writes it (the
    options of ``validate_email_address``).

    >>> is_valid_email_address("jörg@bücher.example.org")
    True
    """

def validate_email_address(input: str, *, smtputf8: bool = True, quoted_local: bool = False, domain_literal: bool = False, display_name: bool = False, special_use: bool = False) -> EmailAddressResult:
    """Validate and normalise an international e-mail address.

    The local part is a dot-atom, in NFC where it goes beyond ASCII
    (``smtputf8=False`` refuses that); the domain is taken by IDNA 2008 after
    the UTS #46 mapping. ``quoted_local``, ``domain_literal`` and
    ``display_name`` allow ``"john doe"@host``, ``user@[192.0.2.1]`` and
    ``Name <address>``; ``special_use`` allows domains such as ``localhost``
    and ``.test``. ``compact`` is the normalised address, ``formatted`` the
    address with A-labels (after ``Name <`` where a display name was given).

    >>> validate_email_address("Jörg@Bücher.Example.ORG")["ascii_domain"]
    'xn--bcher-kva.example.org'
    """

def is_valid(kind: Kind, input: str, *, strict: bool = False) -> bool:
    """Whether ``input`` is a valid identifier of ``kind``, any kind by its name
    (``kinds()`` lists them): the verdict of ``is_valid_<kind>``, or of the
    kind's strict form with ``strict=True`` (its lenient one where it has none).
    An unknown kind raises ``ValueError`` naming the closest names.

    >>> is_valid("iban", "DE89 3704 0044 0532 0130 00")
    True
    """

def validate(kind: Kind, input: str, *, strict: bool = False) -> Dict[str, Any]:
    """Validate ``input`` as an identifier of ``kind``, any kind by its name:
    the dictionary ``validate_<kind>`` answers, or the kind's strict form's with
    ``strict=True`` (its lenient one where it has none).

    >>> validate("isin", "US0378331005")["country"]
    'US'
    """

def complete(kind: Kind, input: str) -> str | None:
    """The check part of ``input`` of ``kind`` as the kind's check-digit
    function answers it (``iban_check_digits``, ``isbn_check_digit``...), or
    ``None`` where the text cannot be completed; ``ValueError`` for a kind
    without a check part (``kinds()`` says which have one).

    >>> complete("ean", "400638133393")
    '1'
    """

def kinds() -> List[KindRecord]:
    """One record per kind, in the order of the table of kinds: ``name``,
    ``title``, ``country`` (the ISO 3166 code of a national kind, ``None`` for
    a global one), ``strict`` and ``completion`` (whether the kind has a strict
    form and a check part to compute) and ``example``, a text that validates.

    >>> kinds()[0]["name"], kinds()[0]["completion"]
    ('iban', True)
    """

def iban_check_digits(input: str) -> str | None:
    """The two check digits of the IBAN ``input``, whose third and fourth
    characters may be anything, or ``None`` where the country or the BBAN
    is not one of the IBAN registry.

    >>> iban_check_digits("DE?? 3704 0044 0532 0130 00")
    '89'
    """

def make_iban(country: str, bban: str) -> str | None:
    """The compact IBAN of ``country`` and ``bban``, or ``None`` where the
    BBAN cannot be one of that country.

    >>> make_iban("GB", "WEST 1234 5698 7654 32")
    'GB82WEST12345698765432'
    """

def isbn_check_digit(input: str) -> str | None:
    """The check character of an ISBN-10 (9 digits) or ISBN-13 (12 digits
    under 978 or 979), or ``None``.

    >>> isbn_check_digit("0-8044-2957")
    'X'
    """

def issn_check_digit(input: str) -> str | None:
    """The check character of an ISSN from its first 7 digits, or ``None``.

    >>> issn_check_digit("1234-567")
    '9'
    """

def ean_check_digit(input: str) -> str | None:
    """The check digit of an EAN-8 (7 digits) or EAN-13 (12 digits), or ``None``.

    >>> ean_check_digit("400638133393")
    '1'
    """

def isin_check_digit(input: str) -> str | None:
    """The check digit of an ISIN from its first 11 characters, or ``None``.

    >>> isin_check_digit("US037833100")
    '5'
    """

def lei_check_digits(input: str) -> str | None:
    """The two check digits of a LEI from its first 18 characters, or ``None``.

    >>> lei_check_digits("ABCD00EFGH12345678")
    '35'
    """

def verhoeff_generate(input: str) -> int | None:
    """The Verhoeff check digit to append to the digits ``input``, or
    ``None`` for any other character.

    >>> verhoeff_generate("236")
    3
    """

def damm_generate(input: str) -> int | None:
    """The Damm check digit to append to the digits ``input``, or ``None``
    for any other character.

    >>> damm_generate("572")
    4
    """

def isbn_to_isbn13(input: str) -> str | None:
    """The compact ISBN-13 of a valid ISBN, or ``None``.

    >>> isbn_to_isbn13("0-306-40615-2")
    '9780306406157'
    """

def isbn_to_isbn10(input: str) -> str | None:
    """The compact ISBN-10 of a valid ISBN-10 or 978 ISBN-13, or ``None``.

    >>> isbn_to_isbn10("978-0-306-40615-7")
    '0306406152'
    """

class _ArrowArray(Protocol):
    def __arrow_c_array__(self, requested_schema: Any = ...) -> Tuple[Any, Any]: ...

class _ArrowStream(Protocol):
    def __arrow_c_stream__(self, requested_schema: Any = ...) -> Any: ...

@final
class ArrowColumn:
    """A column answered by ``is_valid_many`` or ``validate_many`` for Arrow
    input: a boolean array, or a struct array of the result fields. It
    exports the Arrow PyCapsule interface, so ``pyarrow.array(column)``,
    ``polars.Series(column)`` and other consumers take it without a copy.
    """

    def __arrow_c_array__(self, requested_schema: Any = None, /) -> Tuple[Any, Any]: ...
    def __arrow_c_stream__(self, requested_schema: Any = None, /) -> Any: ...
    def __len__(self) -> int: ...

@overload
def is_valid_many(
    kind: Kind, values: Union[_ArrowArray, _ArrowStream], strict: bool = False, threads: Optional[int] = None
) -> ArrowColumn:
    """The verdict of ``is_valid_<kind>`` on every item of ``values``, in order.

    ``values`` is an Arrow column of strings (any object with
    ``__arrow_c_array__`` or ``__arrow_c_stream__``: utf8, large_utf8 or
    string_view, also the one column of a table), answered by an
    ``ArrowColumn`` of booleans, null where the item is null; or an iterable
    of ``str``, answered by a list of ``bool``. ``strict=True`` uses the
    kind's strict form, and the lenient one for a kind that has none.
    ``threads``: the worker threads (default: the available cores, at most
    8; 1 for none); the answers are the same whatever the count.

    >>> is_valid_many("iban", ["DE89 3704 0044 0532 0130 00", "DE89"])
    [True, False]
    """
@overload
def is_valid_many(
    kind: Kind, values: Iterable[str], strict: bool = False, threads: Optional[int] = None
) -> List[bool]: ...

@overload
def validate_many(
    kind: Kind, values: Union[_ArrowArray, _ArrowStream], strict: bool = False, threads: Optional[int] = None
) -> ArrowColumn:
    """The result of ``validate_<kind>`` on every item of ``values``, in order.

    For an Arrow column, an ``ArrowColumn`` struct array with the fields
    ``is_valid``, ``compact``, ``formatted``, ``error`` and ``kind``, then
    the kind's details as nullable columns (null where the result has no
    such detail); the row is null where the item is null. For an iterable of
    ``str``, a list of the dictionaries ``validate_<kind>`` answers.

    >>> validate_many("isbn", ["0306406152"])[0]["isbn13"]
    '9780306406157'
    """
@overload
def validate_many(
    kind: Kind, values: Iterable[str], strict: bool = False, threads: Optional[int] = None
) -> List[Dict[str, Any]]: ...
