// The module _norvalt: its function table and its initialisation.

#include <exception>
#include <iterator>

#include "python/binding.h"
#include "python/keys.h"
#include "python/lookups.h"
#include "python/py.h"
#include "algorithms/damm.h"
#include "algorithms/luhn.h"
#include "algorithms/verhoeff.h"
#include "validators/bic.h"
#include "validators/credit_card.h"
#include "validators/ean.h"
#include "validators/email.h"
#include "validators/iban.h"
#include "validators/isbn.h"
#include "validators/isin.h"
#include "validators/issn.h"
#include "validators/lei.h"
#include "validators/vat/vat.h"

namespace norvalt::python {
namespace {

namespace bic = validators::bic;
namespace credit_card = validators::credit_card;
namespace damm = algorithms::damm;
namespace ean = validators::ean;
namespace email = validators::email;
namespace iban = validators::iban;
namespace isbn = validators::isbn;
namespace isin = validators::isin;
namespace issn = validators::issn;
namespace lei = validators::lei;
namespace luhn = algorithms::luhn;
namespace vat = validators::vat;
namespace verhoeff = algorithms::verhoeff;

// Registration order is the order of __all__.
PyMethodDef FUNCTIONS[] = {
    Function<"is_valid_iban", "input", boolean<iban::is_valid>>::def(),
    Function<"validate_iban", "input", result_dict<iban::validate, "iban">>::def(),
    Function<"is_valid_bic", "input", boolean<bic::is_valid>>::def(),
    Function<"validate_bic", "input", result_dict<bic::validate, "bic">>::def(),
    Function<"is_valid_credit_card", "input", boolean<credit_card::is_valid>>::def(),
    Function<"validate_credit_card", "input", result_dict<credit_card::validate, "credit_card">>::def(),
    Function<"is_valid_isbn", "input", boolean<isbn::is_valid>>::def(),
    Function<"validate_isbn", "input", result_dict<isbn::validate, "isbn">>::def(),
    Function<"is_valid_issn", "input", boolean<issn::is_valid>>::def(),
    Function<"validate_issn", "input", result_dict<issn::validate, "issn">>::def(),
    Function<"is_valid_isin", "input", boolean<isin::is_valid>>::def(),
    Function<"validate_isin", "input", result_dict<isin::validate, "isin">>::def(),
    Function<"is_valid_lei", "input", boolean<lei::is_valid>>::def(),
    Function<"validate_lei", "input", result_dict<lei::validate, "lei">>::def(),
    Function<"is_valid_ean", "input", boolean<ean::is_valid>>::def(),
    Function<"validate_ean", "input", result_dict<ean::validate, "ean">>::def(),
    Function<"is_valid_vat", "input", boolean<vat::is_valid>>::def(),
    Function<"validate_vat", "input", result_dict<vat::validate, "vat">>::def(),
    Function<"is_valid_email", "input", boolean<email::is_valid>>::def(),
    Function<"validate_email", "input", result_dict<email::validate, "email">>::def(),
    Function<"luhn_validate", "input", boolean<luhn::validate_str>>::def(),
    Function<"luhn_generate", "input", small_int<luhn::check_digit>>::def(),
    Function<"verhoeff_validate", "input", boolean<verhoeff::validate_str>>::def(),
    Function<"damm_validate", "input", boolean<damm::validate_str>>::def(),
    Function<"get_country", "alpha2", get_country>::def(),
    Function<"get_country_by_alpha3", "alpha3", get_country_by_alpha3>::def(),
    Function<"get_currency", "code", get_currency>::def(),
    Function<"get_vat_rate", "country", get_vat_rate>::def(),
};

PyModuleDef MODULE = {
    PyModuleDef_HEAD_INIT,
    "_norvalt",
    "",       // no module documentation
    0,        // no per-module state
    nullptr,  // functions are added one by one after creation
    nullptr, nullptr, nullptr, nullptr,
};

// Set once the module exists; the stable ABI of 3.8 cannot tell
// interpreters apart, so every later initialisation is refused.
bool module_created = false;

// Adds name to the module's __all__, creating the list on first use.
bool append_to_all(PyObject* module, PyObject* name) {
  OwnedRef all(PyObject_GetAttrString(module, "__all__"));
  if (!all) {
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return false;
    PyErr_Clear();
    OwnedRef created(PyList_New(0));
    if (!created || PyObject_SetAttrString(module, "__all__", created.get()) != 0) return false;
    return PyList_Append(created.get(), name) == 0;
  }
  if (!PyList_Check(all.get())) {
    PyErr_SetString(PyExc_TypeError, "_norvalt.__all__ must be a list");
    return false;
  }
  return PyList_Append(all.get(), name) == 0;
}

bool add_function(PyObject* module, PyObject* module_name, PyMethodDef* def) {
  OwnedRef function(PyCFunction_NewEx(def, module, module_name));
  if (!function) return false;
  OwnedRef name(PyObject_GetAttrString(function.get(), "__name__"));
  if (!name) return false;
  if (!PyUnicode_Check(name.get())) {
    PyErr_SetString(PyExc_TypeError, "function __name__ must be a str");
    return false;
  }
  return append_to_all(module, name.get()) &&
         PyObject_SetAttr(module, name.get(), function.get()) == 0;
}

PyObject* create_module() {
  if (module_created) {
    PyErr_SetString(PyExc_ImportError,
                    "norvalt._norvalt may be initialised only once per interpreter process");
    return nullptr;
  }
  if (!intern_keys()) return nullptr;
  OwnedRef module(PyModule_Create(&MODULE));
  if (!module) return nullptr;
  OwnedRef module_name(PyModule_GetNameObject(module.get()));
  if (!module_name) return nullptr;
  for (PyMethodDef& def : FUNCTIONS) {
    if (!add_function(module.get(), module_name.get(), &def)) return nullptr;
  }
  module_created = true;
  return module.release();
}

}  // namespace
}  // namespace norvalt::python

PyMODINIT_FUNC PyInit__norvalt() {
  try {
    return norvalt::python::create_module();
  } catch (...) {
    PyErr_SetString(PyExc_ImportError, "norvalt._norvalt: internal error during initialisation");
    return nullptr;
  }
}
