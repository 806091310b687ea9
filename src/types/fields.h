#pragma once

// Reading the field tables of types/details.h: every writer of the answers
// (dictionary, JSON line, Arrow column), the fuzz invariants and the key
// interning walk a details struct through these, so its fields are written
// down once, beside it.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "types/details.h"

namespace norvalt::types {

template <typename Details>
constexpr auto table_of() noexcept {
  return fields(static_cast<const Details*>(nullptr));
}

namespace field_detail {
template <typename T>
struct is_optional : std::false_type {};
template <typename T>
struct is_optional<std::optional<T>> : std::true_type {};
}  // namespace field_detail

// Calls f(name, value) for every field of details, in the table's order, an
// inlined struct's fields in its place.
template <typename Details, typename F>
constexpr void for_each_field(const Details& details, F&& f);

template <typename Details, typename F, typename Owner, typename Member>
constexpr void visit_field(const Details& details, F& f, const Field<Owner, Member>& field) {
  f(field.name, details.*(field.member));
}
template <typename Details, typename F, typename Owner, typename Member>
constexpr void visit_field(const Details& details, F& f, const Inlined<Owner, Member>& inlined) {
  for_each_field(details.*(inlined.member), f);
}
template <typename Details, typename F, typename Table, std::size_t... I>
constexpr void visit_fields(const Details& details, F& f, const Table& table, std::index_sequence<I...>) {
  (visit_field(details, f, std::get<I>(table)), ...);
}
template <typename Details, typename F>
constexpr void for_each_field(const Details& details, F&& f) {
  constexpr auto table = table_of<Details>();
  visit_fields(details, f, table, std::make_index_sequence<std::tuple_size_v<decltype(table)>>{});
}

// What a field is to a reader of the answers.
enum class FieldType : std::uint8_t { Str, Int, Name, Bool };  // Name: an enum's name, a str of a fixed set

template <typename T>
constexpr FieldType field_type() noexcept {
  if constexpr (field_detail::is_optional<T>::value)
    return field_type<typename T::value_type>();
  else if constexpr (std::is_enum_v<T>)
    return FieldType::Name;
  else if constexpr (std::is_same_v<T, bool>)
    return FieldType::Bool;
  else if constexpr (std::is_integral_v<T>)
    return FieldType::Int;
  else
    return FieldType::Str;
}

struct FieldInfo {
  std::string_view name;
  FieldType type = FieldType::Str;
  bool nullable = false;
  // FieldType::Name: the enum's name for readers, its count and the i-th name
  std::string_view type_name;
  std::size_t value_count = 0;
  std::string_view (*value_name)(std::size_t) = nullptr;
};

template <typename Enum>
constexpr std::string_view nth_name(std::size_t i) noexcept {
  return name(static_cast<Enum>(i));
}

template <typename Details>
constexpr std::size_t field_count() noexcept {
  std::size_t n = 0;
  for_each_field(Details{}, [&](std::string_view, const auto&) { ++n; });
  return n;
}

// Every field of Details, flattened, as its readers see it.
template <typename Details>
constexpr auto field_infos() noexcept {
  std::array<FieldInfo, field_count<Details>()> infos{};
  std::size_t i = 0;
  for_each_field(Details{}, [&](std::string_view name, const auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    using Plain = typename std::conditional_t<field_detail::is_optional<T>::value, T, std::optional<T>>::value_type;
    FieldInfo info{name, field_type<T>(), field_detail::is_optional<T>::value, {}, 0, nullptr};
    if constexpr (std::is_enum_v<Plain>) {
      info.type_name = type_name(Plain{});
      info.value_count = enum_count(Plain{});
      info.value_name = &nth_name<Plain>;
    }
    infos[i++] = info;
  });
  return infos;
}

template <typename Details>
inline constexpr auto FIELD_INFOS = field_infos<Details>();

// The flattened fields of one alternative of ResultDetails.
struct FieldList {
  const FieldInfo* data = nullptr;
  std::size_t size = 0;
  constexpr const FieldInfo* begin() const noexcept { return data; }
  constexpr const FieldInfo* end() const noexcept { return data + size; }
  constexpr const FieldInfo& operator[](std::size_t i) const noexcept { return data[i]; }
};

template <std::size_t... I>
constexpr auto fields_of_alternatives(std::index_sequence<I...>) noexcept {
  return std::array<FieldList, sizeof...(I)>{
      FieldList{FIELD_INFOS<std::variant_alternative_t<I, ResultDetails>>.data(),
                FIELD_INFOS<std::variant_alternative_t<I, ResultDetails>>.size()}...};
}

// By index of the alternative of ResultDetails.
inline constexpr auto FIELDS_OF_DETAILS =
    fields_of_alternatives(std::make_index_sequence<std::variant_size_v<ResultDetails>>{});

// The place of Details among the alternatives of ResultDetails.
template <typename Details>
constexpr std::size_t details_index() noexcept {
  return ResultDetails(std::in_place_type<Details>).index();
}

inline constexpr std::size_t DETAILS_TYPES = std::variant_size_v<ResultDetails>;

}  // namespace norvalt::types
