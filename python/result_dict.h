#pragma once

#include <string_view>

#include "python/py.h"
#include "types/validation_result.h"

namespace norvalt::python {

// The dictionary form of a validation result: the five common keys, then
// the keys of its details. New reference, or nullptr with the exception set.
PyObject* result_to_pydict(const types::ValidationResult& result, std::string_view kind);

}  // namespace norvalt::python
