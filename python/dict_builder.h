#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "python/keys.h"
#include "python/py.h"
#include "types/details.h"
#include "types/inline_string.h"

namespace norvalt::python {

// Builds one dictionary, key by key; the first failure is kept and every
// later insertion is skipped, so the caller checks once at the end.
class DictBuilder {
 public:
  DictBuilder() : dict_(PyDict_New()) {}
  // Starts from a copy of a template dict made once at module creation:
  // the copy takes the template's keys and hash table in one block, and
  // setting a key it holds replaces the value in place, so the keys keep
  // the template's order and the table is never grown.
  explicit DictBuilder(PyObject* template_dict) : dict_(PyDict_Copy(template_dict)) {}
  DictBuilder(const DictBuilder&) = delete;
  DictBuilder& operator=(const DictBuilder&) = delete;
  ~DictBuilder() { Py_XDECREF(dict_); }

  // Takes ownership of value (nullptr when its creation failed). The key is
  // one of the interned keys, whose hash is known: nothing is allocated for it.
  void set(Key key, PyObject* value) {
    if (dict_ == nullptr || value == nullptr) {
      Py_XDECREF(value);
      fail();
      return;
    }
    const int rc = PyDict_SetItem(dict_, key.object(), value);
    Py_DECREF(value);
    if (rc != 0) fail();
  }
  // Whether every insertion so far has succeeded (the dictionary holds them).
  bool ok() const noexcept { return dict_ != nullptr; }
  void set_str(Key key, std::string_view text) {
    if (dict_ != nullptr) set(key, to_pystr(text));
  }
  // A text that is often a two-letter code, shared where it is one.
  void set_code_text(Key key, std::string_view text) {
    if (dict_ != nullptr) set(key, code_text(text));
  }
  void set_int(Key key, long value) {
    if (dict_ != nullptr) set(key, PyLong_FromLong(value));
  }
  void set_bool(Key key, bool value) {
    if (dict_ != nullptr) set(key, new_bool(value));
  }
  // A stored single-precision number, widened exactly.
  void set_float(Key key, float value) {
    if (dict_ != nullptr) set(key, PyFloat_FromDouble(static_cast<double>(value)));
  }
  // A constant text of the answers: one more reference to the shared str.
  void set_text(Key key, PyObject* shared) {
    if (dict_ == nullptr) return;
    Py_INCREF(shared);
    set(key, shared);
  }
  void set_none(Key key) {
    if (dict_ == nullptr) return;
    Py_INCREF(Py_None);
    set(key, Py_None);
  }
  template <std::size_t N>
  void set_code(Key key, const types::Code<N>& code) {
    // A code field that is not UTF-8 shows as the empty text, never an error.
    if (dict_ == nullptr) return;
    PyObject* value = code_text(code.as_str());
    if (value == nullptr && PyErr_ExceptionMatches(PyExc_UnicodeDecodeError)) {
      PyErr_Clear();
      value = to_pystr({});
    }
    set(key, value);
  }
  template <std::size_t N>
  void set_optional_code(Key key, const std::optional<types::Code<N>>& code) {
    if (code)
      set_code(key, *code);
    else
      set_none(key);
  }
  void set_optional_str(Key key, const std::optional<types::InlineString>& text) {
    if (text)
      set_str(key, text->as_str());
    else
      set_none(key);
  }
  void set_optional_str(Key key, const std::optional<std::string_view>& text) {
    if (text)
      set_str(key, *text);
    else
      set_none(key);
  }
  template <typename Int>
  void set_optional_int(Key key, const std::optional<Int>& value) {
    if (value)
      set_int(key, static_cast<long>(*value));
    else
      set_none(key);
  }
  // A new list of the sequence's items, each made by convert (a new
  // reference, or nullptr with the exception set).
  template <typename Sequence, typename Convert>
  void set_list(Key key, const Sequence& items, Convert convert) {
    if (dict_ == nullptr) return;
    set(key, new_list(items, convert));
  }

  // The finished dictionary (new reference), or nullptr with the exception set.
  PyObject* release() {
    PyObject* dict = dict_;
    dict_ = nullptr;
    return dict;
  }

 private:
  template <typename Sequence, typename Convert>
  static PyObject* new_list(const Sequence& items, Convert convert) {
    OwnedRef list(PyList_New(static_cast<Py_ssize_t>(items.size())));
    if (!list) return nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
      PyObject* item = convert(items[i]);
      if (item == nullptr) return nullptr;
      // Steals item, also on failure.
      if (PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), item) != 0) return nullptr;
    }
    return list.release();
  }

  void fail() { Py_CLEAR(dict_); }
  PyObject* dict_;
};

}  // namespace norvalt::python
