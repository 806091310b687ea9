#pragma once

#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "types/details.h"
#include "types/validation_result.h"

namespace norvalt::validators::in::pan {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = [] {
  using E = types::ErrorKind;
  return types::ErrorSet{E::InvalidLength, E::InvalidCharset, E::InvalidStructure};
}();

// The holder type of the fourth letter, or nothing for a letter the Income
// Tax Department does not assign.
constexpr std::optional<types::PanHolder> holder(char letter) noexcept {
  using H = types::PanHolder;
  switch (letter) {
    case 'A': return H::AssociationOfPersons;
    case 'B': return H::BodyOfIndividuals;
    case 'C': return H::Company;
    case 'F': return H::Firm;
    case 'G': return H::Government;
    case 'H': return H::HinduUndividedFamily;
    case 'J': return H::ArtificialJuridicalPerson;
    case 'K': return H::Krish;
    case 'L': return H::LocalAuthority;
    case 'P': return H::Individual;
    case 'T': return H::Trust;
    default: return std::nullopt;
  }
}

// The shape of a compact PAN: five letters, four digits, a letter.
constexpr bool has_shape(std::string_view pan) noexcept {
  if (pan.size() != 10) return false;
  for (std::size_t i = 0; i < 10; ++i) {
    const auto c = static_cast<unsigned char>(pan[i]);
    if (i >= 5 && i < 9 ? !text::is_digit(c) : !text::is_upper(c)) return false;
  }
  return true;
}

// Whether a PAN of the right shape is one that is issued: a known holder
// type and a serial number from 0001.
constexpr bool is_issued(std::string_view pan) noexcept {
  return holder(pan[3]).has_value() && pan.substr(5, 4) != "0000";
}

// Indian Permanent Account Number: five letters (the fourth the holder's
// type), a serial number of four digits from 0001 and a letter. The last
// letter is a check character of an unpublished rule: a format check.
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

}  // namespace norvalt::validators::in::pan
