#include "python/result_dict.h"

#include <cstddef>
#include <optional>
#include <type_traits>
#include <variant>

namespace norvalt::python {
namespace {

namespace details = types::details;

// Builds one dictionary, key by key; the first failure is kept and every
// later insertion is skipped, so the caller checks once at the end.
class DictBuilder {
 public:
  DictBuilder() : dict_(PyDict_New()) {}
  DictBuilder(const DictBuilder&) = delete;
  DictBuilder& operator=(const DictBuilder&) = delete;
  ~DictBuilder() { Py_XDECREF(dict_); }

  // Takes ownership of value (nullptr when its creation failed).
  void set(const char* key, PyObject* value) {
    if (dict_ == nullptr || value == nullptr) {
      Py_XDECREF(value);
      fail();
      return;
    }
    const int rc = PyDict_SetItemString(dict_, key, value);
    Py_DECREF(value);
    if (rc != 0) fail();
  }
  void set_str(const char* key, std::string_view text) {
    if (dict_ != nullptr) set(key, to_pystr(text));
  }
  void set_int(const char* key, long value) {
    if (dict_ != nullptr) set(key, PyLong_FromLong(value));
  }
  void set_bool(const char* key, bool value) {
    if (dict_ != nullptr) set(key, PyBool_FromLong(value));
  }
  void set_none(const char* key) {
    if (dict_ == nullptr) return;
    Py_INCREF(Py_None);
    set(key, Py_None);
  }
  template <std::size_t N>
  void set_code(const char* key, const types::Code<N>& code) {
    // A code field that is not UTF-8 shows as the empty text, never an error.
    if (dict_ == nullptr) return;
    PyObject* value = to_pystr(code.as_str());
    if (value == nullptr && PyErr_ExceptionMatches(PyExc_UnicodeDecodeError)) {
      PyErr_Clear();
      value = to_pystr({});
    }
    set(key, value);
  }
  template <std::size_t N>
  void set_optional_code(const char* key, const std::optional<types::Code<N>>& code) {
    if (code) set_code(key, *code);
    else set_none(key);
  }
  void set_optional_str(const char* key, const std::optional<types::InlineString>& text) {
    if (text) set_str(key, text->as_str());
    else set_none(key);
  }

  // The finished dictionary (new reference), or nullptr with the exception set.
  PyObject* release() {
    PyObject* dict = dict_;
    dict_ = nullptr;
    return dict;
  }

 private:
  void fail() { Py_CLEAR(dict_); }
  PyObject* dict_;
};

void add_details(DictBuilder&, const details::NoDetails&) {}
void add_details(DictBuilder& d, const details::Iban& x) {
  d.set_code("country", x.country);
  d.set_code("check_digits", x.check_digits);
  d.set_int("bban_length", x.bban_length);
}
void add_details(DictBuilder& d, const details::Bic& x) {
  d.set_code("bank_code", x.bank_code);
  d.set_code("country", x.country);
  d.set_code("location", x.location);
  d.set_optional_code("branch", x.branch);
}
void add_details(DictBuilder& d, const details::CreditCard& x) {
  d.set_str("brand", types::name(x.brand));
}
void add_details(DictBuilder& d, const details::Isbn& x) {
  d.set_str("isbn_type", types::name(x.isbn_type));
  d.set_optional_str("isbn10", x.isbn10);
  d.set_optional_str("isbn13", x.isbn13);
}
void add_details(DictBuilder&, const details::Issn&) {}
void add_details(DictBuilder& d, const details::Isin& x) { d.set_code("country", x.country); }
void add_details(DictBuilder& d, const details::Lei& x) { d.set_code("lou_prefix", x.lou_prefix); }
void add_details(DictBuilder& d, const details::Ean& x) {
  d.set_str("ean_type", types::name(x.ean_type));
  d.set_str("country_prefix", x.country_prefix.as_str());
}
void add_details(DictBuilder& d, const details::Vat& x) { d.set_code("country", x.country); }
void add_details(DictBuilder& d, const details::Email& x) {
  d.set_int("local_length", x.local_length);
  d.set_int("domain_length", x.domain_length);
}

}  // namespace

PyObject* result_to_pydict(const types::ValidationResult& result, std::string_view kind) {
  DictBuilder d;
  d.set_bool("is_valid", result.is_valid);
  d.set_str("compact", result.compact.as_str());
  d.set_str("formatted", result.formatted.as_str());
  if (result.error) d.set_str("error", types::name(*result.error));
  else d.set_none("error");
  d.set_str("kind", kind);
  std::visit([&](const auto& details) { add_details(d, details); }, result.details);
  return d.release();
}

}  // namespace norvalt::python
