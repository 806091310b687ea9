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

PyObject* kinds_function(PyObject*, PyObject*) {
  return guarded("kinds", [] { return kinds_records(nullptr); });
}

// Any kind by its name: after the strict pairs and the pairs of the kinds
// beyond the contract (FUNCTIONS below).
const std::array BY_NAME = {
    with_doc(KeywordFunction<"is_valid", is_valid_by_name, 2, 2, "kind", "input", "strict">::def(),
             SIGNED_DOC<"is_valid(kind, input, *, strict=False)\n--\n\n", "is_valid">.data()),
    with_doc(KeywordFunction<"validate", validate_by_name, 2, 2, "kind", "input", "strict">::def(),
             SIGNED_DOC<"validate(kind, input, *, strict=False)\n--\n\n", "validate">.data()),
    ObjectFunction<"complete", complete_by_name, 2, "kind", "input">::def(),
    PyMethodDef{"kinds", kinds_function, METH_NOARGS, SIGNED_DOC<"kinds()\n--\n\n", "kinds">.data()},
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
// beyond the ten of norvalt._norvalt, then BY_NAME and OTHERS.
auto FUNCTIONS = join(
    join(join(join(KindPairs<"_strict">::defs(), KindPairs<"", validators::kinds::CONTRACT_KINDS>::defs()), BY_NAME),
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
