// The module norvalt._norvalt: the pair of functions of every kind, the
// check digits and the look-ups. Its functions, their order and their
// answers are a contract; what goes beyond them lives in norvalt._extra.

#include <array>

#include "algorithms/damm.h"
#include "algorithms/luhn.h"
#include "algorithms/verhoeff.h"
#include "python/binding.h"
#include "python/lookups.h"
#include "python/module_init.h"
#include "python/py.h"

namespace norvalt::python {
namespace {

namespace damm = algorithms::damm;
namespace luhn = algorithms::luhn;
namespace verhoeff = algorithms::verhoeff;

// Registration order is the order of __all__: the pairs of the first ten
// kinds of the registry, in its order, then these.
const std::array OTHERS = {
    Function<"luhn_validate", "input", boolean<luhn::validate_str>>::def(),
    Function<"luhn_generate", "input", small_int<luhn::check_digit>>::def(),
    Function<"verhoeff_validate", "input", boolean<verhoeff::validate_str>>::def(),
    Function<"damm_validate", "input", boolean<damm::validate_str>>::def(),
    Function<"get_country", "alpha2", get_country>::def(),
    Function<"get_country_by_alpha3", "alpha3", get_country_by_alpha3>::def(),
    Function<"get_currency", "code", get_currency>::def(),
    Function<"get_vat_rate", "country", get_vat_rate>::def(),
};

auto FUNCTIONS = join(KindPairs<"", 0, validators::kinds::CONTRACT_KINDS>::defs(), OTHERS);
static_assert(FUNCTIONS.size() == 28, "the module's functions are a contract");

PyModuleDef MODULE = module_definition("_norvalt");

PyObject* created = nullptr;  // a weak reference to the module made

}  // namespace
}  // namespace norvalt::python

PyMODINIT_FUNC PyInit__norvalt() {
  using namespace norvalt::python;
  return create_module({&MODULE, FUNCTIONS.data(), FUNCTIONS.size(), &created,
                        "norvalt._norvalt may be initialised only once per interpreter process"});
}
