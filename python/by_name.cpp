#include "python/by_name.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "python/binding.h"
#include "python/result_dict.h"

namespace norvalt::python {
namespace {

namespace kinds = validators::kinds;

// The edit distance (insertions, deletions, substitutions, swaps of two
// neighbours) between a name asked for, lower-cased, and a kind's name.
std::size_t distance(std::string_view asked, std::string_view name) {
  constexpr std::size_t MAX = 40;
  std::array<std::array<std::size_t, MAX + 1>, MAX + 1> d{};
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const std::size_t n = asked.size(), m = name.size();
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j) {
      const bool same = lower(asked[i - 1]) == name[j - 1];
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && lower(asked[i - 1]) == name[j - 2] && lower(asked[i - 2]) == name[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

// "'iban'" or "'ean' or 'gtin'": the kinds whose names are closest to the
// one asked for, at most three, nearest first; empty when none is close.
// A national kind is close to its own name without the country ("cnpj").
std::string close_matches(std::string_view asked) {
  std::array<std::pair<std::size_t, const kinds::Kind*>, kinds::KIND_COUNT> scored{};
  std::size_t count = 0;
  if (asked.size() <= 32) {
    for (const kinds::Kind& kind : kinds::KINDS) {
      std::size_t best = distance(asked, kind.name);
      if (!kind.is_global()) best = std::min(best, distance(asked, kind.name.substr(kind.country().size() + 1)));
      const std::size_t limit = std::max<std::size_t>(1, std::min(asked.size(), kind.name.size()) / 3);
      if (best <= limit) scored[count++] = {best, &kind};
    }
  }
  std::stable_sort(scored.begin(), scored.begin() + count,
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (std::size_t i = 0; i < count && i < 3; ++i) {
    if (i > 0) text += " or ";
    text += '\'';
    text += scored[i].second->name;
    text += '\'';
  }
  return text;
}

PyObject* text_or_none(std::string_view text) {
  if (text.empty()) Py_RETURN_NONE;
  return to_pystr(text);
}

struct ByName {
  const kinds::Kind* kind = nullptr;
  bool strict = false;
  bool uses_strict() const noexcept { return strict && kind->has_strict(); }
};

// arguments: kind, input, strict (optional); the input is read into text.
bool parse(PyObject* const* arguments, ByName& call) {
  return parse_kind(arguments[0], call.kind) && parse_flag("strict", arguments[2], call.strict);
}

}  // namespace

bool parse_kind(PyObject* argument, const kinds::Kind*& kind) {
  const Utf8Text name("kind", argument);
  if (!name) return false;
  kind = kinds::find(name.view());
  if (kind != nullptr) return true;
  const std::string matches = close_matches(name.view());
  if (matches.empty())
    raise_error(PyExc_ValueError, "unknown kind %R; norvalt.kinds() lists every kind", argument);
  else
    raise_error(PyExc_ValueError, "unknown kind %R; did you mean %s? (norvalt.kinds() lists every kind)", argument,
                matches.c_str());
  return false;
}

bool parse_flag(const char* parameter, PyObject* argument, bool& flag) {
  flag = false;
  if (argument == nullptr) return true;
  if (!PyBool_Check(argument)) {
    OwnedRef name(type_name_for_message(argument));
    if (name)
      raise_error(PyExc_TypeError, "argument '%s': '%S' object cannot be converted to 'bool'", parameter, name.get());
    return false;
  }
  flag = argument == Py_True;
  return true;
}

PyObject* is_valid_by_name(PyObject* const* arguments) {
  ByName call;
  if (!parse(arguments, call)) return nullptr;
  const Utf8Text text("input", arguments[1]);
  if (!text) return nullptr;
  return new_bool((call.uses_strict() ? call.kind->is_valid_strict : call.kind->is_valid)(text.view()));
}

PyObject* validate_by_name(PyObject* const* arguments) {
  ByName call;
  if (!parse(arguments, call)) return nullptr;
  const Utf8Text text("input", arguments[1]);
  if (!text) return nullptr;
  const auto validate = call.uses_strict() ? call.kind->validate_strict : call.kind->validate;
  return result_to_pydict(validate(text.view()), ResultKind::at(static_cast<std::size_t>(call.kind - kinds::KINDS)));
}

PyObject* complete_by_name(PyObject* const* arguments) {
  const kinds::Kind* kind = nullptr;
  if (!parse_kind(arguments[0], kind)) return nullptr;
  const Utf8Text text("input", arguments[1]);
  if (!text) return nullptr;
  if (!kind->has_completion()) {
    raise_error(PyExc_ValueError, "kind '%s' has no check part to complete; norvalt.kinds() says which have one",
                std::string(kind->name).c_str());
    return nullptr;
  }
  return optional_str(kind->complete(text.view()));
}

PyObject* kinds_records(PyObject* const*) {
  OwnedRef records(PyList_New(0));
  if (!records) return nullptr;
  for (const kinds::Kind& kind : kinds::KINDS) {
    char country[2] = {};
    for (std::size_t i = 0; i < kind.country().size() && i < 2; ++i)
      country[i] = static_cast<char>(kind.country()[i] - 'a' + 'A');
    OwnedRef name(to_pystr(kind.name));
    OwnedRef title(to_pystr(kind.title));
    OwnedRef code(text_or_none(std::string_view(country, kind.country().size())));
    OwnedRef example(to_pystr(kind.example));
    if (!name || !title || !code || !example) return nullptr;
    OwnedRef record(Py_BuildValue("{s:O,s:O,s:O,s:O,s:O,s:O}", "name", name.get(), "title", title.get(), "country",
                                  code.get(), "strict", kind.has_strict() ? Py_True : Py_False, "completion",
                                  kind.has_completion() ? Py_True : Py_False, "example", example.get()));
    if (!record || PyList_Append(records.get(), record.get()) != 0) return nullptr;
  }
  return records.release();
}

}  // namespace norvalt::python
