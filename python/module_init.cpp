#include "python/module_init.h"

#include <cstdint>

#include "python/binding.h"
#include "python/keys.h"

namespace norvalt::python {
namespace {

bool add_function(PyObject* module, PyObject* module_name, PyObject* all, PyMethodDef* def) {
  OwnedRef function(PyCFunction_NewEx(def, module, module_name));
  if (!function) return false;
  OwnedRef name(PyObject_GetAttrString(function.get(), "__name__"));
  if (!name) return false;
  if (!PyUnicode_Check(name.get())) {
    PyErr_SetString(PyExc_TypeError, "function __name__ must be a str");
    return false;
  }
  // A private helper (a leading underscore) is not listed in __all__.
  const bool listed = PyUnicode_ReadChar(name.get(), 0) != '_';
  return (!listed || PyList_Append(all, name.get()) == 0) && PyObject_SetAttr(module, name.get(), function.get()) == 0;
}

// Whether this runs in the main interpreter: 1 or 0, or -1 with the error
// set. The stable ABI of 3.10 names the running interpreter, and the main
// interpreter's id is 0: nothing to import (the sub-interpreter module that
// the 3.8 build reads from 3.12 on cost more than the rest of an import).
#if Py_LIMITED_API >= 0x030A0000
int in_main_interpreter() noexcept {
  const std::int64_t id = PyInterpreterState_GetID(PyInterpreterState_Get());
  return id < 0 ? -1 : id == 0 ? 1 : 0;
}
#else
// The first item of a tuple (the id of 3.13's (id, whence)), else the object
// (an InterpreterID before).
PyObject* id_of(PyObject* interpreter) noexcept {
  return PyTuple_Check(interpreter) && PyTuple_Size(interpreter) > 0 ? PyTuple_GetItem(interpreter, 0) : interpreter;
}

// Whether the running interpreter is 3.12 or later, read from its version
// text ("3.12.1 (main, ...)"): nothing to allocate, nothing to fail.
bool running_312_or_later() noexcept {
  const char* text = Py_GetVersion();
  int major = 0, minor = 0;
  while (*text >= '0' && *text <= '9') major = major * 10 + (*text++ - '0');
  if (*text == '.') ++text;
  while (*text >= '0' && *text <= '9') minor = minor * 10 + (*text++ - '0');
  return major > 3 || (major == 3 && minor >= 12);
}

// Whether this runs in the main interpreter: 1 or 0, or -1 with the error
// set. The stable ABI of 3.8 names no interpreter. Before 3.12 its
// thread-state API tells: the thread state it knows for this thread is the
// main interpreter's, never a sub-interpreter's. From 3.12 on it follows
// whichever thread state runs, so the interpreter's own record is read, from
// its sub-interpreter module (_interpreters from 3.13, _xxsubinterpreters
// before; importing the latter could abort the process when short of memory
// before 3.12, one more reason to use it only from there on).
int in_main_interpreter() noexcept {
  if (running_312_or_later()) {
    for (const char* name : {"_interpreters", "_xxsubinterpreters"}) {
      OwnedRef record(PyImport_ImportModule(name));
      if (!record) {
        if (!PyErr_ExceptionMatches(PyExc_ImportError)) return -1;
        PyErr_Clear();
        continue;
      }
      OwnedRef current(PyObject_CallMethod(record.get(), "get_current", nullptr));
      if (!current) return -1;
      OwnedRef main(PyObject_CallMethod(record.get(), "get_main", nullptr));
      if (!main) return -1;
      return PyObject_RichCompareBool(id_of(current.get()), id_of(main.get()), Py_EQ);
    }
  }
  PyThreadState* current = PyThreadState_Get();
  return current != nullptr && current == PyGILState_GetThisThreadState() ? 1 : 0;
}
#endif

// Whether the module that a weak reference names still exists.
bool alive(PyObject* reference) noexcept {
  PyObject* module = PyWeakref_GetObject(reference);  // borrowed
  return module != nullptr && module != Py_None;
}

// Collects garbage even where the collector is disabled (PyGC_Collect
// would not). False with the exception set.
bool collect_garbage() noexcept {
  OwnedRef gc(PyImport_ImportModule("gc"));
  if (!gc) return false;
  OwnedRef collected(PyObject_CallMethod(gc.get(), "collect", nullptr));
  return static_cast<bool>(collected);
}

// Whether the module is still the package's: in sys.modules under its
// name, or an attribute of its parent package there (which the import system
// sets as its last step). 1 or 0, or -1 with the error set.
int held_by_package(PyObject* module) noexcept {
  OwnedRef name(PyModule_GetNameObject(module));
  if (!name) return -1;
  PyObject* modules = PyImport_GetModuleDict();  // borrowed
  if (PyDict_GetItem(modules, name.get()) == module) return 1;
  OwnedRef parts(PyObject_CallMethod(name.get(), "rpartition", "s", "."));
  if (!parts) return -1;
  PyObject* parent = PyDict_GetItem(modules, PyTuple_GetItem(parts.get(), 0));  // borrowed
  if (parent == nullptr || !PyModule_Check(parent)) return 0;
  PyObject* attributes = PyModule_GetDict(parent);  // borrowed, never user code
  return PyDict_GetItem(attributes, PyTuple_GetItem(parts.get(), 2)) == module ? 1 : 0;
}

// Whether an earlier initialisation counts: 1 when the module it made lives
// on as the package's, 0 when not, -1 with the error set. A module dropped
// after a failed import may linger in a reference cycle (it and its
// functions) until a collection; one whose import failed in the import
// system's last steps is kept by the interpreter without being the
// package's. Neither counts.
int made_before(PyObject* reference) noexcept {
  if (reference == nullptr || !alive(reference)) return 0;
  if (!collect_garbage()) return -1;
  if (!alive(reference)) return 0;
  return held_by_package(PyWeakref_GetObject(reference));
}

}  // namespace

PyObject* create_module(const ModuleSpec& spec) noexcept {
  try {
    // Nothing is shared with another interpreter: not the interned keys, not
    // the record below. The refusal touches neither.
    const int main = in_main_interpreter();
    if (main < 0) return nullptr;
    if (main == 0) {
      raise_error(PyExc_ImportError,
                  "norvalt.%s cannot be imported in a sub-interpreter: only the main "
                  "interpreter is supported",
                  spec.definition->m_name);
      return nullptr;
    }
    const int before = made_before(*spec.created);
    if (before != 0) {
      if (before > 0) raise_error(PyExc_ImportError, "%s", spec.created_twice);
      return nullptr;
    }
    if (!intern_keys()) return nullptr;
    OwnedRef module(PyModule_Create(spec.definition));
    if (!module) return nullptr;
    OwnedRef module_name(PyModule_GetNameObject(module.get()));
    if (!module_name) return nullptr;
    OwnedRef all(PyList_New(0));
    if (!all || PyObject_SetAttrString(module.get(), "__all__", all.get()) != 0) return nullptr;
    for (std::size_t i = 0; i < spec.function_count; ++i) {
      if (!add_function(module.get(), module_name.get(), all.get(), &spec.functions[i])) return nullptr;
    }
    PyObject* reference = PyWeakref_NewRef(module.get(), nullptr);
    if (reference == nullptr) return nullptr;
    Py_XDECREF(*spec.created);  // the dead reference of a discarded module
    *spec.created = reference;
    return module.release();
  } catch (...) {
    PyErr_SetString(PyExc_ImportError, "internal error during initialisation");
    return nullptr;
  }
}

}  // namespace norvalt::python
