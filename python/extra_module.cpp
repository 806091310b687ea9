// The module norvalt._extra: what goes beyond norvalt._norvalt, on the same
// core and the same binder. The package norvalt exports both.

#include <array>

#include "python/binding.h"
#include "python/bulk.h"
#include "python/by_name.h"
#include "python/json_lines.h"
#include "python/kind_table.h"
#include "python/module_init.h"
#include "python/py.h"
#include "algorithms/damm.h"
#include "algorithms/verhoeff.h"
#include "validators/gs1/ean_completion.h"
#include "validators/internet/email_address.h"
#include "validators/banking/iban_completion.h"
#include "validators/publishing/isbn_completion.h"
#include "validators/securities/isin_completion.h"
#include "validators/publishing/issn_completion.h"
#include "validators/securities/lei_completion.h"

namespace norvalt::python {
namespace {

// A function's definition with its doc text replaced.
PyMethodDef with_doc(PyMethodDef def, const char* doc) noexcept {
  def.ml_doc = doc;
  return def;
}

PyObject* kinds_function() { return kinds_records(nullptr); }

namespace email_address = validators::email_address;

// The keyword-only options of the e-mail address pair, after its input;
// every one a bool, smtputf8 True and the others False unless given.
bool parse_email_options(PyObject* const* arguments, email_address::Options& options) {
  if (!parse_flag("quoted_local", arguments[2], options.quoted_local) ||
      !parse_flag("domain_literal", arguments[3], options.domain_literal) ||
      !parse_flag("display_name", arguments[4], options.display_name) ||
      !parse_flag("special_use", arguments[5], options.special_use))
    return false;
  if (arguments[1] == nullptr) return true;
  return parse_flag("smtputf8", arguments[1], options.smtputf8);
}

PyObject* is_valid_email_address(PyObject* const* arguments) {
  email_address::Options options;
  if (!parse_email_options(arguments, options)) return nullptr;
  const Utf8Text text("input", arguments[0]);
  if (!text) return nullptr;
  return new_bool(email_address::is_valid(text.view(), options));
}

PyObject* validate_email_address(PyObject* const* arguments) {
  email_address::Options options;
  if (!parse_email_options(arguments, options)) return nullptr;
  const Utf8Text text("input", arguments[0]);
  if (!text) return nullptr;
  return result_to_pydict(email_address::validate(text.view(), options), ResultKind("email_address"));
}

// The pair of the e-mail address kind, whose table line leaves it out
// (Kind::own_pair) for these, which take its options.
const std::array OWN_PAIRS = {
    with_doc(KeywordFunction<"is_valid_email_address", is_valid_email_address, 1, 1, "input", "smtputf8",
                             "quoted_local", "domain_literal", "display_name", "special_use">::def(),
             SIGNED_DOC<"is_valid_email_address"
                        "(input, *, smtputf8=True, quoted_local=False, domain_literal=False, display_name=False, special_use=False)\n--\n\n",
                        "is_valid_email_address">.data()),
    with_doc(KeywordFunction<"validate_email_address", validate_email_address, 1, 1, "input", "smtputf8",
                             "quoted_local", "domain_literal", "display_name", "special_use">::def(),
             SIGNED_DOC<"validate_email_address"
                        "(input, *, smtputf8=True, quoted_local=False, domain_literal=False, display_name=False, special_use=False)\n--\n\n",
                        "validate_email_address">.data()),
};

// Any kind by its name: after the strict pairs and the pairs of the kinds
// beyond the contract (FUNCTIONS below).
const std::array BY_NAME = {
    with_doc(KeywordFunction<"is_valid", is_valid_by_name, 2, 2, "kind", "input", "strict">::def(),
             SIGNED_DOC<"is_valid(kind, input, *, strict=False)\n--\n\n", "is_valid">.data()),
    with_doc(KeywordFunction<"validate", validate_by_name, 2, 2, "kind", "input", "strict">::def(),
             SIGNED_DOC<"validate(kind, input, *, strict=False)\n--\n\n", "validate">.data()),
    ObjectFunction<"complete", complete_by_name, 2, "kind", "input">::def(),
    NoArgumentFunction<"kinds", kinds_function>::def(),
};

// Then check digits computed, None
// where the input cannot be completed; then the bulk functions, whose docs
// give the signature with its defaults.
const std::array OTHERS = {
    Function<"iban_check_digits", "input", optional_text<completion::iban::check_digits>>::def(),
    Function2<"make_iban", "country", "bban", optional_text2<completion::iban::make>>::def(),
    Function<"isbn_check_digit", "input", optional_text<completion::isbn::check_digit>>::def(),
    Function<"issn_check_digit", "input", optional_text<completion::issn::check_digit>>::def(),
    Function<"ean_check_digit", "input", optional_text<completion::ean::check_digit>>::def(),
    Function<"isin_check_digit", "input", optional_text<completion::isin::check_digit>>::def(),
    Function<"lei_check_digits", "input", optional_text<completion::lei::check_digits>>::def(),
    Function<"verhoeff_generate", "input", optional_small_int<algorithms::verhoeff::check_digit>>::def(),
    Function<"damm_generate", "input", optional_small_int<algorithms::damm::check_digit>>::def(),
    Function<"isbn_to_isbn13", "input", optional_text<completion::isbn::to_isbn13>>::def(),
    Function<"isbn_to_isbn10", "input", optional_text<completion::isbn::to_isbn10>>::def(),
    with_doc(ObjectFunction<"is_valid_many", bulk::is_valid_many, 2, "kind", "values", "strict", "threads">::def(),
             SIGNED_DOC<bulk::IS_VALID_MANY_DOC, "is_valid_many">.data()),
    with_doc(ObjectFunction<"validate_many", bulk::validate_many, 2, "kind", "values", "strict", "threads">::def(),
             SIGNED_DOC<bulk::VALIDATE_MANY_DOC, "validate_many">.data()),
};

// Private helpers of the package (a leading underscore: not in __all__).
const std::array PRIVATE = {
    // the command line's stdin path (norvalt/_cli.py)
    ObjectFunction<"_json_lines", json_lines, 4, "kind", "data", "quiet", "at_end", "write", "strict",
                   "first_line">::def(),
    // the kinds' fields and codes, which the stubs are generated from (tools/generate_stubs.py)
    kind_table_def(),
};

// Registration order is the order of __all__: the strict pair of every kind
// that has one, in the order of the registry, then the pair of every kind
// beyond the ten of norvalt._norvalt, then OWN_PAIRS, BY_NAME and OTHERS.
auto FUNCTIONS =
    join(join(join(join(join(KindPairs<"_strict">::defs(), KindPairs<"", validators::kinds::CONTRACT_KINDS>::defs()),
                        OWN_PAIRS),
                   BY_NAME),
              OTHERS),
         PRIVATE);

PyModuleDef MODULE = module_definition("_extra");

PyObject* created = nullptr;  // a weak reference to the module made

}  // namespace
}  // namespace norvalt::python

PyMODINIT_FUNC PyInit__extra() {
  using namespace norvalt::python;
  PyObject* module = create_module({&MODULE, FUNCTIONS.data(), FUNCTIONS.size(), &created,
                                    "norvalt._extra may be initialised only once per interpreter process"});
  if (module != nullptr && !bulk::add_to_module(module)) Py_CLEAR(module);
  return module;
}
