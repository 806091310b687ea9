// Counts the heap allocations of every operation of the core on a set of
// inputs. malloc and its relatives are replaced by counting versions that
// hand on to the C library, and operator new goes through them, so nothing
// the core could allocate with escapes the count. Prints one line per
// operation and input: "<operation>\t<allocations>\t<input>".

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "algorithms/damm.h"
#include "algorithms/luhn.h"
#include "algorithms/mod97.h"
#include "algorithms/verhoeff.h"
#include "validators/gs1/ean_completion.h"
#include "validators/banking/iban_completion.h"
#include "validators/publishing/isbn_completion.h"
#include "validators/securities/isin_completion.h"
#include "validators/publishing/issn_completion.h"
#include "validators/securities/lei_completion.h"
#include "data/countries.h"
#include "data/currencies.h"
#include "data/vat_rates.h"
#include "validators/banking/bic.h"
#include "validators/banking/credit_card_internal.h"
#include "validators/gs1/ean.h"
#include "validators/internet/email.h"
#include "validators/banking/iban.h"
#include "validators/publishing/isbn_internal.h"
#include "validators/securities/isin_internal.h"
#include "validators/publishing/issn_internal.h"
#include "validators/securities/lei.h"
#include "validators/kinds.h"
#include "validators/vat/national.h"
#include "validators/vat/vat.h"

// ------------------------------------------------------------ the counter

namespace {
long allocations = 0;
}

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
  ++allocations;
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  ++allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) {
  ++allocations;
  return __libc_realloc(pointer, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  ++allocations;
  return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  ++allocations;
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  ++allocations;
  *out = __libc_memalign(alignment, size);
  return *out == nullptr ? 12 /* ENOMEM */ : 0;
}
void free(void* pointer) { __libc_free(pointer); }
}

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// ------------------------------------------------------------ the probes

namespace {

namespace nv = norvalt;
using Texts = std::initializer_list<std::string_view>;

// Keeps a result alive in the optimiser's eyes, so no call is dropped.
template <typename T>
void keep(const T& value) {
  asm volatile("" : : "r"(&value) : "memory");
}

template <typename Operation>
void probe(const char* name, std::string_view input, Operation operation) {
  const long before = allocations;
  keep(operation(input));
  const long made = allocations - before;
  // The printing allocates; it happens after the count is taken. The input
  // is shown in part, its control bytes as '?'.
  std::string shown(input.substr(0, 40));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  std::printf("%s\t%ld\t%s\n", name, made, shown.c_str());
}

int hex_value(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

// Every form of every kind of the registry, on the texts given for that
// kind: lines "<kind>\t<text in hexadecimal>" on standard input.
void kinds() {
  char line[8192];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    std::string_view text(line);
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) continue;
    const nv::validators::kinds::Kind* kind = nv::validators::kinds::find(text.substr(0, tab));
    if (kind == nullptr) {
      std::printf("unknown kind\t1\t%.*s\n", static_cast<int>(tab), text.data());
      continue;
    }
    const std::string name(kind->name);
    std::string bytes;
    for (std::size_t i = tab + 1; i + 1 < text.size(); i += 2)
      bytes += static_cast<char>(hex_value(text[i]) * 16 + hex_value(text[i + 1]));
    const std::string_view x = bytes;
    probe((name + "::validate").c_str(), x, kind->validate);
    probe((name + "::is_valid").c_str(), x, kind->is_valid);
    if (kind->has_strict()) {
      probe((name + "::validate_strict").c_str(), x, kind->validate_strict);
      probe((name + "::is_valid_strict").c_str(), x, kind->is_valid_strict);
    }
  }
}

// The helpers behind the validators, on inputs from each of their branches.
void helpers(const std::string& long_text) {
  for (std::string_view x : Texts{"DE89 3704 0044 0532 0130 00", "de89370400440532013001", "XX4312", "DE43", "",
                                  std::string_view(long_text)}) {
    probe("mod97::checked_rotated_remainder", x,
          [](std::string_view t) { return nv::algorithms::mod97::checked_rotated_remainder(t, 4); });
  }
  for (std::string_view x : Texts{"4000000000000002", "370000000000002", "6011000000000004"}) {
    probe("credit_card::detect_brand", x, nv::validators::credit_card::detect_brand);
    probe("credit_card::format_card", x, [](std::string_view digits) {
      return nv::validators::credit_card::format_card(digits, nv::validators::credit_card::detect_brand(digits));
    });
  }
  for (std::string_view x : Texts{"0-306-40615-2", "080442957x", "978-0-306-40615-7", "9791090636071", "0306406153",
                                  "03064X6152", "1234567890123", "ISBN 0306406152", std::string_view(long_text)}) {
    probe("isbn::is_valid_isbn10", x, nv::validators::isbn::is_valid_isbn10);
    probe("isbn::is_valid_isbn13", x, nv::validators::isbn::is_valid_isbn13);
  }
  for (std::string_view x :
       Texts{"1234-5679", "0000-006x", "1234-5678", "1234.5679", "1234567", std::string_view(long_text)}) {
    probe("issn::issn_checksum_valid", x, nv::validators::issn::issn_checksum_valid);
  }
  for (std::string_view x : Texts{"XS0000000017", "de000abc1235", "XS0000000018", "X10000000017", "XS00000000_7",
                                  std::string_view(long_text)}) {
    probe("isin::isin_luhn_valid", x, nv::validators::isin::isin_luhn_valid);
  }
}

void vat_numbers() {
  probe("vat::is_known_country", "GR",
        [](std::string_view x) { return nv::validators::vat::is_known_country(x[0], x[1]); });
}

void algorithms(const std::string& long_text) {
  const std::string zeros_64(64, '0');
  const std::string zeros_65(65, '0');
  for (std::string_view x : Texts{"12345674", "1234 5674", "12345675", "1234.5674", "", std::string_view(zeros_64),
                                  std::string_view(zeros_65), std::string_view(long_text)}) {
    probe("luhn::validate_str", x, nv::algorithms::luhn::validate_str);
    probe("luhn::check_digit", x, nv::algorithms::luhn::check_digit);
    probe("verhoeff::validate_str", x, nv::algorithms::verhoeff::validate_str);
    probe("damm::validate_str", x, nv::algorithms::damm::validate_str);
    probe("verhoeff::check_digit", x, nv::algorithms::verhoeff::check_digit);
    probe("damm::check_digit", x, nv::algorithms::damm::check_digit);
    probe("mod97::remainder", x, [](std::string_view t) { return nv::algorithms::mod97::remainder(t); });
  }
  for (std::string_view x : Texts{"2363", "2364", "5724", "5723"}) {
    probe("verhoeff::validate_str", x, nv::algorithms::verhoeff::validate_str);
    probe("damm::validate_str", x, nv::algorithms::damm::validate_str);
  }
}

// The completions, on texts they complete, texts they refuse and the long text.
void completions(const std::string& long_text) {
  namespace completion = nv::completion;
  const std::string_view long_view(long_text);
  for (std::string_view x : Texts{"DE00 3704 0044 0532 0130 00",
                                  "DE\xC3\xA9\xC3\xA9"
                                  "370400440532013000",
                                  "XX00370400440532013000", "DE003704", "", long_view}) {
    probe("completion::iban::check_digits", x, completion::iban::check_digits);
    probe("completion::iban::make", x, [](std::string_view bban) { return completion::iban::make("DE", bban); });
  }
  for (std::string_view x : Texts{"030640615", "978-0-306-40615", "123456789012", "0-306-40615-2", "978-0-306-40615-7",
                                  "9791090636071", "ISBN", "", long_view}) {
    probe("completion::isbn::check_digit", x, completion::isbn::check_digit);
    probe("completion::isbn::to_isbn13", x, completion::isbn::to_isbn13);
    probe("completion::isbn::to_isbn10", x, completion::isbn::to_isbn10);
  }
  for (std::string_view x : Texts{"1234-567", "400638133393", "9638507", "us 0378 3310 0", "1S000000001",
                                  "ABCD00EFGH12345678", "ABCD00EFGH1234567_", "", long_view}) {
    probe("completion::issn::check_digit", x, completion::issn::check_digit);
    probe("completion::ean::check_digit", x, completion::ean::check_digit);
    probe("completion::isin::check_digit", x, completion::isin::check_digit);
    probe("completion::lei::check_digits", x, completion::lei::check_digits);
  }
}

void lookups(const std::string& long_text) {
  for (std::string_view x : Texts{"stub", "DE", "DEU", "XK", "", std::string_view(long_text)}) {
    probe("countries::get", x, nv::data::countries::get);
    probe("countries::get_by_alpha3", x, nv::data::countries::get_by_alpha3);
  }
  for (std::string_view x : Texts{"EUR", "XDR", "XCG", "eur", "XAU", "BGN", std::string_view(long_text)}) {
    probe("currencies::get", x, nv::data::currencies::get);
  }
  for (std::string_view x : Texts{"FR", "DK", "CH", "EL", std::string_view(long_text)}) {
    probe("vat_rates::get", x, nv::data::vat_rates::get);
  }
}

}  // namespace

int main() {
  // The harness itself: a line that must count exactly one allocation.
  probe("control::new", "int", [](std::string_view) {
    int* p = new int(7);
    const int value = *p;
    delete p;
    return value;
  });
  std::string long_text(300, '1');  // made before any count is taken
  long_text.replace(0, 4, "DE89");
  kinds();
  helpers(long_text);
  vat_numbers();
  algorithms(long_text);
  completions(long_text);
  lookups(long_text);
  return 0;
}
