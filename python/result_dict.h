#pragma once

#include <cstddef>
#include <string_view>

#include "python/keys.h"
#include "python/py.h"
#include "types/validation_result.h"

namespace norvalt::python {

// The kind of a result, one of KIND_NAMES, resolved when the program is
// compiled; it picks the shared kind text and the dictionary templates.
class ResultKind {
 public:
  consteval ResultKind(std::string_view name)
      : index_(detail::index_in(name, KIND_NAMES, "unknown result kind: add it to KIND_NAMES")) {}
  // The kind at this index of the table of kinds, known only at run time.
  static constexpr ResultKind at(std::size_t index) noexcept { return ResultKind(index, 0); }
  constexpr std::size_t index() const noexcept { return index_; }

 private:
  constexpr ResultKind(std::size_t index, int) noexcept : index_(index) {}
  std::size_t index_;
};

// The str a result was made from, and its UTF-8 text: a compact or
// formatted text equal to it is that str again (where it is an exact str).
struct InputText {
  std::string_view text;
  PyObject* object = nullptr;  // borrowed
};

// The dictionary form of a validation result: the five common keys, then
// the keys of its details. New reference, or nullptr with the exception set.
PyObject* result_to_pydict(const types::ValidationResult& result, ResultKind kind, InputText input = {});
// The same for a kind text known only at run time (any text).
PyObject* result_to_pydict(const types::ValidationResult& result, std::string_view kind);

}  // namespace norvalt::python
