#include "python/json_lines.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "python/binding.h"
#include "python/keys.h"
#include "python/result_dict.h"
#include "text/utf8.h"
#include "types/fields.h"
#include "validators/kinds.h"

namespace norvalt::python {
namespace {

namespace kinds = validators::kinds;

using text::is_ascii;
using text::is_utf8;

// The bytes json.dumps(..., ensure_ascii=False) escapes: quotes,
// backslashes and the C0 controls; everything else is written as it is.
constexpr auto ESCAPED = [] {
  std::array<bool, 256> escaped{};
  for (int c = 0; c < 0x20; ++c) escaped[c] = true;
  escaped['"'] = escaped['\\'] = true;
  return escaped;
}();

// The most bytes a text takes as a JSON string: each byte may become \u00XX.
constexpr std::size_t json_text_bound(std::size_t size) noexcept { return 6 * size + 2; }

// Writes text as a JSON string at p (room for json_text_bound(size) bytes);
// answers the end.
char* write_json_text(char* p, std::string_view text) noexcept {
  static constexpr char HEX[] = "0123456789abcdef";
  *p++ = '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!ESCAPED[c]) {
      *p++ = ch;
      continue;
    }
    *p++ = '\\';
    switch (c) {
      case '"': *p++ = '"'; break;
      case '\\': *p++ = '\\'; break;
      case '\n': *p++ = 'n'; break;
      case '\r': *p++ = 'r'; break;
      case '\t': *p++ = 't'; break;
      case '\b': *p++ = 'b'; break;
      case '\f': *p++ = 'f'; break;
      default:
        *p++ = 'u';
        *p++ = '0';
        *p++ = '0';
        *p++ = HEX[c >> 4];
        *p++ = HEX[c & 15];
    }
  }
  *p++ = '"';
  return p;
}

template <std::size_t N>
char* write_literal(char* p, const char (&text)[N]) noexcept {
  std::memcpy(p, text, N - 1);
  return p + N - 1;
}

char* write_int(char* p, long value) noexcept {
  char digits[24];
  std::size_t n = 0;
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *p++ = '-';
  while (n > 0) *p++ = digits[--n];
  return p;
}

// The block's answers, written straight into the bytearray that is
// answered: grown by doubling, never zero-filled, cut to size at the end.
class Buffer {
 public:
  Buffer() : array_(PyByteArray_FromStringAndSize(nullptr, 0)) {}
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  explicit operator bool() const noexcept { return static_cast<bool>(array_); }
  // Room for n more bytes at end(); false with MemoryError set when short.
  bool reserve(std::size_t n) noexcept {
    if (capacity_ - size_ >= n) return true;
    std::size_t capacity = capacity_ == 0 ? std::size_t{1} << 16 : capacity_;
    while (capacity - size_ < n) capacity *= 2;
    if (PyByteArray_Resize(array_.get(), static_cast<Py_ssize_t>(capacity)) != 0) return false;
    data_ = PyByteArray_AsString(array_.get());
    capacity_ = capacity;
    return true;
  }
  char* end() noexcept { return data_ + size_; }
  void set_end(char* end) noexcept { size_ = static_cast<std::size_t>(end - data_); }
  void append(std::string_view text) {
    if (!reserve(text.size())) throw std::bad_alloc();
    std::memcpy(end(), text.data(), text.size());
    size_ += text.size();
  }
  // The bytearray of what was written (new reference), or nullptr with the error set.
  PyObject* release() noexcept {
    if (PyByteArray_Resize(array_.get(), static_cast<Py_ssize_t>(size_)) != 0) return nullptr;
    return array_.release();
  }

 private:
  OwnedRef array_;
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Appends text as a JSON string.
void append_json_text(Buffer& out, std::string_view text) {
  if (!out.reserve(json_text_bound(text.size()))) throw std::bad_alloc();  // MemoryError set
  out.set_end(write_json_text(out.end(), text));
}

// One record's JSON object, written key by key with the calls of the dict
// builder (python/dict_builder.h), so that the details below read as
// python/result_dict.cpp's: the same keys, in the same order, of the same
// types. It writes through p into room reserved beforehand (RESULT_BOUND
// covers every field of any result). A text that is not UTF-8 (which the
// dict would refuse) marks the record for the dict path instead.
class JsonWriter {
 public:
  explicit JsonWriter(char* p) : p_(p) {}
  bool ok() const noexcept { return ok_; }
  char* end() const noexcept { return p_; }

  void set_str(std::string_view key, std::string_view text) {
    if (!is_utf8(text)) ok_ = false;
    name(key);
    p_ = write_json_text(p_, text);
  }
  void set_int(std::string_view key, long value) {
    name(key);
    p_ = write_int(p_, value);
  }
  void set_bool(std::string_view key, bool value) {
    name(key);
    p_ = value ? write_literal(p_, "true") : write_literal(p_, "false");
  }
  void set_none(std::string_view key) {
    name(key);
    p_ = write_literal(p_, "null");
  }
  template <std::size_t N>
  void set_code(std::string_view key, const types::Code<N>& code) {
    // as the dict builder: a code that is not UTF-8 shows as the empty text
    name(key);
    p_ = write_json_text(p_, is_utf8(code.as_str()) ? code.as_str() : std::string_view{});
  }

 private:
  void name(std::string_view key) {
    p_ = write_literal(p_, ", \"");
    std::memcpy(p_, key.data(), key.size());
    p_ += key.size();
    p_ = write_literal(p_, "\": ");
  }
  char* p_;
  bool ok_ = true;
};

// Room enough for every field of a result: its texts (each at most 255
// bytes, each byte at most six when escaped), keys and small values.
constexpr std::size_t RESULT_BOUND = 8 * json_text_bound(255) + 1024;

// One field's value, by its type, as the dictionary writer gives it.
template <std::size_t N>
void put(JsonWriter& d, std::string_view key, const types::Code<N>& code) {
  d.set_code(key, code);
}
template <std::size_t N>
void put(JsonWriter& d, std::string_view key, const types::ShortCode<N>& code) {
  d.set_str(key, code.as_str());
}
void put(JsonWriter& d, std::string_view key, std::uint8_t number) { d.set_int(key, number); }
template <typename Enum>
  requires std::is_enum_v<Enum>
void put(JsonWriter& d, std::string_view key, Enum value) {
  d.set_str(key, types::name(value));
}
template <typename T>
void put(JsonWriter& d, std::string_view key, const std::optional<T>& value) {
  if (value)
    put(d, key, *value);
  else
    d.set_none(key);
}

template <typename Details>
void add_details(JsonWriter& d, const Details& x) {
  types::for_each_field(x, [&](std::string_view key, const auto& value) { put(d, key, value); });
}

// Appends the JSON line of a valid UTF-8 line and its result, as
// result_to_pydict would give it; false when only the dict path can.
bool append_result(Buffer& out, std::string_view line, const types::ValidationResult& result, std::string_view kind) {
  if (!out.reserve(json_text_bound(line.size()) + RESULT_BOUND + 16)) throw std::bad_alloc();
  // (MemoryError is already set; the bad_alloc only unwinds to json_lines.)
  char* p = write_literal(out.end(), "{\"input\": ");
  JsonWriter d(write_json_text(p, line));
  d.set_bool("is_valid", result.is_valid);
  d.set_str("compact", result.compact.as_str());
  d.set_str("formatted", result.formatted.as_str());
  if (result.error)
    d.set_str("error", types::name(*result.error));
  else
    d.set_none("error");
  d.set_str("kind", kind);
  std::visit([&](const auto& details) { add_details(d, details); }, result.details);
  if (!d.ok()) return false;
  out.set_end(write_literal(d.end(), "}\n"));
  return true;
}

// Appends a str object as UTF-8 JSON text. False with the error set.
bool append_json_str(Buffer& out, PyObject* text) {
  const Utf8Text utf8("value", text);  // the bytes as the build reads a str's
  if (!utf8) return false;
  append_json_text(out, utf8.view());
  return true;
}

// Appends one value of a result dict as json.dumps writes it. False with
// the error set (a value of a type no result holds is a SystemError).
bool append_json_value(Buffer& out, PyObject* value) {
  if (value == Py_None) {
    out.append("null");
  } else if (value == Py_True) {
    out.append("true");
  } else if (value == Py_False) {
    out.append("false");
  } else if (PyUnicode_Check(value)) {
    return append_json_str(out, value);
  } else if (PyLong_Check(value)) {
    const long long number = PyLong_AsLongLong(value);
    if (number == -1 && PyErr_Occurred()) return false;
    out.append(std::to_string(number));
  } else {
    PyErr_SetString(PyExc_SystemError, "_json_lines: a result value of an unexpected type");
    return false;
  }
  return true;
}

// Appends the JSON line of one valid UTF-8 line and its result dict.
bool append_record(Buffer& out, std::string_view line, PyObject* result) {
  out.append("{\"input\": ");
  append_json_text(out, line);
  Py_ssize_t position = 0;
  PyObject* key = nullptr;
  PyObject* value = nullptr;
  while (PyDict_Next(result, &position, &key, &value)) {
    out.append(", ");
    const std::string_view name = key_name(key);
    if (!name.empty()) {
      append_json_text(out, name);
    } else if (!PyUnicode_Check(key) || !append_json_str(out, key)) {
      if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "_json_lines: a key that is not a str");
      return false;
    }
    out.append(": ");
    if (!append_json_value(out, value)) return false;
  }
  out.append("}\n");
  return true;
}

// Reads the text of a bytes or bytearray argument.
bool read_data(PyObject* data, std::string_view& view) {
  if (PyBytes_Check(data)) {
    char* bytes = nullptr;
    Py_ssize_t size = 0;
    if (PyBytes_AsStringAndSize(data, &bytes, &size) != 0) return false;
    view = {bytes, static_cast<std::size_t>(size)};
    return true;
  }
  if (PyByteArray_Check(data)) {
    view = {PyByteArray_AsString(data), static_cast<std::size_t>(PyByteArray_Size(data))};
    return true;
  }
  raise_error(PyExc_TypeError, "argument 'data': a bytes or bytearray object is required");
  return false;
}

PyObject* run(const kinds::Kind& kind, std::string_view data, bool quiet, bool at_end) {
  std::size_t end = data.size();
  if (!at_end) {
    const std::size_t last = data.rfind('\n');
    end = last == std::string_view::npos ? 0 : last + 1;
  }
  Buffer out;
  if (!out || !out.reserve(quiet ? end / 4 : end * 8)) return nullptr;  // a block's usual answers
  OwnedRef not_utf8(PyList_New(0));
  if (!not_utf8) return nullptr;
  bool all_valid = true;
  Py_ssize_t lines = 0;
  const bool ascii = is_ascii(data.substr(0, end));  // the usual block: no line to check
  for (std::size_t start = 0; start < end; ++lines) {
    const std::size_t newline = data.find('\n', start);
    const std::size_t stop = newline == std::string_view::npos || newline >= end ? end : newline;
    std::string_view line = data.substr(start, stop - start);
    start = stop == end ? end : stop + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!ascii && !is_utf8(line)) {
      all_valid = false;
      OwnedRef index(PyLong_FromSsize_t(lines));
      if (!index || PyList_Append(not_utf8.get(), index.get()) != 0) return nullptr;
      continue;
    }
    if (quiet && kind.is_valid(line)) continue;
    const types::ValidationResult result = kind.validate(line);
    if (!result.is_valid)
      all_valid = false;
    else if (quiet)
      continue;
    if (append_result(out, line, result, kind.name)) continue;
    OwnedRef record(result_to_pydict(result, kind.name));
    if (!record || !append_record(out, line, record.get())) return nullptr;
  }
  OwnedRef output(out.release());
  if (!output) return nullptr;
  return Py_BuildValue("(OnnOO)", output.get(), static_cast<Py_ssize_t>(end), lines, all_valid ? Py_True : Py_False,
                       not_utf8.get());
}

}  // namespace

PyObject* json_lines(PyObject* const* arguments) {
  PyObject* kind_name = arguments[0];
  if (!PyUnicode_Check(kind_name)) {
    raise_not_str("kind", kind_name);
    return nullptr;
  }
  const Utf8Text name("kind", kind_name);
  if (!name) return nullptr;
  const kinds::Kind* kind = kinds::find(name.view());
  if (kind == nullptr) {
    raise_error(PyExc_ValueError, "_json_lines: no kind %R", kind_name);
    return nullptr;
  }
  std::string_view data;
  if (!read_data(arguments[1], data)) return nullptr;
  const int quiet = PyObject_IsTrue(arguments[2]);
  if (quiet < 0) return nullptr;
  const int at_end = PyObject_IsTrue(arguments[3]);
  if (at_end < 0) return nullptr;
  try {
    return run(*kind, data, quiet != 0, at_end != 0);
  } catch (const std::bad_alloc&) {
    // a Buffer that could not grow has set MemoryError already
    return PyErr_Occurred() ? nullptr : PyErr_NoMemory();
  }
}

}  // namespace norvalt::python
