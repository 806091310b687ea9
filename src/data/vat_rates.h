#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace norvalt::data::vat_rates {

// Reduced rates held inline, in percent, ascending; a record stays on one line.
class RateList {
 public:
  static constexpr std::size_t CAPACITY = 3;

  constexpr RateList() noexcept = default;
  consteval RateList(std::initializer_list<float> rates) {
    if (rates.size() > CAPACITY) throw "more reduced rates than RateList holds";
    std::copy(rates.begin(), rates.end(), rates_.begin());
    count_ = static_cast<std::uint8_t>(rates.size());
  }

  constexpr std::size_t size() const noexcept { return count_; }
  constexpr bool empty() const noexcept { return count_ == 0; }
  constexpr float operator[](std::size_t i) const noexcept { return rates_[i]; }
  constexpr const float* begin() const noexcept { return rates_.data(); }
  constexpr const float* end() const noexcept { return rates_.data() + count_; }

 private:
  std::array<float, CAPACITY> rates_{};
  std::uint8_t count_ = 0;
};

struct VatRate {
  std::string_view country;  // ISO 3166-1 alpha-2 code, the table's key
  float standard_rate;       // percent, the single-precision number nearest the decimal rate
  RateList reduced_rates;
};

// The rates stored under exactly these bytes, or nullptr.
const VatRate* get(std::string_view country) noexcept;

}  // namespace norvalt::data::vat_rates
