#pragma once

// The work of the bulk functions on a column: the core on every item, on
// worker threads, into Arrow buffers. No Python here; the caller releases
// the interpreter lock around it.

#include <cstdint>
#include <string_view>

#include "python/arrow_export.h"
#include "python/string_column.h"
#include "types/validation_result.h"

namespace norvalt::python::bulk {

using Verdict = bool (*)(std::string_view) noexcept;
using Validate = types::ValidationResult (*)(std::string_view) noexcept;

enum class Status : std::uint8_t { Ok, NoMemory, Malformed };

// A built array, or the status that stopped it.
struct Produced {
  arrow::Built* built = nullptr;  // one reference, for the caller; nullptr unless Ok
  Status status = Status::Ok;
};

// A boolean array: the verdict of every item, null where the item is null.
Produced verdicts(const Column& column, Verdict verdict, int threads) noexcept;

// A struct array of the result fields (is_valid, compact, formatted, error,
// kind, then the details of the kind, or of its strict form, as nullable
// columns); null where the item is null.
Produced results(const Column& column, Validate validate, std::string_view kind, bool strict, int threads) noexcept;

// The threads a column of this many items is validated on where a call
// asks for `wanted`: fewer items than a few thousand a thread are not
// worth a thread.
int threads_for(std::int64_t items, int wanted) noexcept;

// The threads a call uses when it names none: the cores this process may
// run on, at most DEFAULT_THREADS_CAP.
inline constexpr int DEFAULT_THREADS_CAP = 8;
int default_threads() noexcept;

}  // namespace norvalt::python::bulk
