#include "python/binding.h"

#include <algorithm>
#include <cstdarg>

namespace norvalt::python {
namespace {

// The name of a type as its class statement gave it, read by the getter of
// `type` itself: a metaclass's own __qualname__ (which may raise, or answer
// anything) is never consulted. New reference, or nullptr with the error set.
PyObject* true_qualname(PyObject* type) noexcept {
  OwnedRef attributes(PyObject_GetAttrString(reinterpret_cast<PyObject*>(&PyType_Type), "__dict__"));
  if (!attributes) return nullptr;
  OwnedRef getter(PyMapping_GetItemString(attributes.get(), "__qualname__"));
  if (!getter) return nullptr;
  OwnedRef name(PyObject_CallMethod(getter.get(), "__get__", "O", type));
  if (!name) return nullptr;
  if (!PyUnicode_Check(name.get())) {
    PyErr_SetString(PyExc_TypeError, "__qualname__ is not a str");
    return nullptr;
  }
  return name.release();
}

// Whether the error set is one to pass on rather than to work around.
bool out_of_memory() noexcept { return PyErr_ExceptionMatches(PyExc_MemoryError); }

// A keyword's name for a message. A str (of any subclass) is shown as its
// characters, without its own __str__; anything else as str() gives it, or
// by its type's name where that raises.
PyObject* keyword_for_message(PyObject* key) noexcept {
  if (PyUnicode_Check(key)) {
    Py_INCREF(key);
    return key;
  }
  PyObject* text = PyObject_Str(key);
  if (text != nullptr || out_of_memory()) return text;
  PyErr_Clear();
  OwnedRef type_name(type_name_for_message(key));
  if (!type_name) return nullptr;
  return PyUnicode_FromFormat("<%U object>", type_name.get());
}

// The index of the parameter named by a keyword, or count for none.
std::size_t parameter_index(const Signature& signature, PyObject* key) {
  if (!PyUnicode_Check(key)) return signature.count;
  for (std::size_t i = 0; i < signature.count; ++i)
    if (PyUnicode_CompareWithASCIIString(key, signature.names[i]) == 0) return i;
  return signature.count;
}

void raise_too_many(const char* function, const Signature& signature, Py_ssize_t given) {
  const std::size_t most = std::min(signature.count, signature.positional);
  if (signature.required == most) {
    raise_error(PyExc_TypeError, "%s() takes %zu positional arguments but %zd were given", function, most, given);
  } else {
    raise_error(PyExc_TypeError, "%s() takes from %zu to %zu positional arguments but %zd were given", function,
                signature.required, most, given);
  }
}

// "missing 1 required positional argument: 'a'", or for several
// "missing 2 required positional arguments: 'a' and 'b'".
void raise_missing(const char* function, const Signature& signature, PyObject* const* bound) {
  std::size_t missing = 0;
  for (std::size_t i = 0; i < signature.required; ++i) missing += bound[i] == nullptr;
  if (missing == 1) {
    for (std::size_t i = 0; i < signature.required; ++i)
      if (bound[i] == nullptr)
        raise_error(PyExc_TypeError, "%s() missing 1 required positional argument: '%s'", function, signature.names[i]);
    return;
  }
  OwnedRef names(PyUnicode_FromString(""));
  std::size_t listed = 0;
  for (std::size_t i = 0; i < signature.required && names; ++i) {
    if (bound[i] != nullptr) continue;
    ++listed;
    const char* separator = listed == 1 ? "" : listed == missing ? (missing == 2 ? " and " : ", and ") : ", ";
    OwnedRef joined(PyUnicode_FromFormat("%U%s'%s'", names.get(), separator, signature.names[i]));
    names.reset(joined.release());
  }
  if (!names) return;
  raise_error(PyExc_TypeError, "%s() missing %zu required positional arguments: %U", function, missing, names.get());
}

}  // namespace

PyObject* type_name_for_message(PyObject* object) noexcept {
  PyObject* name = true_qualname(reinterpret_cast<PyObject*>(Py_TYPE(object)));
  if (name != nullptr || out_of_memory()) return name;
  PyErr_Clear();
  return PyUnicode_FromString("object");
}

bool bind_arguments(const char* function, const Signature& signature, const CallArguments& call,
                    PyObject** bound) noexcept {
#if NORVALT_FASTCALL
  const Py_ssize_t positional = call.nargs;
#else
  const Py_ssize_t positional = PyTuple_Size(call.args);
  if (positional < 0) return false;
#endif
  if (static_cast<std::size_t>(positional) > std::min(signature.count, signature.positional)) {
    raise_too_many(function, signature, positional);
    return false;
  }
#if NORVALT_FASTCALL
  for (Py_ssize_t i = 0; i < positional; ++i) bound[i] = call.args[i];
#else
  for (Py_ssize_t i = 0; i < positional; ++i) bound[i] = PyTuple_GetItem(call.args, i);
#endif
  // Each keyword in the order of the call, with its value.
  const auto bind_keyword = [&](PyObject* key, PyObject* value) {
    const std::size_t index = parameter_index(signature, key);
    if (index == signature.count) {
      OwnedRef name(keyword_for_message(key));
      if (name) {
        raise_error(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", function, name.get());
      }
      return false;
    }
    if (bound[index] != nullptr) {
      raise_error(PyExc_TypeError, "%s() got multiple values for argument '%s'", function, signature.names[index]);
      return false;
    }
    bound[index] = value;
    return true;
  };
#if NORVALT_FASTCALL
  if (call.kwnames != nullptr) {
    const Py_ssize_t keywords = PyTuple_Size(call.kwnames);
    if (keywords < 0) return false;
    for (Py_ssize_t i = 0; i < keywords; ++i) {
      if (!bind_keyword(PyTuple_GetItem(call.kwnames, i), call.args[positional + i])) return false;
    }
  }
#else
  if (call.kwargs != nullptr) {
    Py_ssize_t pos = 0;
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    while (PyDict_Next(call.kwargs, &pos, &key, &value)) {
      if (!bind_keyword(key, value)) return false;
    }
  }
#endif
  for (std::size_t i = 0; i < signature.required; ++i) {
    if (bound[i] == nullptr) {
      raise_missing(function, signature, bound);
      return false;
    }
  }
  return true;
}

void raise_not_str(const char* parameter, PyObject* argument) noexcept {
  OwnedRef type_name(type_name_for_message(argument));
  if (!type_name) return;
  raise_error(PyExc_TypeError, "argument '%s': '%U' object cannot be converted to 'str'", parameter, type_name.get());
}

void raise_error(PyObject* type, const char* format, ...) noexcept {
  va_list arguments;
  va_start(arguments, format);
  OwnedRef message(PyUnicode_FromFormatV(format, arguments));
  va_end(arguments);
  if (!message) return;
  OwnedRef error(PyObject_CallFunctionObjArgs(type, message.get(), nullptr));
  if (!error) return;
  PyErr_SetObject(type, error.get());
}

Utf8Text::Utf8Text(const char* parameter, PyObject* argument) noexcept {
  // An exact str is told by its type's address, without the call that
  // PyUnicode_Check is in the stable ABI; a subclass takes the call.
  if (Py_TYPE(argument) != &PyUnicode_Type && !PyUnicode_Check(argument)) {
    raise_not_str(parameter, argument);
    return;
  }
  // Strict UTF-8 both ways: a lone surrogate raises the interpreter's
  // UnicodeEncodeError.
#if NORVALT_FASTCALL
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(argument, &size);
  if (data == nullptr) return;
#else
  bytes_.reset(PyUnicode_AsUTF8String(argument));
  if (!bytes_) return;
  char* data = nullptr;
  Py_ssize_t size = 0;
  if (PyBytes_AsStringAndSize(bytes_.get(), &data, &size) != 0) return;
#endif
  view_ = {data, static_cast<std::size_t>(size)};
  ok_ = true;
}

PyObject* raise_internal_error(const char* function, const char* what) noexcept {
  if (what != nullptr) {
    raise_error(PyExc_SystemError, "%s(): internal error: %s", function, what);
  } else {
    raise_error(PyExc_SystemError, "%s(): internal error", function);
  }
  return nullptr;
}

}  // namespace norvalt::python
