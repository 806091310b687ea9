"""The compiled functions of norvalt beyond the identifier pairs: strict
validation, check-digit computation and bulk work, on the same core.

The calling rules are those of ``norvalt._norvalt``: a wrong type or number
of arguments raises ``TypeError`` with the same messages, and an identifier
that fails is an answer, never an exception.
"""

from typing import Any, Dict, Iterable, List, Optional, Protocol, Tuple, Union, final, overload

from norvalt.types import (
    CusipResult,
    EmailAddressResult,
    FigiResult,
    GtinResult,
    IbanStrictResult,
    ImeiResult,
    IsmnResult,
    IsniResult,
    Kind,
    KindRecord,
    OrcidResult,
    OrcidStrictResult,
    SedolResult,
    SsccResult,
    VatStrictResult,
    VinResult,
    VinStrictResult,
)

__all__ = [
    "is_valid_iban_strict",
    "validate_iban_strict",
    "is_valid_vat_strict",
    "validate_vat_strict",
    "is_valid_orcid_strict",
    "validate_orcid_strict",
    "is_valid_vin_strict",
    "validate_vin_strict",
    "is_valid_gtin",
    "validate_gtin",
    "is_valid_sscc",
    "validate_sscc",
    "is_valid_ismn",
    "validate_ismn",
    "is_valid_isni",
    "validate_isni",
    "is_valid_orcid",
    "validate_orcid",
    "is_valid_cusip",
    "validate_cusip",
    "is_valid_sedol",
    "validate_sedol",
    "is_valid_figi",
    "validate_figi",
    "is_valid_imei",
    "validate_imei",
    "is_valid_vin",
    "validate_vin",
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

def is_valid_orcid_strict(input: str) -> bool:
    """Whether ``input`` is an ORCID iD that ORCID can have issued: valid
    for ``is_valid_orcid`` and within a block ISNI reserved for ORCID.

    >>> is_valid_orcid_strict("0000-0001-2103-2680")
    False
    """

def validate_orcid_strict(input: str) -> OrcidStrictResult:
    """Validate an ORCID iD strictly: the tests of ``validate_orcid``, then
    the blocks ISNI reserved for ORCID, 0000-0001-5000-0007 to
    0000-0003-5000-0001 and 0009-0000-0000-0000 to 0009-0010-0000-0000
    ("invalid_prefix" outside them).

    >>> validate_orcid_strict("0000 0001 2281 955X")["error"]
    'invalid_prefix'
    """

def is_valid_vin_strict(input: str) -> bool:
    """Whether ``input`` is a VIN whose ninth character is its check character,
    as North America requires; the same verdict as ``validate_vin_strict``.

    >>> is_valid_vin_strict("WP0ZZZ99ZTS392124")
    False
    """

def validate_vin_strict(input: str) -> VinStrictResult:
    """Validate a VIN strictly: the tests of ``validate_vin``, then the check
    character of the ninth place (a digit or X, "invalid_checksum").

    >>> validate_vin_strict("1HGCM82633A004352")["wmi"]
    '1HG'
    """

def is_valid_gtin(input: str) -> bool:
    """Whether ``input`` is a valid GTIN-8, GTIN-12, GTIN-13 or GTIN-14.

    >>> is_valid_gtin("0 12345 67890 5")
    True
    """

def validate_gtin(input: str) -> GtinResult:
    """Validate a GTIN of 8, 12, 13 or 14 digits by its GS1 check digit.

    A valid result adds ``gtin_type``, ``gtin14`` (the number padded to
    fourteen digits), ``gs1_prefix``, ``issuer`` and ``issuer_country`` (the
    GS1 member organisation's country, ``None`` for the other issuers).

    >>> validate_gtin("400-638-133-393-1")
    {'is_valid': True, 'compact': '4006381333931', 'formatted': '4006381333931', 'error': None, 'kind': 'gtin', 'gtin_type': 'gtin13', 'gtin14': '04006381333931', 'gs1_prefix': '400', 'issuer': 'member_organisation', 'issuer_country': 'DE'}
    """

def is_valid_sscc(input: str) -> bool:
    """Whether ``input`` is a valid SSCC of eighteen digits.

    >>> is_valid_sscc("1 0614141 123456789 7")
    True
    """

def validate_sscc(input: str) -> SsccResult:
    """Validate an SSCC by its GS1 check digit.

    A valid result adds ``extension_digit``, ``gs1_prefix`` (the three digits
    after it), ``issuer`` and ``issuer_country`` (the GS1 member
    organisation's country, ``None`` for the other issuers).

    >>> validate_sscc("106141411234567897")
    {'is_valid': True, 'compact': '106141411234567897', 'formatted': '106141411234567897', 'error': None, 'kind': 'sscc', 'extension_digit': '1', 'gs1_prefix': '061', 'issuer': 'member_organisation', 'issuer_country': 'US'}
    """

def is_valid_ismn(input: str) -> bool:
    """Whether ``input`` is a valid ISMN, 979-0 and nine digits or M and nine.

    >>> is_valid_ismn("M-2306-7118-7")
    True
    """

def validate_ismn(input: str) -> IsmnResult:
    """Validate an ISMN in either form and give its thirteen-digit form.

    A valid result adds ``ismn_type`` and ``ismn13``; ``formatted`` is
    hyphenated by the publisher ranges.

    >>> validate_ismn("m230671187")
    {'is_valid': True, 'compact': 'M230671187', 'formatted': 'M-2306-7118-7', 'error': None, 'kind': 'ismn', 'ismn_type': 'ismn10', 'ismn13': '9790230671187'}
    """

def is_valid_isni(input: str) -> bool:
    """Whether ``input`` is a valid ISNI of sixteen characters.

    >>> is_valid_isni("0000 0001 2103 2683")
    True
    """

def validate_isni(input: str) -> IsniResult:
    """Validate an ISNI: fifteen digits and an ISO 7064 MOD 11-2 check
    character (a digit or X); a valid result has no detail keys.

    >>> validate_isni("000000012281955x")
    {'is_valid': True, 'compact': '000000012281955X', 'formatted': '0000 0001 2281 955X', 'error': None, 'kind': 'isni'}
    """

def is_valid_orcid(input: str) -> bool:
    """Whether ``input`` is a valid ORCID iD of sixteen characters.

    >>> is_valid_orcid("0000-0002-1825-0097")
    True
    """

def validate_orcid(input: str) -> OrcidResult:
    """Validate an ORCID iD by its ISNI shape and ISO 7064 MOD 11-2 check
    character; a valid result has no detail keys.

    >>> validate_orcid("0000 0002 1694 233x")
    {'is_valid': True, 'compact': '000000021694233X', 'formatted': '0000-0002-1694-233X', 'error': None, 'kind': 'orcid'}
    """

def is_valid_cusip(input: str) -> bool:
    """Whether ``input`` is a valid CUSIP of nine characters.

    >>> is_valid_cusip("037833100")
    True
    """

def validate_cusip(input: str) -> CusipResult:
    """Validate a CUSIP: eight digits, capitals or ``*@#``, then a check digit.

    A valid result adds ``issuer`` (six characters) and ``issue`` (two).

    >>> validate_cusip("38259p 508")
    {'is_valid': True, 'compact': '38259P508', 'formatted': '38259P508', 'error': None, 'kind': 'cusip', 'issuer': '38259P', 'issue': '50'}
    """

def is_valid_sedol(input: str) -> bool:
    """Whether ``input`` is a valid SEDOL of seven characters.

    >>> is_valid_sedol("B15KXQ8")
    True
    """

def validate_sedol(input: str) -> SedolResult:
    """Validate a SEDOL: seven digits, or a consonant then digits and
    consonants, the last a check digit; vowels never appear.

    A valid result adds ``sedol_type`` ("numeric" or "alphanumeric").

    >>> validate_sedol("b15 kxq8")
    {'is_valid': True, 'compact': 'B15KXQ8', 'formatted': 'B15KXQ8', 'error': None, 'kind': 'sedol', 'sedol_type': 'alphanumeric'}
    """

def is_valid_figi(input: str) -> bool:
    """Whether ``input`` is a valid FIGI of twelve characters.

    >>> is_valid_figi("BBG000BLNQ16")
    True
    """

def validate_figi(input: str) -> FigiResult:
    """Validate a FIGI: two consonants (not BS, BM, GG, GB, GH, KY or VG), G,
    eight digits or consonants and a check digit.

    A valid result adds ``prefix``, the first two letters.

    >>> validate_figi("bbg000blnq16")
    {'is_valid': True, 'compact': 'BBG000BLNQ16', 'formatted': 'BBG000BLNQ16', 'error': None, 'kind': 'figi', 'prefix': 'BB'}
    """

def is_valid_imei(input: str) -> bool:
    """Whether ``input`` is a valid IMEI (14 or 15 digits) or IMEISV (16).

    >>> is_valid_imei("49-015420-323751-8")
    True
    """

def validate_imei(input: str) -> ImeiResult:
    """Validate an IMEI: 15 digits with the Luhn check digit, 14 without it,
    or 16 for an IMEISV (no check digit).

    A valid result adds ``imei_type``, ``tac``, ``serial`` and
    ``software_version`` (``None`` but for an IMEISV).

    >>> validate_imei("490154203237518")
    {'is_valid': True, 'compact': '490154203237518', 'formatted': '49-015420-323751-8', 'error': None, 'kind': 'imei', 'imei_type': 'imei', 'tac': '49015420', 'serial': '323751', 'software_version': None}
    """

def is_valid_vin(input: str) -> bool:
    """Whether ``input`` is a VIN of seventeen digits or capitals (no I, O, Q).

    >>> is_valid_vin("WP0ZZZ99ZTS392124")
    True
    """

def validate_vin(input: str) -> VinResult:
    """Validate a VIN: seventeen digits or capitals other than I, O and Q; the
    check character of the ninth place is tested by ``validate_vin_strict``.

    A valid result adds ``wmi`` (the first three characters) and
    ``model_year`` (the tenth character, as it stands).

    >>> validate_vin("1m8gdm9axkp042788")
    {'is_valid': True, 'compact': '1M8GDM9AXKP042788', 'formatted': '1M8GDM9AXKP042788', 'error': None, 'kind': 'vin', 'wmi': '1M8', 'model_year': 'K'}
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
