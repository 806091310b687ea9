#pragma once

#include "python/py.h"

namespace norvalt::python {

// The table of kinds as Python data, for tools/generate_stubs.py, which
// writes norvalt/types.py and the stubs from it: one record per kind (name,
// error codes, details and their fields, the strict form's where it has
// one) and the names of every enum a field or an error holds. A new
// reference, or nullptr with the exception set.
PyObject* kind_table();

// _extra._kind_table(), a private function of the module.
PyMethodDef kind_table_def() noexcept;

}  // namespace norvalt::python
