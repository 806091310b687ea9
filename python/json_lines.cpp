#include "python/json_lines.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Writes text escaped as inside a JSON string at p (room for 6 * size
// bytes); answers the end.
char* write_json_body(char* p, std::string_view text) noexcept {
  static constexpr char HEX[] = "0123456789abcdef";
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
  return p;
}

// Writes text as a JSON string at p (room for json_text_bound(size) bytes);
// answers the end.
char* write_json_text(char* p, std::string_view text) noexcept {
  *p++ = '"';
  p = write_json_body(p, text);
  *p++ = '"';
  return p;
}

template <std::size_t N>
char* write_literal(char* p, const char (&text)[N]) noexcept {
  std::memcpy(p, text, N - 1);
  return p + N - 1;
}

char* write_int(char* p, long long value) noexcept {
  char digits[24];
  std::size_t n = 0;
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *p++ = '-';
  while (n > 0) *p++ = digits[--n];
  return p;
}

// With a writer, the output past this many bytes is handed to it between
// lines and between the pieces of a long text: a block's answers go out in
// chunks of a few blocks of input, whatever the length of a line.
constexpr std::size_t CHUNK = std::size_t{1} << 20;
// A text longer than this is escaped a piece at a time.
constexpr std::size_t PIECE = std::size_t{1} << 16;

// The data of a call, which a writer (Python code) could change: a
// bytearray must still hold what was read of it when the writer returns.
struct Source {
  PyObject* object;
  std::string_view view;

  bool unchanged() const noexcept {
    if (!PyByteArray_Check(object)) return true;  // bytes do not change
    if (PyByteArray_AsString(object) == view.data() &&
        static_cast<std::size_t>(PyByteArray_Size(object)) >= view.size())
      return true;
    PyErr_SetString(PyExc_RuntimeError, "_json_lines: the data changed while the output was written");
    return false;
  }
};

// The block's answers, written straight into the bytearray that is
// answered: grown by doubling, never zero-filled, cut to size at the end.
// With a writer, each full chunk is handed over as a bytearray of its own.
class Buffer {
 public:
  Buffer(PyObject* writer, const Source& source)
      : array_(PyByteArray_FromStringAndSize(nullptr, 0)), writer_(writer), source_(source) {}
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  explicit operator bool() const noexcept { return static_cast<bool>(array_); }
  bool has_writer() const noexcept { return writer_ != nullptr; }
  // Hands the output so far to the writer once it fills a chunk; false
  // with the error set (the writer's own, or MemoryError).
  bool flush_if_full() {
    if (writer_ == nullptr || size_ < CHUNK) return true;
    if (PyByteArray_Resize(array_.get(), static_cast<Py_ssize_t>(size_)) != 0) return false;
    OwnedRef chunk(array_.release());
    size_ = capacity_ = 0;
    data_ = nullptr;
    OwnedRef answer(PyObject_CallFunctionObjArgs(writer_, chunk.get(), nullptr));
    if (!answer || !source_.unchanged()) return false;
    array_.reset(PyByteArray_FromStringAndSize(nullptr, 0));
    return static_cast<bool>(array_) && reserve(CHUNK);
  }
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
  // False with MemoryError set when short.
  bool append(std::string_view text) noexcept {
    if (!reserve(text.size())) return false;
    std::memcpy(end(), text.data(), text.size());
    size_ += text.size();
    return true;
  }
  // The bytearray of what was written (new reference), or nullptr with the error set.
  PyObject* release() noexcept {
    if (PyByteArray_Resize(array_.get(), static_cast<Py_ssize_t>(size_)) != 0) return nullptr;
    return array_.release();
  }

 private:
  OwnedRef array_;
  PyObject* writer_;  // borrowed, or nullptr
  Source source_;
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Appends text as a JSON string, a piece at a time: a long text takes room
// for its longest piece, not six times its length.
// False with the error set (MemoryError, or the writer's).
bool append_json_text(Buffer& out, std::string_view text) {
  if (!out.append("\"")) return false;
  do {
    const std::string_view piece = text.substr(0, PIECE);
    text.remove_prefix(piece.size());
    if (!out.reserve(6 * piece.size())) return false;
    out.set_end(write_json_body(out.end(), piece));
    if (!out.flush_if_full()) return false;
  } while (!text.empty());
  return out.append("\"");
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
void put(JsonWriter& d, std::string_view key, bool flag) { d.set_bool(key, flag); }
template <typename Enum>
  requires std::is_enum_v<Enum>
void put(JsonWriter& d, std::string_view key, Enum value) {
  d.set_str(key, types::name(value));
}

// The result, for the fields that name a part of its texts.
template <typename T>
void put(JsonWriter& d, std::string_view key, const T& value, const types::ValidationResult&) {
  put(d, key, value);
}
void put(JsonWriter& d, std::string_view key, types::TextSlice slice, const types::ValidationResult& result) {
  d.set_str(key, result.text(slice));
}
template <typename T>
void put(JsonWriter& d, std::string_view key, const std::optional<T>& value, const types::ValidationResult& result) {
  if (value)
    put(d, key, *value, result);
  else
    d.set_none(key);
}

template <typename Details>
void add_details(JsonWriter& d, const Details& x, const types::ValidationResult& result) {
  types::for_each_field(x, [&](std::string_view key, const auto& value) { put(d, key, value, result); });
}

// Writes the fields of a result that follow "input", and the record's end,
// at p (room for RESULT_BOUND + 16 bytes); answers the end, or nullptr where a
// text is not UTF-8 (only the dict path can write that record).
char* write_fields(char* p, const types::ValidationResult& result, std::string_view kind) {
  JsonWriter d(p);
  d.set_bool("is_valid", result.is_valid);
  d.set_str("compact", result.compact.as_str());
  d.set_str("formatted", result.formatted.as_str());
  if (result.error)
    d.set_str("error", types::name(*result.error));
  else
    d.set_none("error");
  d.set_str("kind", kind);
  std::visit([&](const auto& details) { add_details(d, details, result); }, result.details);
  if (!d.ok()) return nullptr;
  return write_literal(d.end(), "}\n");
}

enum class Appended : std::uint8_t { Record, NeedsDict, Failed };

// Appends the JSON line of a valid UTF-8 line and its result, as
// result_to_pydict would give it; NeedsDict when only the dict path can,
// Failed with the error set.
Appended append_result(Buffer& out, std::string_view line, const types::ValidationResult& result,
                       std::string_view kind) {
  if (line.size() <= PIECE) {
    // The usual line: the whole record in place, in room reserved once.
    if (!out.reserve(json_text_bound(line.size()) + RESULT_BOUND + 16)) return Appended::Failed;
    char* end = write_fields(write_json_text(write_literal(out.end(), "{\"input\": "), line), result, kind);
    if (end == nullptr) return Appended::NeedsDict;
    out.set_end(end);
    return Appended::Record;
  }
  // A long line: its fields made aside first, then its text a piece at a time.
  std::array<char, RESULT_BOUND + 16> fields;
  const char* end = write_fields(fields.data(), result, kind);
  if (end == nullptr) return Appended::NeedsDict;
  const bool ok = out.append("{\"input\": ") && append_json_text(out, line) &&
                  out.append({fields.data(), static_cast<std::size_t>(end - fields.data())});
  return ok ? Appended::Record : Appended::Failed;
}

// Appends a str object as UTF-8 JSON text. False with the error set.
bool append_json_str(Buffer& out, PyObject* text) {
  const Utf8Text utf8("value", text);  // the bytes as the build reads a str's
  return utf8 && append_json_text(out, utf8.view());
}

// Appends one value of a result dict as json.dumps writes it. False with
// the error set (a value of a type no result holds is a SystemError).
bool append_json_value(Buffer& out, PyObject* value) {
  if (value == Py_None) return out.append("null");
  if (value == Py_True) return out.append("true");
  if (value == Py_False) return out.append("false");
  if (PyUnicode_Check(value)) return append_json_str(out, value);
  if (PyLong_Check(value)) {
    const long long number = PyLong_AsLongLong(value);
    if (number == -1 && PyErr_Occurred()) return false;
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", number);
    return out.append({digits, static_cast<std::size_t>(n)});
  }
  PyErr_SetString(PyExc_SystemError, "_json_lines: a result value of an unexpected type");
  return false;
}

// Appends the JSON line of one valid UTF-8 line and its result dict.
bool append_record(Buffer& out, std::string_view line, PyObject* result) {
  if (!out.append("{\"input\": ") || !append_json_text(out, line)) return false;
  Py_ssize_t position = 0;
  PyObject* key = nullptr;
  PyObject* value = nullptr;
  while (PyDict_Next(result, &position, &key, &value)) {
    if (!out.append(", ")) return false;
    const std::string_view name = key_name(key);
    if (!name.empty()) {
      if (!append_json_text(out, name)) return false;
    } else if (!PyUnicode_Check(key) || !append_json_str(out, key)) {
      if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "_json_lines: a key that is not a str");
      return false;
    }
    if (!out.append(": ") || !append_json_value(out, value)) return false;
  }
  return out.append("}\n");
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

// Appends the record of a line that is not UTF-8: no text to give as its
// input, so its line number in the whole input (from 1) says which it was,
// and the keys of any failed result follow.
bool append_not_utf8(Buffer& out, long long line_number, std::string_view kind) {
  if (!out.reserve(kind.size() + 160)) return false;
  char* p = write_literal(out.end(), "{\"input\": null, \"line\": ");
  p = write_int(p, line_number);
  p = write_literal(p,
                    ", \"is_valid\": false, \"compact\": \"\", \"formatted\": \"\", "
                    "\"error\": \"invalid_charset\", \"kind\": ");
  p = write_json_text(p, kind);
  out.set_end(write_literal(p, "}\n"));
  return true;
}

PyObject* run(const kinds::Kind& kind, const Source& source, bool quiet, bool at_end, PyObject* writer, bool strict,
              long long first_line) {
  const bool strict_form = strict && kind.has_strict();
  const auto is_valid = strict_form ? kind.is_valid_strict : kind.is_valid;
  const auto validate = strict_form ? kind.validate_strict : kind.validate;
  const std::string_view data = source.view;
  std::size_t end = data.size();
  if (!at_end) {
    const std::size_t last = data.rfind('\n');
    end = last == std::string_view::npos ? 0 : last + 1;
  }
  Buffer out(writer, source);
  // A block's usual answers; with a writer, a chunk's.
  const std::size_t usual = quiet ? end / 4 : end * 8;
  if (!out || !out.reserve(out.has_writer() ? std::min(usual, CHUNK) : usual)) return nullptr;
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
      if (!append_not_utf8(out, first_line + lines, kind.name) || !out.flush_if_full()) return nullptr;
      continue;
    }
    if (quiet && is_valid(line)) continue;
    const types::ValidationResult result = validate(line);
    if (!result.is_valid)
      all_valid = false;
    else if (quiet)
      continue;
    const Appended appended = append_result(out, line, result, kind.name);
    if (appended == Appended::Failed) return nullptr;
    if (appended == Appended::NeedsDict) {
      OwnedRef record(result_to_pydict(result, kind.name));
      if (!record || !append_record(out, line, record.get())) return nullptr;
    }
    if (!out.flush_if_full()) return nullptr;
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
  PyObject* writer = arguments[4] == Py_None ? nullptr : arguments[4];  // nullptr when not given
  if (writer != nullptr && !PyCallable_Check(writer)) {
    raise_error(PyExc_TypeError, "argument 'write': a callable or None is required");
    return nullptr;
  }
  const int strict = arguments[5] == nullptr ? 0 : PyObject_IsTrue(arguments[5]);
  if (strict < 0) return nullptr;
  long long first_line = 1;
  if (arguments[6] != nullptr) {
    if (!PyLong_Check(arguments[6])) {
      raise_error(PyExc_TypeError, "argument 'first_line': an int is required");
      return nullptr;
    }
    first_line = PyLong_AsLongLong(arguments[6]);
    if (first_line == -1 && PyErr_Occurred()) return nullptr;
  }
  return run(*kind, Source{arguments[1], data}, quiet != 0, at_end != 0, writer, strict != 0, first_line);
}

}  // namespace norvalt::python
