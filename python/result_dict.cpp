#include "python/result_dict.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <tuple>
#include <type_traits>
#include <variant>

#include "python/dict_builder.h"
#include "types/fields.h"
#include "validators/kinds.h"

namespace norvalt::python {
namespace {

namespace details = types::details;
using types::ValidationResult;

// A str already made for this answer, for a later value of the same bytes:
// compact and formatted are often alike, and so are an ISBN's compact and
// one of its two forms. One object under two keys is the same answer.
class Known {
 public:
  Known() noexcept = default;
  // The input of the call, where a part of the answer may be the input itself.
  Known(std::string_view text, PyObject* object) noexcept : text_(text), object_(object) {}
  explicit Known(const ValidationResult& result) noexcept : result_(&result) {}
  Known(const ValidationResult& result, std::string_view text, PyObject* object) noexcept
      : result_(&result), text_(text), object_(object) {}
  const ValidationResult& result() const noexcept { return *result_; }
  // A str of this answer for one of its texts' parts: the compact one, the
  // part made last (an ASCII address's domain and A-label domain are one
  // text), or nullptr.
  PyObject* reused(std::string_view text) const noexcept {
    if (object_ != nullptr && text == text_) {
      Py_INCREF(object_);
      return object_;
    }
    if (last_ != nullptr && text == last_text_) {
      Py_INCREF(last_);
      return last_;
    }
    return nullptr;
  }
  // The part just made, held by the dictionary from now on.
  void remember(std::string_view text, PyObject* object) const noexcept {
    last_text_ = text;
    last_ = object;
  }
  bool holds(std::string_view text) const noexcept { return object_ != nullptr && text == text_; }
  // A new reference to the str of the text it holds.
  PyObject* held() const noexcept {
    Py_INCREF(object_);
    return object_;
  }
  PyObject* str(std::string_view text) const {
    if (object_ != nullptr && text == text_) {
      Py_INCREF(object_);
      return object_;
    }
    return to_pystr(text);
  }

 private:
  const ValidationResult* result_ = nullptr;  // set wherever details are written
  std::string_view text_;
  PyObject* object_ = nullptr;  // borrowed
  mutable std::string_view last_text_;
  mutable PyObject* last_ = nullptr;  // borrowed from the dictionary being built
};

// One field's value, by its type (types/details.h). A text equal to the
// compact one (an ISBN's own form) is that str object again.
template <std::size_t N>
void put(DictBuilder& d, Key key, const types::Code<N>& code, const Known& compact) {
  if constexpr (N > 2) {
    if (compact.holds(code.as_str())) return d.set(key, compact.held());
  }
  d.set_code(key, code);
}
template <std::size_t N>
void put(DictBuilder& d, Key key, const types::ShortCode<N>& code, const Known&) {
  d.set_str(key, code.as_str());
}
void put(DictBuilder& d, Key key, std::uint8_t number, const Known&) { d.set_int(key, number); }
void put(DictBuilder& d, Key key, bool flag, const Known&) { d.set_bool(key, flag); }
void put(DictBuilder& d, Key key, types::TextSlice slice, const Known& known) {
  const std::string_view text = known.result().text(slice);
  if (PyObject* again = known.reused(text)) return d.set(key, again);
  PyObject* made = to_pystr(text);
  d.set(key, made);
  if (d.ok()) known.remember(text, made);
}
template <typename Enum>
  requires std::is_enum_v<Enum>
void put(DictBuilder& d, Key key, Enum value, const Known&) {
  d.set_text(key, SharedText::of(value));
}
template <typename T>
void put(DictBuilder& d, Key key, const std::optional<T>& value, const Known& compact) {
  if (value)
    put(d, key, *value, compact);
  else
    d.set_none(key);
}

// From field `from` on: the ones before are in the template already.
template <typename Details>
void add_details(DictBuilder& d, const Details& x, const Known& compact, std::size_t from = 0) {
  std::size_t i = 0;
  types::for_each_field(x, [&](std::string_view, const auto& value) {
    if (i >= from) put(d, Key::at(FIELD_KEYS<Details>[i]), value, compact);
    ++i;
  });
}

// A details type whose first field is an enum (a card's brand, an ISBN's
// or EAN's type) has a valid template per value of it, which holds that
// value: one insertion fewer a result, as costly as a fifth of the rest.
template <typename T>
struct EnumField : std::false_type {};
template <typename Details, typename Enum>
  requires std::is_enum_v<Enum>
struct EnumField<types::Field<Details, Enum>> : std::true_type {};

template <typename Details>
constexpr bool first_is_enum() {
  using Table = decltype(types::table_of<Details>());
  if constexpr (std::tuple_size_v<Table> == 0)
    return false;
  else
    return EnumField<std::tuple_element_t<0, Table>>::value;
}

// The value of that field, as an index.
template <typename Details>
std::size_t first_value(const Details& x) {
  return static_cast<std::size_t>(x.*(std::get<0>(types::table_of<Details>()).member));
}

void add_details(DictBuilder& d, const types::ResultDetails& details, const Known& compact, std::size_t from = 0) {
  std::visit([&](const auto& x) { add_details(d, x, compact, from); }, details);
}

// The details type of each kind's valid results, in the order of
// KIND_NAMES, as its line in the table of kinds names it.
constexpr auto KIND_DETAILS = [] {
  std::array<std::size_t, KIND_NAMES.size()> indices{};
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = validators::kinds::KINDS[i].details;
  return indices;
}();

// Each made on its first use and only copied afterwards (the import makes
// none of them: a fifth of a module's initialisation). A valid
// result's template holds is_valid True, error None and, for the details
// type of its kind, the kind (one per kind; one per details type, without
// the kind, for any other pairing); a failed result's template (one per
// kind and error code) is the whole answer, so a failure is one copy: the
// insertion of its error cost as much as the copy.
using types::DETAILS_TYPES;
constexpr std::size_t ERROR_CODES = enum_count(types::ErrorKind{});
std::array<PyObject*, KIND_NAMES.size()> VALID{};
std::array<PyObject*, DETAILS_TYPES> VALID_ANY_KIND{};
std::array<std::array<PyObject*, ERROR_CODES>, KIND_NAMES.size()> INVALID{};
// By the value of a first enum field (see first_is_enum), as many as the
// largest such enum has.
constexpr std::size_t FIRST_VALUES = [] {
  std::size_t most = 1;
  for (const types::FieldList& fields : types::FIELDS_OF_DETAILS)
    if (fields.size > 0 && fields[0].type == types::FieldType::Name && fields[0].value_count > most)
      most = fields[0].value_count;
  return most;
}();
std::array<std::array<PyObject*, FIRST_VALUES>, KIND_NAMES.size()> VALID_BY_FIRST{};

// The whole dictionary, key by key, from an empty one. kind is borrowed.
PyObject* build(const ValidationResult& result, PyObject* kind) {
  DictBuilder d;
  d.set_bool("is_valid", result.is_valid);
  d.set_str("compact", result.compact.as_str());
  d.set_str("formatted", result.formatted.as_str());
  if (result.error)
    d.set_text("error", SharedText::of(*result.error));
  else
    d.set_none("error");
  d.set_text("kind", kind);
  add_details(d, result.details, Known(result));
  return d.release();
}

// The shape that each template answers for: a failed result as the
// invariant has it (empty texts, no details), or a valid one.
bool is_plain_failure(const ValidationResult& r) {
  return !r.is_valid && r.error && r.compact.empty() && r.formatted.empty() && r.details.index() == 0;
}

// A valid result of the details type at index, with placeholder values.
template <std::size_t... I>
ValidationResult placeholder(std::size_t index, std::index_sequence<I...>) {
  ValidationResult result;
  ((index == I ? (void)(result = ValidationResult::valid({}, {}, std::variant_alternative_t<I, types::ResultDetails>{}))
               : (void)0),
   ...);
  return result;
}
ValidationResult placeholder(std::size_t index) {
  return placeholder(index, std::make_index_sequence<DETAILS_TYPES>{});
}

// The template in slot, built from result and kind (borrowed) if it is the
// first use. Borrowed, or nullptr with the exception set.
template <typename MakeResult>
PyObject* template_of(PyObject*& slot, MakeResult make_result, PyObject* kind) {
  if (slot == nullptr) slot = build(make_result(), kind);
  return slot;
}

// The template of a valid result of a kind whose details x begin with an
// enum field, for that field's value. Borrowed, or nullptr with the
// exception set.
template <typename Details>
PyObject* first_value_template(const Details& x, std::size_t kind) {
  return template_of(
      VALID_BY_FIRST[kind][first_value(x)],
      [&x] {
        constexpr auto member = std::get<0>(types::table_of<Details>()).member;
        Details only_first{};
        only_first.*member = x.*member;
        return ValidationResult::valid({}, {}, only_first);
      },
      detail::text_object(kind));
}

// The same for a result whose details type is known only at run time.
PyObject* kind_template(const ValidationResult& result, std::size_t kind) {
  return std::visit(
      [&](const auto& x) -> PyObject* {
        using Details = std::remove_cvref_t<decltype(x)>;
        if constexpr (first_is_enum<Details>()) {
          return first_value_template(x, kind);
        } else {
          return nullptr;  // never called for it
        }
      },
      result.details);
}

// Whether each details type, by index, has a first enum field.
template <std::size_t... I>
constexpr std::array<bool, DETAILS_TYPES> first_enums(std::index_sequence<I...>) {
  return {first_is_enum<std::variant_alternative_t<I, types::ResultDetails>>()...};
}
constexpr auto FIRST_IS_ENUM = first_enums(std::make_index_sequence<DETAILS_TYPES>{});

// The compact and formatted texts of a valid result, into a copy of its
// template; answers the Known of its compact str for the details.
Known put_texts(DictBuilder& d, const ValidationResult& result, InputText input, OwnedRef& compact) {
  const std::string_view compact_text = result.compact.as_str();
  const std::string_view formatted_text = result.formatted.as_str();
  // An input already compact or already formatted is its own answer: no
  // new str. (A subclass of str is not: the answers are plain str.) Each
  // text is compared with the input once.
  PyObject* given = input.object != nullptr && PyUnicode_CheckExact(input.object) ? input.object : nullptr;
  const bool compact_is_input = given != nullptr && compact_text == input.text;
  if (compact_is_input) Py_INCREF(given);
  // Held here too: a failed insertion releases the dictionary's reference.
  compact.reset(compact_is_input ? given : to_pystr(compact_text));
  const Known known(result, compact_text, compact.get());
  Py_XINCREF(compact.get());
  d.set("compact", compact.get());
  if (given != nullptr && formatted_text == input.text) {
    Py_INCREF(given);
    d.set("formatted", given);
  } else {
    d.set("formatted", known.str(formatted_text));
  }
  return known;
}

PyObject* valid_from_template(const ValidationResult& result, std::size_t kind, InputText input) {
  const std::size_t details = result.details.index();
  const bool kind_in_template = details == KIND_DETAILS[kind];
  // The visit for a template per value only where there is one to pick.
  const bool first_in_template = kind_in_template && FIRST_IS_ENUM[details];
  PyObject* model =
      first_in_template ? kind_template(result, kind)
      : kind_in_template
          ? template_of(
                VALID[kind], [kind] { return placeholder(KIND_DETAILS[kind]); }, detail::text_object(kind))
          : template_of(VALID_ANY_KIND[details], [details] { return placeholder(details); }, Py_None);
  if (model == nullptr) return nullptr;
  DictBuilder d(model);
  OwnedRef compact(nullptr);
  const Known known = put_texts(d, result, input, compact);
  if (!kind_in_template) d.set_text("kind", detail::text_object(kind));
  add_details(d, result.details, known, first_in_template ? 1 : 0);
  return d.release();
}

PyObject* from_templates(const ValidationResult& result, std::size_t kind, InputText input = {}) {
  if (is_plain_failure(result)) {
    const types::ErrorKind error = *result.error;
    PyObject* model = template_of(
        INVALID[kind][static_cast<std::size_t>(error)], [error] { return ValidationResult::invalid(error); },
        detail::text_object(kind));
    return model == nullptr ? nullptr : PyDict_Copy(model);
  }
  if (result.is_valid && !result.error) return valid_from_template(result, kind, input);
  return build(result, detail::text_object(kind));
}

// The details type of each kind's strict results, in the same order (its
// lenient one for a kind without a strict form).
constexpr auto KIND_STRICT_DETAILS = [] {
  std::array<std::size_t, KIND_NAMES.size()> indices{};
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = validators::kinds::KINDS[i].strict_details;
  return indices;
}();
// The templates of a strict form's valid results, with its kind.
std::array<PyObject*, KIND_NAMES.size()> VALID_STRICT{};

// A valid result of kind K whose details are of the type at DETAILS, known
// when the program is compiled: written with no visit and no pick of its
// template at run time. slot holds the template of that type with the kind.
template <std::size_t K, std::size_t DETAILS>
PyObject* valid_of_kind(const ValidationResult& result, InputText input, PyObject*& slot) {
  using Details = std::variant_alternative_t<DETAILS, types::ResultDetails>;
  const Details& x = *std::get_if<DETAILS>(&result.details);
  PyObject* model = nullptr;
  if constexpr (first_is_enum<Details>()) {
    static_assert(DETAILS == KIND_DETAILS[K], "a template per value is the lenient form's");
    model = first_value_template(x, K);
  } else {
    model = template_of(slot, [] { return placeholder(DETAILS); }, detail::text_object(K));
  }
  if (model == nullptr) return nullptr;
  DictBuilder d(model);
  OwnedRef compact(nullptr);
  const Known known = put_texts(d, result, input, compact);
  add_details(d, x, known, first_is_enum<Details>() ? 1 : 0);
  return d.release();
}

// The result of kind K: a valid one of its own details type, or of its
// strict form's, by valid_of_kind; any other by the templates' general way.
template <std::size_t K>
PyObject* kind_result(const ValidationResult& result, InputText input) {
  constexpr std::size_t LENIENT = KIND_DETAILS[K], STRICT = KIND_STRICT_DETAILS[K];
  if (result.is_valid && !result.error) {
    const std::size_t details = result.details.index();
    if (details == LENIENT) return valid_of_kind<K, LENIENT>(result, input, VALID[K]);
    if constexpr (STRICT != LENIENT && !first_is_enum<std::variant_alternative_t<STRICT, types::ResultDetails>>()) {
      if (details == STRICT) return valid_of_kind<K, STRICT>(result, input, VALID_STRICT[K]);
    }
  }
  return from_templates(result, K, input);
}

using KindResult = PyObject* (*)(const ValidationResult&, InputText);
template <std::size_t... K>
constexpr std::array<KindResult, sizeof...(K)> kind_results(std::index_sequence<K...>) {
  return {&kind_result<K>...};
}
constexpr auto KIND_RESULTS = kind_results(std::make_index_sequence<KIND_NAMES.size()>{});

}  // namespace

PyObject* result_to_pydict(const ValidationResult& result, ResultKind kind, InputText input) {
  return KIND_RESULTS[kind.index()](result, input);
}

PyObject* result_to_pydict(const ValidationResult& result, std::string_view kind) {
  for (std::size_t i = 0; i < KIND_NAMES.size(); ++i)
    if (KIND_NAMES[i] == kind) return from_templates(result, i);
  OwnedRef text(to_pystr(kind));
  return text ? build(result, text.get()) : nullptr;
}

}  // namespace norvalt::python
