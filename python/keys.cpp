#include "python/keys.h"

#include "python/lookups.h"

namespace norvalt::python {

// Filled by intern_keys() during the module's one initialisation and only
// read afterwards; the references are held for the life of the process,
// like the module itself (which can never be created a second time).
std::array<PyObject*, KEY_NAMES.size()> detail::INTERNED{};
std::array<PyObject*, detail::TEXT_NAMES.size()> detail::TEXTS{};

namespace {
using detail::INTERNED;
using detail::TEXTS;

// Two capital letters (676), two digits (100) and one ASCII character (128,
// the check characters): about 50 KiB of small str objects, against a str
// made and freed for every country code or check digit per call. Each made on
// its first use, so that the import makes none.
constexpr std::size_t LETTER_PAIRS = 26 * 26, DIGIT_PAIRS = 100, ONE_CHARACTER = LETTER_PAIRS + DIGIT_PAIRS;
std::array<PyObject*, ONE_CHARACTER + 128> CODES{};

// The slot of a two-byte code in CODES, or CODES.size() for any other text.
std::size_t code_slot(std::string_view text) noexcept {
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80)
    return ONE_CHARACTER + static_cast<unsigned char>(text[0]);
  if (text.size() != 2) return CODES.size();
  const unsigned a = static_cast<unsigned char>(text[0]);
  const unsigned b = static_cast<unsigned char>(text[1]);
  if (a - 'A' < 26 && b - 'A' < 26) return (a - 'A') * 26 + (b - 'A');
  if (a - '0' < 10 && b - '0' < 10) return LETTER_PAIRS + (a - '0') * 10 + (b - '0');
  return CODES.size();
}

// Makes each missing object of table from its text (kept from an
// initialisation that failed later otherwise).
template <std::size_t N, typename TextOf>
bool fill(std::array<PyObject*, N>& table, TextOf text_of, bool intern) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i] != nullptr) continue;
    const std::string_view text = text_of(i);
    PyObject* object = to_pystr(text);
    if (object == nullptr) return false;
    if (intern) PyUnicode_InternInPlace(&object);
    table[i] = object;
  }
  return true;
}

}  // namespace

std::string_view key_name(PyObject* key) noexcept {
  for (std::size_t i = 0; i < KEY_NAMES.size(); ++i)
    if (INTERNED[i] == key) return KEY_NAMES[i];
  return {};
}

PyObject* code_text(std::string_view text) {
  const std::size_t slot = code_slot(text);
  if (slot == CODES.size()) return to_pystr(text);
  PyObject*& shared = CODES[slot];
  if (shared == nullptr && (shared = to_pystr(text)) == nullptr) return nullptr;
  Py_INCREF(shared);
  return shared;
}

bool intern_keys() noexcept {
  return fill(
             INTERNED, [](std::size_t i) { return KEY_NAMES[i]; }, true) &&
         fill(TEXTS, [](std::size_t i) { return detail::TEXT_NAMES[i]; }, true) && create_record_templates();
}

}  // namespace norvalt::python
