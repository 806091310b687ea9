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
    "GtinType",
    "Gs1Issuer",
    "IsmnType",
    "RuInnForm",
    "CnRicSex",
    "SgUenForm",
    "DoTaxForm",
    "SedolType",
    "ImeiType",
    "AbaType",
    "BnForm",
    "PanHolder",
    "RfcType",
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
    "GtinError",
    "SsccError",
    "IsmnError",
    "IsniError",
    "OrcidError",
    "OrcidStrictError",
    "ArCuitError",
    "ClRutError",
    "CoNitError",
    "TrVknError",
    "TrTckimlikError",
    "RuInnError",
    "JpCnError",
    "KrBrnError",
    "CnUsccError",
    "CnRicError",
    "TwUbnError",
    "SgUenError",
    "DoRncError",
    "CusipError",
    "SedolError",
    "FigiError",
    "ImeiError",
    "VinError",
    "VinStrictError",
    "UsAbaError",
    "ChUidError",
    "NoOrgnrError",
    "AuAbnError",
    "AuAcnError",
    "AuTfnError",
    "NzIrdError",
    "CaBnError",
    "UsEinError",
    "InGstinError",
    "InPanError",
    "BrCnpjError",
    "BrCpfError",
    "MxRfcError",
    "MxRfcStrictError",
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
    "GtinResult",
    "SsccResult",
    "IsmnResult",
    "IsniResult",
    "OrcidResult",
    "OrcidStrictResult",
    "ArCuitResult",
    "ClRutResult",
    "CoNitResult",
    "TrVknResult",
    "TrTckimlikResult",
    "RuInnResult",
    "JpCnResult",
    "KrBrnResult",
    "CnUsccResult",
    "CnRicResult",
    "TwUbnResult",
    "SgUenResult",
    "DoRncResult",
    "CusipResult",
    "SedolResult",
    "FigiResult",
    "ImeiResult",
    "VinResult",
    "VinStrictResult",
    "UsAbaResult",
    "ChUidResult",
    "NoOrgnrResult",
    "AuAbnResult",
    "AuAcnResult",
    "AuTfnResult",
    "NzIrdResult",
    "CaBnResult",
    "UsEinResult",
    "InGstinResult",
    "InPanResult",
    "BrCnpjResult",
    "BrCpfResult",
    "MxRfcResult",
    "MxRfcStrictResult",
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
    Literal["gtin"],
    Literal["sscc"],
    Literal["ismn"],
    Literal["isni"],
    Literal["orcid"],
    Literal["ar.cuit"],
    Literal["cl.rut"],
    Literal["co.nit"],
    Literal["tr.vkn"],
    Literal["tr.tckimlik"],
    Literal["ru.inn"],
    Literal["jp.cn"],
    Literal["kr.brn"],
    Literal["cn.uscc"],
    Literal["cn.ric"],
    Literal["tw.ubn"],
    Literal["sg.uen"],
    Literal["do.rnc"],
    Literal["cusip"],
    Literal["sedol"],
    Literal["figi"],
    Literal["imei"],
    Literal["vin"],
    Literal["us.aba"],
    Literal["ch.uid"],
    Literal["no.orgnr"],
    Literal["au.abn"],
    Literal["au.acn"],
    Literal["au.tfn"],
    Literal["nz.ird"],
    Literal["ca.bn"],
    Literal["us.ein"],
    Literal["in.gstin"],
    Literal["in.pan"],
    Literal["br.cnpj"],
    Literal["br.cpf"],
    Literal["mx.rfc"],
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

GtinType = Union[
    Literal["gtin8"],
    Literal["gtin12"],
    Literal["gtin13"],
    Literal["gtin14"],
]

Gs1Issuer = Union[
    Literal["member_organisation"],
    Literal["restricted_circulation"],
    Literal["coupons"],
    Literal["serial_publications"],
    Literal["books"],
    Literal["refund_receipts"],
    Literal["global_office"],
    Literal["unassigned"],
]

IsmnType = Union[
    Literal["ismn10"],
    Literal["ismn13"],
]

RuInnForm = Union[
    Literal["organisation"],
    Literal["person"],
]

CnRicSex = Union[
    Literal["male"],
    Literal["female"],
]

SgUenForm = Union[
    Literal["business"],
    Literal["local_company"],
    Literal["other"],
]

DoTaxForm = Union[
    Literal["rnc"],
    Literal["cedula"],
]

SedolType = Union[
    Literal["numeric"],
    Literal["alphanumeric"],
]

ImeiType = Union[
    Literal["imei"],
    Literal["imei_without_check"],
    Literal["imeisv"],
]

AbaType = Union[
    Literal["government"],
    Literal["primary"],
    Literal["thrift"],
    Literal["electronic"],
    Literal["travelers_cheque"],
]

BnForm = Union[
    Literal["bn9"],
    Literal["bn15"],
]

PanHolder = Union[
    Literal["association_of_persons"],
    Literal["body_of_individuals"],
    Literal["company"],
    Literal["firm"],
    Literal["government"],
    Literal["hindu_undivided_family"],
    Literal["artificial_juridical_person"],
    Literal["krish"],
    Literal["local_authority"],
    Literal["individual"],
    Literal["trust"],
]

RfcType = Union[
    Literal["person"],
    Literal["company"],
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
GtinError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
SsccError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
IsmnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
]
IsniError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
OrcidError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
OrcidStrictError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
]
ArCuitError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
]
ClRutError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
CoNitError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
TrVknError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
TrTckimlikError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
]
RuInnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
JpCnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
KrBrnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_structure"],
]
CnUsccError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
]
CnRicError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
]
TwUbnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
SgUenError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
]
DoRncError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
CusipError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
SedolError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
]
FigiError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
]
ImeiError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
VinError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
]
VinStrictError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
UsAbaError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
]
ChUidError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
    Literal["invalid_checksum"],
]
NoOrgnrError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
AuAbnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
AuAcnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
AuTfnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
NzIrdError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
]
CaBnError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
UsEinError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_prefix"],
]
InGstinError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
]
InPanError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_structure"],
]
BrCnpjError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
]
BrCpfError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
    Literal["invalid_structure"],
]
MxRfcError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_structure"],
]
MxRfcStrictError = Union[
    Literal["invalid_length"],
    Literal["invalid_charset"],
    Literal["invalid_checksum"],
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
    """``validate_vat_strict``; ``country`` is GR for a number given with EL;
    ``suffix`` is the MWST, TVA, IVA, TPV or MVA a Swiss or Norwegian number
    was given with, or ``None``.
    """

    country: str
    suffix: Optional[str]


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


class _GtinCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[GtinError]
    kind: Literal["gtin"]


class GtinResult(_GtinCommon, total=False):
    """``validate_gtin``; ``gtin14`` is the number padded to fourteen digits;
    ``issuer_country`` is ``None`` unless a GS1 member organisation issues the
    prefix.
    """

    gtin_type: GtinType
    gtin14: str
    gs1_prefix: str
    issuer: Gs1Issuer
    issuer_country: Optional[str]


class _SsccCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[SsccError]
    kind: Literal["sscc"]


class SsccResult(_SsccCommon, total=False):
    """``validate_sscc``; ``issuer_country`` is ``None`` unless a GS1 member
    organisation issues the prefix.
    """

    extension_digit: str
    gs1_prefix: str
    issuer: Gs1Issuer
    issuer_country: Optional[str]


class _IsmnCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[IsmnError]
    kind: Literal["ismn"]


class IsmnResult(_IsmnCommon, total=False):
    """``validate_ismn``; ``ismn13`` is the thirteen-digit form, also of an
    ISMN given in the old M form.
    """

    ismn_type: IsmnType
    ismn13: str


class IsniResult(TypedDict):
    """``validate_isni``; a valid ISNI has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[IsniError]
    kind: Literal["isni"]


class OrcidResult(TypedDict):
    """``validate_orcid``; a valid ORCID iD has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[OrcidError]
    kind: Literal["orcid"]


class OrcidStrictResult(TypedDict):
    """``validate_orcid_strict``; a valid ORCID iD has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[OrcidStrictError]
    kind: Literal["orcid"]


class _ArCuitCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[ArCuitError]
    kind: Literal["ar.cuit"]


class ArCuitResult(_ArCuitCommon, total=False):
    """``validate("ar.cuit")``; details: the two-digit type prefix."""

    prefix: str


class ClRutResult(TypedDict):
    """``validate("cl.rut")``; a valid RUT has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[ClRutError]
    kind: Literal["cl.rut"]


class CoNitResult(TypedDict):
    """``validate("co.nit")``; a valid NIT has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[CoNitError]
    kind: Literal["co.nit"]


class TrVknResult(TypedDict):
    """``validate("tr.vkn")``; a valid VKN has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[TrVknError]
    kind: Literal["tr.vkn"]


class TrTckimlikResult(TypedDict):
    """``validate("tr.tckimlik")``; a valid T.C. Kimlik No. has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[TrTckimlikError]
    kind: Literal["tr.tckimlik"]


class _RuInnCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[RuInnError]
    kind: Literal["ru.inn"]


class RuInnResult(_RuInnCommon, total=False):
    """``validate("ru.inn")``; details: the form (ten digits: organisation,
    twelve: person) and the region code.
    """

    form: RuInnForm
    region: str


class JpCnResult(TypedDict):
    """``validate("jp.cn")``; a valid Corporate Number has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[JpCnError]
    kind: Literal["jp.cn"]


class _KrBrnCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[KrBrnError]
    kind: Literal["kr.brn"]


class KrBrnResult(_KrBrnCommon, total=False):
    """``validate("kr.brn")``; details: the tax office and business type codes
    (a format check: no check digit is tested).
    """

    tax_office: str
    business_type: str


class _CnUsccCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[CnUsccError]
    kind: Literal["cn.uscc"]


class CnUsccResult(_CnUsccCommon, total=False):
    """``validate("cn.uscc")``; details: the registering authority, the entity
    type and the six-digit region code.
    """

    authority: str
    entity_type: str
    region: str


class _CnRicCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[CnRicError]
    kind: Literal["cn.ric"]


class CnRicResult(_CnRicCommon, total=False):
    """``validate("cn.ric")``; details: the region code, the birth date as
    YYYYMMDD and the sex of the sequence number.
    """

    region: str
    birth_date: str
    sex: CnRicSex


class TwUbnResult(TypedDict):
    """``validate("tw.ubn")``; a valid UBN has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[TwUbnError]
    kind: Literal["tw.ubn"]


class _SgUenCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[SgUenError]
    kind: Literal["sg.uen"]


class SgUenResult(_SgUenCommon, total=False):
    """``validate("sg.uen")``; ``entity_type`` is ``None`` but for the form
    "other".
    """

    form: SgUenForm
    entity_type: Optional[str]


class _DoRncCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[DoRncError]
    kind: Literal["do.rnc"]


class DoRncResult(_DoRncCommon, total=False):
    """``validate("do.rnc")``; details: the form, "rnc" (nine digits) or
    "cedula" (eleven).
    """

    form: DoTaxForm


class _CusipCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[CusipError]
    kind: Literal["cusip"]


class CusipResult(_CusipCommon, total=False):
    """``validate_cusip``; details: the issuer and issue parts."""

    issuer: str
    issue: str


class _SedolCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[SedolError]
    kind: Literal["sedol"]


class SedolResult(_SedolCommon, total=False):
    """``validate_sedol``; details: the older numeric or the newer form."""

    sedol_type: SedolType


class _FigiCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[FigiError]
    kind: Literal["figi"]


class FigiResult(_FigiCommon, total=False):
    """``validate_figi``; details: the two-letter prefix."""

    prefix: str


class _ImeiCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[ImeiError]
    kind: Literal["imei"]


class ImeiResult(_ImeiCommon, total=False):
    """``validate_imei``; ``software_version`` is ``None`` but for an IMEISV."""

    imei_type: ImeiType
    tac: str
    serial: str
    software_version: Optional[str]


class _VinCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[VinError]
    kind: Literal["vin"]


class VinResult(_VinCommon, total=False):
    """``validate_vin``; details: the WMI and the model-year character."""

    wmi: str
    model_year: str


class _VinStrictCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[VinStrictError]
    kind: Literal["vin"]


class VinStrictResult(_VinStrictCommon, total=False):
    """``validate_vin_strict``; details: the WMI and the model-year character."""

    wmi: str
    model_year: str


class _UsAbaCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[UsAbaError]
    kind: Literal["us.aba"]


class UsAbaResult(_UsAbaCommon, total=False):
    """``validate("us.aba")``; ``district`` is ``None`` for the government (00)
    and traveler's cheques (80).
    """

    aba_type: AbaType
    district: Optional[int]


class ChUidResult(TypedDict):
    """``validate("ch.uid")``; a valid UID has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[ChUidError]
    kind: Literal["ch.uid"]


class NoOrgnrResult(TypedDict):
    """``validate("no.orgnr")``; a valid organisation number has no detail
    keys.
    """

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[NoOrgnrError]
    kind: Literal["no.orgnr"]


class AuAbnResult(TypedDict):
    """``validate("au.abn")``; a valid ABN has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[AuAbnError]
    kind: Literal["au.abn"]


class AuAcnResult(TypedDict):
    """``validate("au.acn")``; a valid ACN has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[AuAcnError]
    kind: Literal["au.acn"]


class AuTfnResult(TypedDict):
    """``validate("au.tfn")``; a valid TFN has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[AuTfnError]
    kind: Literal["au.tfn"]


class NzIrdResult(TypedDict):
    """``validate("nz.ird")``; a valid IRD number has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[NzIrdError]
    kind: Literal["nz.ird"]


class _CaBnCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[CaBnError]
    kind: Literal["ca.bn"]


class CaBnResult(_CaBnCommon, total=False):
    """``validate("ca.bn")``; ``program`` is ``None`` for the nine-digit form."""

    form: BnForm
    program: Optional[str]


class UsEinResult(TypedDict):
    """``validate("us.ein")``; a valid EIN has no detail keys."""

    is_valid: bool
    compact: str
    formatted: str
    error: Optional[UsEinError]
    kind: Literal["us.ein"]


class _InGstinCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[InGstinError]
    kind: Literal["in.gstin"]


class InGstinResult(_InGstinCommon, total=False):
    """``validate("in.gstin")``; details: the state code and the holder's PAN."""

    state: str
    pan: str


class _InPanCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[InPanError]
    kind: Literal["in.pan"]


class InPanResult(_InPanCommon, total=False):
    """``validate("in.pan")``; details: the holder type of the fourth letter."""

    holder_type: PanHolder


class _BrCnpjCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[BrCnpjError]
    kind: Literal["br.cnpj"]


class BrCnpjResult(_BrCnpjCommon, total=False):
    """``validate("br.cnpj")``; details: the branch, 0001 for the head office."""

    branch: str


class _BrCpfCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[BrCpfError]
    kind: Literal["br.cpf"]


class BrCpfResult(_BrCpfCommon, total=False):
    """``validate("br.cpf")``; details: the fiscal region of issue, 1 to 10."""

    fiscal_region: int


class _MxRfcCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[MxRfcError]
    kind: Literal["mx.rfc"]


class MxRfcResult(_MxRfcCommon, total=False):
    """``validate("mx.rfc")``; details: the holder type and the date of birth
    or incorporation (YYMMDD).
    """

    rfc_type: RfcType
    date: str


class _MxRfcStrictCommon(TypedDict):
    is_valid: bool
    compact: str
    formatted: str
    error: Optional[MxRfcStrictError]
    kind: Literal["mx.rfc"]


class MxRfcStrictResult(_MxRfcStrictCommon, total=False):
    """``validate("mx.rfc", strict=True)``; details: the holder type and the
    date of birth or incorporation (YYMMDD).
    """

    rfc_type: RfcType
    date: str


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
