#pragma once

#include <string_view>

namespace norvalt::validators::iban_national {

// The check digits that a country's own account numbers carry inside the
// BBAN, one function per rule. Each takes the BBAN of an IBAN that passed
// the lenient tests and the registry's shape (so it has its country's length
// and digits wherever the registry puts them) and answers whether they hold.
using Check = bool (*)(std::string_view bban) noexcept;

// ISO 7064 MOD 97-10 over the whole BBAN, the last two digits its check
// pair (02 to 98): BA, ME, MK, PT, RS, SI, TL, XK.
bool mod97_10(std::string_view bban) noexcept;
// The two-digit key of the French RIB over digits only (01 to 97): MR, TN.
bool rib_key(std::string_view bban) noexcept;
// The RIB key with the letters of the account read as the French table
// has them (A and J as 1, ..., Z as 9): FR, MC.
bool france(std::string_view bban) noexcept;
// The last two digits are the first ten mod 97, 97 for 0.
bool belgium(std::string_view bban) noexcept;

// Weighted sums of digits, one check digit per group.
bool albania(std::string_view bban) noexcept;
bool czech_slovak(std::string_view bban) noexcept;  // CZ, SK
bool estonia(std::string_view bban) noexcept;
bool spain(std::string_view bban) noexcept;
bool finland(std::string_view bban) noexcept;
bool hungary(std::string_view bban) noexcept;
bool iceland(std::string_view bban) noexcept;
bool norway(std::string_view bban) noexcept;
bool poland(std::string_view bban) noexcept;

// ISO 7064 MOD 11,10 over the bank code and over the account number.
bool croatia(std::string_view bban) noexcept;

// The CIN letter in front of the Italian BBAN: IT, SM.
bool italy(std::string_view bban) noexcept;

}  // namespace norvalt::validators::iban_national
