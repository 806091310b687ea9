"""The shapes of norvalt's answers, for type checkers and for annotations.

Every ``validate_<kind>`` function answers one of the ``*Result`` dicts: the
five common keys are always there, the detail keys only when ``is_valid`` is
true. The look-ups answer a ``Country``, ``Currency`` or ``VatRate`` dict, or
``None``. These classes describe plain ``dict`` objects; nothing here is
needed at run time to call the module.

Written by tools/generate_stubs.py from the built modules: edit the field
tables (src/types/details.h) or the table of kinds, not this file.
"""

from typing import List, Literal, Optional, TypedDict, Union

__all__ = [
    "ErrorCode",
    "Kind",
    "CardBrand",
    "IsbnType",
    "EanType",
    "IbanError",
    "BicError",
    "CreditCardError",
    "IsbnError",
    "IssnError",
    "IsinError",
    "LeiError",
    "EanError",
    "VatError",
    "VatStrictError",
    "EmailError",
    "EmailAddressError",
    "IbanResult",
    "IbanStrictResult",
    "BicResult",
    "CreditCardResult",
    "IsbnResult",
    "IssnResult",
    "IsinResult",
    "LeiResult",
    "EanResult",
    "VatResult",
    "VatStrictResult",
    "EmailResult",
    "EmailAddressResult",
    "Country",
    "Currency",
    "VatRate",
    "KindRecord",
]

# Written as unions of one-value Literals: the same type to a checker as one
# Literal of several values, and also a Union at run time, which is what
# stubtest expects of an alias that a checker expands to a union.

# Every code a result may carry; a kind's own are its <Kind>Error.
ErrorCode = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
    Literal["invalid_country"],
    Literal["unsupported_country"],
    Literal["unsupported_format"],
    Literal["unknown_format"],
    Literal["special_use_domain"],
]

# The ``kind`` entry of a result: the <kind> of ``validate_<kind>``.
Kind = Union[
    Literal["iban"],
    Literal["bic"],
    Literal["credit_card"],
    Literal["isbn"],
    Literal["issn"],
    Literal["isin"],
    Literal["lei"],
    Literal["ean"],
    Literal["vat"],
    Literal["email"],
    Literal["email_address"],
]

CardBrand = Union[
    Literal["visa"],
    Literal["mastercard"],
    Literal["amex"],
    Literal["mir"],
    Literal["maestro"],
    Literal["discover"],
    Literal["verve"],
    Literal["dankort"],
    Literal["troy"],
    Literal["unionpay"],
    Literal["jcb"],
    Literal["diners_club"],
    Literal["unknown"],
]

IsbnType = Union[
    Literal["isbn10"],
    Literal["isbn13"],
]

EanType = Union[
    Literal["ean8"],
    Literal["ean13"],
]

# The codes each validator can give, a subset of ErrorCode.
IbanError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
    Literal["invalid_country"],
    Literal["unsupported_country"],
]
BicError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_country"],
]
CreditCardError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
IsbnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
]
IssnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
IsinError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
    Literal["invalid_country"],
]
LeiError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
EanError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
VatError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_structure"],
    Literal["invalid_country"],
    Literal["unsupported_country"],
]
VatStrictError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
    Literal["invalid_country"],
    Literal["unsupported_country"],
]
EmailError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_structure"],
]
EmailAddressError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_structure"],
    Literal["unsupported_format"],
    Literal["special_use_domain"],
]


# Each result is split in two classes: the keys every answer has, and the
# detail keys (total=False) that only a valid answer has.


class _IbanCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[IbanError]
    kind: Literal["iban"]


class IbanResult(_IbanCommon, total=False):
    """``validate_iban``; details: country, check digits, BBAN length."""

    country: str
    check_digits: str
    bban_length: int


class IbanStrictResult(IbanResult, total=False):
    """``validate_iban_strict``; the details of ``IbanResult`` and the bank and
    branch codes at the registry's positions (``None`` where the registry
    defines none).
    """

    bank_code: Optional[str]
    branch_code: Optional[str]


class _BicCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[BicError]
    kind: Literal["bic"]


class BicResult(_BicCommon, total=False):
    """``validate_bic``; ``branch`` is ``None`` for an eight-character BIC."""

    bank_code: str
    country: str
    location: str
    branch: Optional[str]


class _CreditCardCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[CreditCardError]
    kind: Literal["credit_card"]


class CreditCardResult(_CreditCardCommon, total=False):
    """``validate_credit_card``; details: the brand."""

    brand: CardBrand


class _IsbnCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[IsbnError]
    kind: Literal["isbn"]


class IsbnResult(_IsbnCommon, total=False):
    """``validate_isbn``; ``isbn10`` is ``None`` for an ISBN-13 starting 979;
    ``isbn13`` is always a str on a valid result.
    """

    isbn_type: IsbnType
    isbn10: Optional[str]
    isbn13: str


class IssnResult(TypedDict):
    """``validate_issn``; a valid ISSN has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[IssnError]
    kind: Literal["issn"]


class _IsinCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[IsinError]
    kind: Literal["isin"]


class IsinResult(_IsinCommon, total=False):
    """``validate_isin``; details: the two-letter prefix."""

    country: str


class _LeiCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[LeiError]
    kind: Literal["lei"]


class LeiResult(_LeiCommon, total=False):
    """``validate_lei``; details: the four-character LOU prefix."""

    lou_prefix: str


class _EanCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[EanError]
    kind: Literal["ean"]


class EanResult(_EanCommon, total=False):
    """``validate_ean``; ``country_prefix`` is empty for an EAN-8."""

    ean_type: EanType
    country_prefix: str


class _VatCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[VatError]
    kind: Literal["vat"]


class VatResult(_VatCommon, total=False):
    """``validate_vat``; ``country`` is GR for a number given with EL."""

    country: str


class _VatStrictCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[VatStrictError]
    kind: Literal["vat"]


class VatStrictResult(_VatStrictCommon, total=False):
    """``validate_vat_strict``; ``country`` is GR for a number given with EL."""

    country: str


class _EmailCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[EmailError]
    kind: Literal["email"]


class EmailResult(_EmailCommon, total=False):
    """``validate_email``; details: the byte lengths of the two parts."""

    local_length: int
    domain_length: int


class _EmailAddressCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[EmailAddressError]
    kind: Literal["email_address"]


class EmailAddressResult(_EmailAddressCommon, total=False):
    """``validate_email_address``; ``domain`` in Unicode, ``ascii_domain`` in
    A-labels; ``ascii_email`` is ``None`` when the local part needs SMTPUTF8,
    ``display_name`` unless one was given and allowed.
    """

    local_part: str
    domain: str
    ascii_domain: str
    ascii_email: Optional[str]
    smtputf8: bool
    display_name: Optional[str]


class Country(TypedDict):
    """A record of ``get_country`` and ``get_country_by_alpha3``."""

    alpha2: str
    alpha3: str
    numeric: int
    name: str
    official_name: Optional[str]
    common_name: Optional[str]
    flag: str
    currency: str
    calling_code: str
    tld: str
    eu_member: bool
    iban_length: Optional[int]


class Currency(TypedDict):
    """A record of ``get_currency``."""

    code: str
    numeric: int
    name: str
    symbol: str
    decimals: int
    countries: List[str]


class VatRate(TypedDict):
    """A record of ``get_vat_rate``; rates in percent."""

    country: str
    standard_rate: float
    reduced_rates: List[float]


class KindRecord(TypedDict):
    """A record of ``kinds()``."""

    name: Kind
    title: str
    country: Optional[str]
    strict: bool
    completion: bool
    example: str
