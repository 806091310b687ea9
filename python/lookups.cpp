#include "python/lookups.h"

#include "data/currencies.h"
#include "data/vat_rates.h"
#include "python/dict_builder.h"

namespace norvalt::python {
namespace {

PyObject* none() {
  Py_INCREF(Py_None);
  return Py_None;
}

PyObject* country_or_none(const data::countries::Country* country) {
  return country == nullptr ? none() : country_to_pydict(*country);
}

}  // namespace

PyObject* country_to_pydict(const data::countries::Country& country) {
  DictBuilder d;
  d.set_str("alpha2", country.alpha2);
  d.set_str("alpha3", country.alpha3);
  d.set_int("numeric", country.numeric);
  d.set_str("name", country.name);
  d.set_optional_str("official_name", country.official_name);
  d.set_optional_str("common_name", country.common_name);
  d.set_str("flag", country.flag);
  d.set_str("currency", country.currency);
  d.set_str("calling_code", country.calling_code);
  d.set_str("tld", country.tld);
  d.set_bool("eu_member", country.eu_member);
  d.set_optional_int("iban_length", country.iban_length);
  return d.release();
}

PyObject* get_country(std::string_view alpha2) {
  return country_or_none(data::countries::get(alpha2));
}

PyObject* get_country_by_alpha3(std::string_view alpha3) {
  return country_or_none(data::countries::get_by_alpha3(alpha3));
}

PyObject* get_currency(std::string_view code) {
  const data::currencies::Currency* currency = data::currencies::get(code);
  if (currency == nullptr) return none();
  DictBuilder d;
  d.set_str("code", currency->code);
  d.set_int("numeric", currency->numeric);
  d.set_str("name", currency->name);
  d.set_str("symbol", currency->symbol);
  d.set_int("decimals", currency->decimals);
  d.set_list("countries", currency->countries, to_pystr);
  return d.release();
}

PyObject* get_vat_rate(std::string_view country) {
  const data::vat_rates::VatRate* rate = data::vat_rates::get(country);
  if (rate == nullptr) return none();
  DictBuilder d;
  d.set_str("country", rate->country);
  d.set_float("standard_rate", rate->standard_rate);
  d.set_list("reduced_rates", rate->reduced_rates,
             [](float r) { return PyFloat_FromDouble(static_cast<double>(r)); });
  return d.release();
}

}  // namespace norvalt::python
