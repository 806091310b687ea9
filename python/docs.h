#pragma once

// The docstring of every function of the modules, by name: the binder
// appends it to the function's signature, so that help() and __doc__ show
// it, and tools/generate_stubs.py copies it from there into the stubs. A
// function without one here stops the build (doc_of below).

#include <string_view>

namespace norvalt::python::docs {

struct FunctionDoc {
  std::string_view name;
  std::string_view text;
};

inline constexpr FunctionDoc DOCS[] = {
    {"is_valid_iban", R"doc(Whether ``input`` is a valid IBAN (blanks, hyphens, full stops and
lower case allowed); the same verdict as ``validate_iban``.

>>> is_valid_iban("GB82 WEST 1234 5698 7654 32")
True)doc"},
    {"validate_iban", R"doc(Validate an IBAN: length for its country, characters, MOD 97-10.

A valid result adds ``country``, ``check_digits`` and ``bban_length``;
``formatted`` is in groups of four.

>>> validate_iban("gb82-west-1234-5698-7654-32")
{'is_valid': True, 'compact': 'GB82WEST12345698765432', 'formatted': 'GB82 WEST 1234 5698 7654 32', 'error': None, 'kind': 'iban', 'country': 'GB', 'check_digits': '82', 'bban_length': 18})doc"},
    {"is_valid_bic", R"doc(Whether ``input`` is a valid BIC of 8 or 11 characters.

>>> is_valid_bic("ABCD DE FF 500")
True)doc"},
    {"validate_bic", R"doc(Validate a BIC by its shape (it has no check digits).

A valid result adds ``bank_code``, ``country``, ``location`` and
``branch`` (``None`` for an eight-character BIC).

>>> validate_bic("abcddeff")
{'is_valid': True, 'compact': 'ABCDDEFF', 'formatted': 'ABCDDEFF', 'error': None, 'kind': 'bic', 'bank_code': 'ABCD', 'country': 'DE', 'location': 'FF', 'branch': None})doc"},
    {"is_valid_credit_card", R"doc(Whether ``input`` is 12 to 19 digits passing the Luhn test.

>>> is_valid_credit_card("4111-1111-1111-1111")
True)doc"},
    {"validate_credit_card", R"doc(Validate a payment card number and name its brand.

A valid result adds ``brand`` ("unknown" when no rule matches; the
brand never decides validity); ``formatted`` is grouped for the brand.

>>> validate_credit_card("3700 0000 0000 002")
{'is_valid': True, 'compact': '370000000000002', 'formatted': '3700 000000 00002', 'error': None, 'kind': 'credit_card', 'brand': 'amex'})doc"},
    {"is_valid_isbn", R"doc(Whether ``input`` is a valid ISBN-10 or ISBN-13.

>>> is_valid_isbn("0-306-40615-2")
True)doc"},
    {"validate_isbn", R"doc(Validate an ISBN-10 or ISBN-13 and give it in both forms.

A valid result adds ``isbn_type``, ``isbn10`` (``None`` for an ISBN-13
starting 979) and ``isbn13``.

>>> validate_isbn("080442957x")
{'is_valid': True, 'compact': '080442957X', 'formatted': '0-804-42957-X', 'error': None, 'kind': 'isbn', 'isbn_type': 'isbn10', 'isbn10': '080442957X', 'isbn13': '9780804429573'})doc"},
    {"is_valid_issn", R"doc(Whether ``input`` is a valid ISSN (a full stop is not a separator).

>>> is_valid_issn("1234-5679")
True)doc"},
    {"validate_issn", R"doc(Validate an ISSN; a valid result has no detail keys.

>>> validate_issn("0000 006x")
{'is_valid': True, 'compact': '0000006X', 'formatted': '0000-006X', 'error': None, 'kind': 'issn'})doc"},
    {"is_valid_isin", R"doc(Whether ``input`` is a valid ISIN of twelve characters.

>>> is_valid_isin("US0378331005")
True)doc"},
    {"validate_isin", R"doc(Validate an ISIN; its prefix is two letters, not looked up.

A valid result adds ``country``.

>>> validate_isin("xs 0000 0000 17")
{'is_valid': True, 'compact': 'XS0000000017', 'formatted': 'XS0000000017', 'error': None, 'kind': 'isin', 'country': 'XS'})doc"},
    {"is_valid_lei", R"doc(Whether ``input`` is a valid LEI of twenty characters.

>>> is_valid_lei("ABCD00EFGH1234567835")
True)doc"},
    {"validate_lei", R"doc(Validate an LEI: twenty letters or digits passing MOD 97-10.

A valid result adds ``lou_prefix``.

>>> validate_lei("abcd 00ef gh12 3456 7835")
{'is_valid': True, 'compact': 'ABCD00EFGH1234567835', 'formatted': 'ABCD00EFGH1234567835', 'error': None, 'kind': 'lei', 'lou_prefix': 'ABCD'})doc"},
    {"is_valid_ean", R"doc(Whether ``input`` is a valid EAN-8 or EAN-13.

>>> is_valid_ean("96385074")
True)doc"},
    {"validate_ean", R"doc(Validate an EAN-8 or EAN-13 barcode number.

A valid result adds ``ean_type`` and ``country_prefix`` (the first three
digits of an EAN-13, empty for an EAN-8).

>>> validate_ean("400-638-133-393-1")
{'is_valid': True, 'compact': '4006381333931', 'formatted': '4006381333931', 'error': None, 'kind': 'ean', 'ean_type': 'ean13', 'country_prefix': '400'})doc"},
    {"is_valid_vat", R"doc(Whether ``input`` is a valid VAT number of one of the 28 countries.

>>> is_valid_vat("DE 123 456 789")
True)doc"},
    {"validate_vat", R"doc(Validate a European VAT number by its country prefix's rule.

A valid result adds ``country`` (GR for the prefix EL).

>>> validate_vat("el 123456783")
{'is_valid': True, 'compact': 'EL123456783', 'formatted': 'EL123456783', 'error': None, 'kind': 'vat', 'country': 'GR'})doc"},
    {"is_valid_email", R"doc(Whether ``input`` has the syntax of a plain e-mail address.

>>> is_valid_email("a@b.test")
True)doc"},
    {"validate_email", R"doc(Check the syntax of an e-mail address, byte for byte.

A valid result adds ``local_length`` and ``domain_length`` (in bytes);
``formatted`` has the domain in lower case.

>>> validate_email("John.Doe@Mail.Example.TEST")
{'is_valid': True, 'compact': 'John.Doe@Mail.Example.TEST', 'formatted': 'John.Doe@mail.example.test', 'error': None, 'kind': 'email', 'local_length': 8, 'domain_length': 17})doc"},
    {"is_valid_email_address", R"doc(Whether ``input`` is an e-mail address as the world writes it (the
options of ``validate_email_address``).

>>> is_valid_email_address("jörg@bücher.example.org")
True)doc"},
    {"validate_email_address", R"doc(Validate and normalise an international e-mail address.

The local part is a dot-atom, in NFC where it goes beyond ASCII
(``smtputf8=False`` refuses that); the domain is taken by IDNA 2008 after
the UTS #46 mapping. ``quoted_local``, ``domain_literal`` and
``display_name`` allow ``"john doe"@host``, ``user@[192.0.2.1]`` and
``Name <address>``; ``special_use`` allows domains such as ``localhost``
and ``.test``. ``compact`` is the normalised address, ``formatted`` the
address with A-labels (after ``Name <`` where a display name was given).

>>> validate_email_address("Jörg@Bücher.Example.ORG")["ascii_domain"]
'xn--bcher-kva.example.org')doc"},
    {"luhn_validate", R"doc(Whether ``input``, digits with optional spaces and hyphens, passes the
Luhn test (at most 64 digits).

>>> luhn_validate("1234 5674")
True)doc"},
    {"luhn_generate", R"doc(The Luhn check digit (0 to 9) to append to the digits ``input``.

>>> luhn_generate("1234567")
4)doc"},
    {"verhoeff_validate", R"doc(Whether ``input``, digits only, passes the Verhoeff test.

>>> verhoeff_validate("2363")
True)doc"},
    {"damm_validate", R"doc(Whether ``input``, digits only, passes the Damm test.

>>> damm_validate("5724")
True)doc"},
    {"get_country", R"doc(The country record stored under ``alpha2`` (exact bytes), or ``None``.

>>> get_country("DE")["iban_length"]
22)doc"},
    {"get_country_by_alpha3", R"doc(The country record whose alpha-3 code is ``alpha3``, or ``None``.

>>> get_country_by_alpha3("stub")["alpha2"]
'stub')doc"},
    {"get_currency", R"doc(The currency record of the ISO 4217 ``code`` (exact bytes), or ``None``.

>>> get_currency("JPY")
{'code': 'JPY', 'numeric': 392, 'name': 'Yen', 'symbol': '¥', 'decimals': 0, 'countries': ['JP']})doc"},
    {"get_vat_rate", R"doc(The VAT rates, in percent, of ``country`` (exact bytes), or ``None``.

>>> get_vat_rate("FR")
{'country': 'FR', 'standard_rate': 20.0, 'reduced_rates': [5.5, 10.0]})doc"},
    {"is_valid_iban_strict", R"doc(Whether ``input`` is an IBAN that a bank can issue: valid for
``is_valid_iban``, and the registry's BBAN format, check digits 02 to 98
and the country's national check digits hold; the same verdict as
``validate_iban_strict``.

>>> is_valid_iban_strict("GB12 BARC 2020 1530 093A 59")
False)doc"},
    {"validate_iban_strict", R"doc(Validate an IBAN strictly: the tests of ``validate_iban``, then the
BBAN format of the IBAN registry ("invalid_structure"), then check digits
02 to 98 and the national check digits ("invalid_checksum").

A valid result adds ``bank_code`` and ``branch_code`` (``None`` where the
registry defines none) to the details of ``validate_iban``.

>>> validate_iban_strict("es91 2100 0418 4502 0005 1332")
{'is_valid': True, 'compact': 'ES9121000418450200051332', 'formatted': 'ES91 2100 0418 4502 0005 1332', 'error': None, 'kind': 'iban', 'country': 'ES', 'check_digits': '91', 'bban_length': 20, 'bank_code': '2100', 'branch_code': '0418'})doc"},
    {"is_valid_vat_strict", R"doc(Whether ``input`` is a VAT number that passes every published rule of
its country, check digits included; the same verdict as
``validate_vat_strict``.

>>> is_valid_vat_strict("DE 136 695 976")
True)doc"},
    {"validate_vat_strict", R"doc(Validate a European VAT number by every rule of its country: the
compaction, prefixes and result of ``validate_vat``, with each national
check digit tested (``invalid_checksum`` where one fails) and XI for
Northern Ireland.

>>> validate_vat_strict("DE 123 456 789")["error"]
'invalid_checksum')doc"},
    {"iban_check_digits", R"doc(The two check digits of the IBAN ``input``, whose third and fourth
characters may be anything, or ``None`` where the country or the BBAN
is not one of the IBAN registry.

>>> iban_check_digits("DE?? 3704 0044 0532 0130 00")
'89')doc"},
    {"make_iban", R"doc(The compact IBAN of ``country`` and ``bban``, or ``None`` where the
BBAN cannot be one of that country.

>>> make_iban("GB", "WEST 1234 5698 7654 32")
'GB82WEST12345698765432')doc"},
    {"isbn_check_digit", R"doc(The check character of an ISBN-10 (9 digits) or ISBN-13 (12 digits
under 978 or 979), or ``None``.

>>> isbn_check_digit("0-8044-2957")
'X')doc"},
    {"issn_check_digit", R"doc(The check character of an ISSN from its first 7 digits, or ``None``.

>>> issn_check_digit("1234-567")
'9')doc"},
    {"ean_check_digit", R"doc(The check digit of an EAN-8 (7 digits) or EAN-13 (12 digits), or ``None``.

>>> ean_check_digit("400638133393")
'1')doc"},
    {"isin_check_digit", R"doc(The check digit of an ISIN from its first 11 characters, or ``None``.

>>> isin_check_digit("US037833100")
'5')doc"},
    {"lei_check_digits", R"doc(The two check digits of a LEI from its first 18 characters, or ``None``.

>>> lei_check_digits("ABCD00EFGH12345678")
'35')doc"},
    {"verhoeff_generate", R"doc(The Verhoeff check digit to append to the digits ``input``, or
``None`` for any other character.

>>> verhoeff_generate("236")
3)doc"},
    {"damm_generate", R"doc(The Damm check digit to append to the digits ``input``, or ``None``
for any other character.

>>> damm_generate("572")
4)doc"},
    {"isbn_to_isbn13", R"doc(The compact ISBN-13 of a valid ISBN, or ``None``.

>>> isbn_to_isbn13("0-306-40615-2")
'9780306406157')doc"},
    {"isbn_to_isbn10", R"doc(The compact ISBN-10 of a valid ISBN-10 or 978 ISBN-13, or ``None``.

>>> isbn_to_isbn10("978-0-306-40615-7")
'0306406152')doc"},
    {"is_valid", R"doc(Whether ``input`` is a valid identifier of ``kind``, any kind by its name
(``kinds()`` lists them): the verdict of ``is_valid_<kind>``, or of the
kind's strict form with ``strict=True`` (its lenient one where it has none).
An unknown kind raises ``ValueError`` naming the closest names.

>>> is_valid("iban", "DE89 3704 0044 0532 0130 00")
True)doc"},
    {"validate", R"doc(Validate ``input`` as an identifier of ``kind``, any kind by its name:
the dictionary ``validate_<kind>`` answers, or the kind's strict form's with
``strict=True`` (its lenient one where it has none).

>>> validate("isin", "US0378331005")["country"]
'US')doc"},
    {"complete", R"doc(The check part of ``input`` of ``kind`` as the kind's check-digit
function answers it (``iban_check_digits``, ``isbn_check_digit``...), or
``None`` where the text cannot be completed; ``ValueError`` for a kind
without a check part (``kinds()`` says which have one).

>>> complete("ean", "400638133393")
'1')doc"},
    {"kinds", R"doc(One record per kind, in the order of the table of kinds: ``name``,
``title``, ``country`` (the ISO 3166 code of a national kind, ``None`` for
a global one), ``strict`` and ``completion`` (whether the kind has a strict
form and a check part to compute) and ``example``, a text that validates.

>>> kinds()[0]["name"], kinds()[0]["completion"]
('iban', True))doc"},
    {"is_valid_many", R"doc(The verdict of ``is_valid_<kind>`` on every item of ``values``, in order.

``values`` is an Arrow column of strings (any object with
``__arrow_c_array__`` or ``__arrow_c_stream__``: utf8, large_utf8 or
string_view, also the one column of a table), answered by an
``ArrowColumn`` of booleans, null where the item is null; or an iterable
of ``str``, answered by a list of ``bool``. ``strict=True`` uses the
kind's strict form, and the lenient one for a kind that has none.
``threads``: the worker threads (default: the available cores, at most
8; 1 for none); the answers are the same whatever the count.

>>> is_valid_many("iban", ["DE89 3704 0044 0532 0130 00", "DE89"])
[True, False])doc"},
    {"validate_many", R"doc(The result of ``validate_<kind>`` on every item of ``values``, in order.

For an Arrow column, an ``ArrowColumn`` struct array with the fields
``is_valid``, ``compact``, ``formatted``, ``error`` and ``kind``, then
the kind's details as nullable columns (null where the result has no
such detail); the row is null where the item is null. For an iterable of
``str``, a list of the dictionaries ``validate_<kind>`` answers.

>>> validate_many("isbn", ["0306406152"])[0]["isbn13"]
'9780306406157')doc"},
    {"is_valid_gtin", R"doc(Whether ``input`` is a valid GTIN-8, GTIN-12, GTIN-13 or GTIN-14.

>>> is_valid_gtin("0 12345 67890 5")
True)doc"},
    {"validate_gtin", R"doc(Validate a GTIN of 8, 12, 13 or 14 digits by its GS1 check digit.

A valid result adds ``gtin_type``, ``gtin14`` (the number padded to
fourteen digits), ``gs1_prefix``, ``issuer`` and ``issuer_country`` (the
GS1 member organisation's country, ``None`` for the other issuers).

>>> validate_gtin("400-638-133-393-1")
{'is_valid': True, 'compact': '4006381333931', 'formatted': '4006381333931', 'error': None, 'kind': 'gtin', 'gtin_type': 'gtin13', 'gtin14': '04006381333931', 'gs1_prefix': '400', 'issuer': 'member_organisation', 'issuer_country': 'DE'})doc"},
    {"is_valid_sscc", R"doc(Whether ``input`` is a valid SSCC of eighteen digits.

>>> is_valid_sscc("1 0614141 123456789 7")
True)doc"},
    {"validate_sscc", R"doc(Validate an SSCC by its GS1 check digit.

A valid result adds ``extension_digit``, ``gs1_prefix`` (the three digits
after it), ``issuer`` and ``issuer_country`` (the GS1 member
organisation's country, ``None`` for the other issuers).

>>> validate_sscc("106141411234567897")
{'is_valid': True, 'compact': '106141411234567897', 'formatted': '106141411234567897', 'error': None, 'kind': 'sscc', 'extension_digit': '1', 'gs1_prefix': '061', 'issuer': 'member_organisation', 'issuer_country': 'US'})doc"},
    {"is_valid_ismn", R"doc(Whether ``input`` is a valid ISMN, 979-0 and nine digits or M and nine.

>>> is_valid_ismn("M-2306-7118-7")
True)doc"},
    {"validate_ismn", R"doc(Validate an ISMN in either form and give its thirteen-digit form.

A valid result adds ``ismn_type`` and ``ismn13``; ``formatted`` is
hyphenated by the publisher ranges.

>>> validate_ismn("m230671187")
{'is_valid': True, 'compact': 'M230671187', 'formatted': 'M-2306-7118-7', 'error': None, 'kind': 'ismn', 'ismn_type': 'ismn10', 'ismn13': '9790230671187'})doc"},
    {"is_valid_isni", R"doc(Whether ``input`` is a valid ISNI of sixteen characters.

>>> is_valid_isni("0000 0001 2103 2683")
True)doc"},
    {"validate_isni", R"doc(Validate an ISNI: fifteen digits and an ISO 7064 MOD 11-2 check
character (a digit or X); a valid result has no detail keys.

>>> validate_isni("000000012281955x")
{'is_valid': True, 'compact': '000000012281955X', 'formatted': '0000 0001 2281 955X', 'error': None, 'kind': 'isni'})doc"},
    {"is_valid_orcid", R"doc(Whether ``input`` is a valid ORCID iD of sixteen characters.

>>> is_valid_orcid("0000-0002-1825-0097")
True)doc"},
    {"validate_orcid", R"doc(Validate an ORCID iD by its ISNI shape and ISO 7064 MOD 11-2 check
character; a valid result has no detail keys.

>>> validate_orcid("0000 0002 1694 233x")
{'is_valid': True, 'compact': '000000021694233X', 'formatted': '0000-0002-1694-233X', 'error': None, 'kind': 'orcid'})doc"},
    {"is_valid_orcid_strict", R"doc(Whether ``input`` is an ORCID iD that ORCID can have issued: valid
for ``is_valid_orcid`` and within a block ISNI reserved for ORCID.

>>> is_valid_orcid_strict("0000-0001-2103-2680")
False)doc"},
    {"validate_orcid_strict", R"doc(Validate an ORCID iD strictly: the tests of ``validate_orcid``, then
the blocks ISNI reserved for ORCID, 0000-0001-5000-0007 to
0000-0003-5000-0001 and 0009-0000-0000-0000 to 0009-0010-0000-0000
("invalid_prefix" outside them).

>>> validate_orcid_strict("0000 0001 2281 955X")["error"]
'invalid_prefix')doc"},
    {"is_valid_cusip", R"doc(Whether ``input`` is a valid CUSIP of nine characters.

>>> is_valid_cusip("037833100")
True)doc"},
    {"validate_cusip", R"doc(Validate a CUSIP: eight digits, capitals or ``*@#``, then a check digit.

A valid result adds ``issuer`` (six characters) and ``issue`` (two).

>>> validate_cusip("38259p 508")
{'is_valid': True, 'compact': '38259P508', 'formatted': '38259P508', 'error': None, 'kind': 'cusip', 'issuer': '38259P', 'issue': '50'})doc"},
    {"is_valid_sedol", R"doc(Whether ``input`` is a valid SEDOL of seven characters.

>>> is_valid_sedol("B15KXQ8")
True)doc"},
    {"validate_sedol", R"doc(Validate a SEDOL: seven digits, or a consonant then digits and
consonants, the last a check digit; vowels never appear.

A valid result adds ``sedol_type`` ("numeric" or "alphanumeric").

>>> validate_sedol("b15 kxq8")
{'is_valid': True, 'compact': 'B15KXQ8', 'formatted': 'B15KXQ8', 'error': None, 'kind': 'sedol', 'sedol_type': 'alphanumeric'})doc"},
    {"is_valid_figi", R"doc(Whether ``input`` is a valid FIGI of twelve characters.

>>> is_valid_figi("BBG000BLNQ16")
True)doc"},
    {"validate_figi", R"doc(Validate a FIGI: two consonants (not BS, BM, GG, GB, GH, KY or VG), G,
eight digits or consonants and a check digit.

A valid result adds ``prefix``, the first two letters.

>>> validate_figi("bbg000blnq16")
{'is_valid': True, 'compact': 'BBG000BLNQ16', 'formatted': 'BBG000BLNQ16', 'error': None, 'kind': 'figi', 'prefix': 'BB'})doc"},
    {"is_valid_imei", R"doc(Whether ``input`` is a valid IMEI (14 or 15 digits) or IMEISV (16).

>>> is_valid_imei("49-015420-323751-8")
True)doc"},
    {"validate_imei", R"doc(Validate an IMEI: 15 digits with the Luhn check digit, 14 without it,
or 16 for an IMEISV (no check digit).

A valid result adds ``imei_type``, ``tac``, ``serial`` and
``software_version`` (``None`` but for an IMEISV).

>>> validate_imei("490154203237518")
{'is_valid': True, 'compact': '490154203237518', 'formatted': '49-015420-323751-8', 'error': None, 'kind': 'imei', 'imei_type': 'imei', 'tac': '49015420', 'serial': '323751', 'software_version': None})doc"},
    {"is_valid_vin", R"doc(Whether ``input`` is a VIN of seventeen digits or capitals (no I, O, Q).

>>> is_valid_vin("WP0ZZZ99ZTS392124")
True)doc"},
    {"validate_vin", R"doc(Validate a VIN: seventeen digits or capitals other than I, O and Q; the
check character of the ninth place is tested by ``validate_vin_strict``.

A valid result adds ``wmi`` (the first three characters) and
``model_year`` (the tenth character, as it stands).

>>> validate_vin("1m8gdm9axkp042788")
{'is_valid': True, 'compact': '1M8GDM9AXKP042788', 'formatted': '1M8GDM9AXKP042788', 'error': None, 'kind': 'vin', 'wmi': '1M8', 'model_year': 'K'})doc"},
    {"is_valid_vin_strict", R"doc(Whether ``input`` is a VIN whose ninth character is its check character,
as North America requires; the same verdict as ``validate_vin_strict``.

>>> is_valid_vin_strict("WP0ZZZ99ZTS392124")
False)doc"},
    {"validate_vin_strict", R"doc(Validate a VIN strictly: the tests of ``validate_vin``, then the check
character of the ninth place (a digit or X, "invalid_checksum").

>>> validate_vin_strict("1HGCM82633A004352")["wmi"]
'1HG')doc"},
};

// The docstring of the function of this name; a public function without one
// stops the build here, a private one (a leading underscore) has none. Only
// ever called for a constexpr variable, so the throw is a compile error
// (constexpr, not consteval: Clang 14 refuses consteval calls in the
// lambdas that build the docs).
constexpr std::string_view doc_of(std::string_view name) {
  for (const FunctionDoc& doc : DOCS)
    if (doc.name == name) return doc.text;
  if (name.starts_with("_")) return {};
  throw "a module function without its docstring: add it to python/docs.h";
}

}  // namespace norvalt::python::docs
