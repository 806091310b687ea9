#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "python/py.h"
#include "types/details.h"
#include "types/fields.h"
#include "types/error_kind.h"
#include "validators/kinds.h"

namespace norvalt::python {

namespace detail {

// Each name once, in the order first met.
template <std::size_t N>
struct NameSet {
  std::array<std::string_view, N> names{};
  std::size_t size = 0;
  constexpr void add(std::string_view name) {
    for (std::size_t i = 0; i < size; ++i)
      if (names[i] == name) return;
    names[size++] = name;
  }
};

// The keys of the answers: the five of every result, every field of every
// details table, and the records of the reference tables.
constexpr std::string_view RESULT_KEYS[] = {"is_valid", "compact", "formatted", "error", "kind"};
constexpr std::string_view RECORD_KEYS[] = {
    "alpha2", "alpha3",   "numeric",      "name",      "official_name", "common_name",
    "flag",   "currency", "calling_code", "tld",       "eu_member",     "iban_length",
    "code",   "symbol",   "decimals",     "countries", "standard_rate", "reduced_rates",
};
template <std::size_t N>
constexpr NameSet<N> key_set() {
  NameSet<N> set;
  for (std::string_view key : RESULT_KEYS) set.add(key);
  for (const types::FieldList& fields : types::FIELDS_OF_DETAILS)
    for (const types::FieldInfo& field : fields) set.add(field.name);
  for (std::string_view key : RECORD_KEYS) set.add(key);
  return set;
}
constexpr std::size_t KEY_BOUND = [] {
  std::size_t n = std::size(RESULT_KEYS) + std::size(RECORD_KEYS);
  for (const types::FieldList& fields : types::FIELDS_OF_DETAILS) n += fields.size;
  return n;
}();
template <std::size_t N, std::size_t Bound>
constexpr std::array<std::string_view, N> first(const NameSet<Bound>& set) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = set.names[i];
  return names;
}

}  // namespace detail

// Every key of every dictionary the module answers. Their str objects are
// interned once, when the module is created, so that building a dictionary
// neither allocates nor hashes its keys: that was half the cost of a
// validate_<kind> call. They are constants from then on, never written
// again (no per-module state, nothing kept from one call to the next).
inline constexpr auto KEY_NAMES =
    detail::first<detail::key_set<detail::KEY_BOUND>().size>(detail::key_set<detail::KEY_BOUND>());

// The kind texts of the results: the kinds of the registry, in its order.
inline constexpr auto KIND_NAMES = [] {
  std::array<std::string_view, validators::kinds::KIND_COUNT> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = validators::kinds::KINDS[i].name;
  return names;
}();

namespace detail {

constexpr std::size_t index_in(std::string_view name, const auto& names, const char* missing) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return i;
  throw missing;
}

// Every text that an answer holds as a constant: the kinds, the error codes
// and the names of every enum field of the details tables (card brands,
// ISBN and EAN types). Like the keys they are made once; a result then
// holds a new reference to the one object, so no value that never changes
// is made or freed per call.
template <std::size_t N>
constexpr NameSet<N> text_set() {
  NameSet<N> set;
  for (std::string_view kind : KIND_NAMES) set.add(kind);
  for (std::size_t i = 0; i < enum_count(types::ErrorKind{}); ++i) set.add(name(static_cast<types::ErrorKind>(i)));
  for (const types::FieldList& fields : types::FIELDS_OF_DETAILS)
    for (const types::FieldInfo& field : fields)
      for (std::size_t i = 0; i < field.value_count; ++i) set.add(field.value_name(i));
  return set;
}
constexpr std::size_t TEXT_BOUND = [] {
  std::size_t n = KIND_NAMES.size() + enum_count(types::ErrorKind{});
  for (const types::FieldList& fields : types::FIELDS_OF_DETAILS)
    for (const types::FieldInfo& field : fields) n += field.value_count;
  return n;
}();
inline constexpr auto TEXT_NAMES = first<text_set<TEXT_BOUND>().size>(text_set<TEXT_BOUND>());

// The interned keys and the shared texts, made by intern_keys(); inline
// here, so that reading one is a load rather than a call.
extern std::array<PyObject*, KEY_NAMES.size()> INTERNED;
extern std::array<PyObject*, TEXT_NAMES.size()> TEXTS;

// The shared text objects, by index into TEXT_NAMES (borrowed).
inline PyObject* text_object(std::size_t index) noexcept { return TEXTS[index]; }

}  // namespace detail

// A dictionary key, named by a string literal and resolved to its index
// when the program is compiled.
class Key {
 public:
  // A name missing from KEY_NAMES stops the build here: a details field's
  // key is there already, any other goes into RESULT_KEYS or RECORD_KEYS.
  consteval Key(const char* name)
      : index_(detail::index_in(name, KEY_NAMES, "unknown dictionary key: add it to KEY_NAMES")) {}

  // The interned key (borrowed); valid once intern_keys() has succeeded.
  PyObject* object() const noexcept { return detail::INTERNED[index_]; }

  // The key at index of KEY_NAMES, as field_keys() finds them.
  static constexpr Key at(std::size_t index) noexcept { return Key(index, 0); }

 private:
  constexpr Key(std::size_t index, int) noexcept : index_(index) {}
  std::size_t index_;
};

// The index in KEY_NAMES of each field of Details, in its table's order.
template <typename Details>
inline constexpr auto FIELD_KEYS = [] {
  constexpr auto& fields = types::FIELD_INFOS<Details>;
  std::array<std::size_t, fields.size()> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = detail::index_in(fields[i].name, KEY_NAMES, "no key");
  return keys;
}();

// A constant text of the answers, named when the program is compiled.
class SharedText {
 public:
  consteval SharedText(std::string_view name)
      : index_(detail::index_in(name, detail::TEXT_NAMES, "unknown constant text")) {}

  // The shared str (borrowed); valid once intern_keys() has succeeded.
  PyObject* object() const noexcept { return detail::text_object(index_); }

  // The text of an error code, card brand, ISBN or EAN type (borrowed).
  template <typename Enum>
  static PyObject* of(Enum value) noexcept {
    static constexpr auto INDICES = [] {
      std::array<std::size_t, enum_count(Enum{})> indices{};
      for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = detail::index_in(name(static_cast<Enum>(i)), detail::TEXT_NAMES, "unknown constant text");
      return indices;
    }();
    return detail::text_object(INDICES[static_cast<std::size_t>(value)]);
  }

 private:
  std::size_t index_;
};

// The name of an interned key, found by the object itself; empty for an
// object that is none of them.
std::string_view key_name(PyObject* key) noexcept;

// A new reference to a str of the bytes: the shared one for two capital
// letters, two digits or one ASCII character (country codes, check digits),
// which every answer holds (made on its first use); else a new one. nullptr
// with the exception set on failure.
PyObject* code_text(std::string_view text);

// Makes the module's shared objects: interns every key, makes the constant
// texts and the dictionary templates of the records (the codes and the
// results' templates are made on first use). Called while a module is
// created. False with the exception set when the interpreter cannot make one.
bool intern_keys() noexcept;

}  // namespace norvalt::python
