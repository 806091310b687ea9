#pragma once

#include <string_view>

#include "text/compaction.h"
#include "types/error_kind.h"
#include "types/validation_result.h"
#include "validators/parties/isni.h"

namespace norvalt::validators::orcid {

// The codes validate can give.
inline constexpr types::ErrorSet ERRORS = isni::ERRORS;

// The compaction of the ISNI, whose format ORCID iDs have.
inline constexpr text::CompactionRule COMPACTION = isni::COMPACTION;

// ORCID iD: an ISNI by its shape and check character, shown in four groups
// of four joined by hyphens; a valid ORCID iD has no details.
types::ValidationResult validate(std::string_view input) noexcept;

// The verdict of validate alone, without building the result.
bool is_valid(std::string_view input) noexcept;

namespace strict {

// The codes validate can give: the lenient ones and invalid_prefix.
inline constexpr types::ErrorSet ERRORS = orcid::ERRORS | types::ErrorSet{types::ErrorKind::InvalidPrefix};

// An ORCID iD that ORCID can have issued: valid for the lenient form and
// within a block ISNI reserved for ORCID (invalid_prefix otherwise).
types::ValidationResult validate(std::string_view input) noexcept;

bool is_valid(std::string_view input) noexcept;

// Whether sixteen compact characters lie within a reserved block.
bool in_orcid_block(std::string_view compact) noexcept;

}  // namespace strict

}  // namespace norvalt::validators::orcid
