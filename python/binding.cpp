#include "python/binding.h"

#include <exception>

namespace norvalt::python {
namespace {

// The one argument of a call, borrowed from args or kwargs; nullptr with a
// TypeError set when the call breaks the rules.
PyObject* bind_argument(const char* function, const char* parameter, PyObject* args,
                        PyObject* kwargs) {
  const Py_ssize_t positional = PyTuple_Size(args);
  if (positional < 0) return nullptr;
  if (positional > 1) {
    PyErr_Format(PyExc_TypeError, "%s() takes 1 positional arguments but %zd were given",
                 function, positional);
    return nullptr;
  }
  PyObject* bound = positional == 1 ? PyTuple_GetItem(args, 0) : nullptr;
  if (kwargs != nullptr) {
    Py_ssize_t pos = 0;
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    while (PyDict_Next(kwargs, &pos, &key, &value)) {
      const bool is_parameter =
          PyUnicode_Check(key) && PyUnicode_CompareWithASCIIString(key, parameter) == 0;
      if (!is_parameter) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%S'", function,
                     key);
        return nullptr;
      }
      if (bound != nullptr) {
        PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", function,
                     parameter);
        return nullptr;
      }
      bound = value;
    }
  }
  if (bound == nullptr) {
    PyErr_Format(PyExc_TypeError, "%s() missing 1 required positional argument: '%s'", function,
                 parameter);
  }
  return bound;
}

void raise_not_str(const char* parameter, PyObject* argument) {
  OwnedRef type_name(
      PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(argument)), "__qualname__"));
  if (!type_name) return;
  PyErr_Format(PyExc_TypeError, "argument '%s': '%S' object cannot be converted to 'str'",
               parameter, type_name.get());
}

}  // namespace

PyObject* call_with_text(const char* function, const char* parameter, TextOperation run,
                         PyObject* args, PyObject* kwargs) noexcept {
  try {
    PyObject* argument = bind_argument(function, parameter, args, kwargs);
    if (argument == nullptr) return nullptr;
    if (!PyUnicode_Check(argument)) {
      raise_not_str(parameter, argument);
      return nullptr;
    }
    // Strict UTF-8: a lone surrogate raises the interpreter's UnicodeEncodeError.
    OwnedRef utf8(PyUnicode_AsUTF8String(argument));
    if (!utf8) return nullptr;
    char* data = nullptr;
    Py_ssize_t size = 0;
    if (PyBytes_AsStringAndSize(utf8.get(), &data, &size) != 0) return nullptr;
    return run({data, static_cast<std::size_t>(size)});
  } catch (const std::exception& error) {
    PyErr_Format(PyExc_SystemError, "%s(): internal error: %s", function, error.what());
  } catch (...) {
    PyErr_Format(PyExc_SystemError, "%s(): internal error", function);
  }
  return nullptr;
}

}  // namespace norvalt::python
