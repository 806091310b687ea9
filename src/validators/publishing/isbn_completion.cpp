#include "validators/publishing/isbn_completion.h"

#include "algorithms/gs1.h"
#include "algorithms/mod11.h"
#include "completion/answer.h"
#include "text/ascii.h"
#include "text/compaction.h"
#include "validators/publishing/isbn.h"

namespace norvalt::completion::isbn {
namespace {

namespace validator = validators::isbn;

constexpr text::Compactor COMPACT{validator::COMPACTION};

}  // namespace

answer::Text check_digit(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view rest) -> answer::Text {
    if (!text::all_digits(rest)) return std::nullopt;
    if (rest.size() == 9) return answer::character(algorithms::mod11::check_character(rest));
    if (rest.size() == 12 && validator::has_978_or_979(rest))
      return answer::character(algorithms::gs1::check_digit(rest));
    return std::nullopt;
  });
}

answer::Text to_isbn13(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view compact) -> answer::Text {
    if (validator::test(compact)) return std::nullopt;
    if (compact.size() == 10) return answer::text(validator::to_isbn13(compact).as_str());
    return answer::text(compact);
  });
}

answer::Text to_isbn10(std::string_view input) noexcept {
  return COMPACT.on_compact(input, answer::Text{}, [](std::string_view compact) -> answer::Text {
    if (validator::test(compact)) return std::nullopt;
    if (compact.size() == 10) return answer::text(compact);
    // 979 numbers have no ISBN-10 form.
    if (compact.starts_with("978")) return answer::text(validator::to_isbn10(compact).as_str());
    return std::nullopt;
  });
}

}  // namespace norvalt::completion::isbn
