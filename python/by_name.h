#pragma once

#include "python/py.h"
#include "validators/kinds.h"

namespace norvalt::python {

// The kind a str names; false with ValueError (naming the close matches)
// for an unknown one, TypeError for a non-str.
bool parse_kind(PyObject* argument, const validators::kinds::Kind*& kind);

// An optional bool argument (nullptr: not given, false); TypeError for
// anything but True or False, as the interpreter words it.
bool parse_flag(const char* parameter, PyObject* argument, bool& flag);

// is_valid(kind, input, *, strict=False), validate(...), complete(kind,
// input) and kinds(): any kind by its name.
PyObject* is_valid_by_name(PyObject* const* arguments);
PyObject* validate_by_name(PyObject* const* arguments);
PyObject* complete_by_name(PyObject* const* arguments);
PyObject* kinds_records(PyObject* const* arguments);

}  // namespace norvalt::python
