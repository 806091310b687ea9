#pragma once

#include <cstddef>

#include "python/py.h"

namespace norvalt::python {

// The definition of a module of the package: no documentation, no
// per-module state, and its functions added one by one after creation.
inline PyModuleDef module_definition(const char* name) noexcept {
  return {PyModuleDef_HEAD_INIT, name, "", 0, nullptr, nullptr, nullptr, nullptr, nullptr};
}

// What a module of this package is made of: its definition (no per-module
// state, no methods of its own), its functions in the order of __all__, and
// the record of the module created in this process.
struct ModuleSpec {
  PyModuleDef* definition;
  PyMethodDef* functions;
  std::size_t function_count;
  PyObject** created;         // a weak reference to it, nullptr before the first initialisation
  const char* created_twice;  // the ImportError message for a second initialisation
};

// Creates the module, adds each function bound to it and lists its name in
// __all__. New reference, or nullptr with the exception set. Only in the
// main interpreter (elsewhere an ImportError, nothing touched), and only
// once per process while the module made first is alive: a module that the
// interpreter discarded because the import failed after this returned does
// not count.
PyObject* create_module(const ModuleSpec& spec) noexcept;

}  // namespace norvalt::python
