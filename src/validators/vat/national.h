#pragma once

#include <string_view>

// The national VAT rules, one module per country (EL uses the rule of GR).
// Each takes the national part, the compact number without its two prefix
// letters, and answers whether it has the country's shape and check digit.

namespace norvalt::validators::vat::at { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::be { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::bg { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::cy { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::cz { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::de { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::dk { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::ee { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::es { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::fi { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::fr { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::gb { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::gr { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::hr { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::hu { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::ie { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::it { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::lt { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::lu { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::lv { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::mt { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::nl { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::pl { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::pt { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::ro { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::se { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::si { bool is_valid(std::string_view part) noexcept; }
namespace norvalt::validators::vat::sk { bool is_valid(std::string_view part) noexcept; }
