#include "python/bulk.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <array>
#include <exception>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "python/arrow.h"
#include "python/arrow_export.h"
#include "python/binding.h"
#include "python/bulk_compute.h"
#include "python/byte_buffer.h"
#include "python/result_dict.h"
#include "python/string_column.h"
#include "validators/kinds.h"
#include "python/by_name.h"

namespace norvalt::python::bulk {
namespace {

namespace kinds = validators::kinds;

constexpr const char* SCHEMA_CAPSULE = "arrow_schema";
constexpr const char* ARRAY_CAPSULE = "arrow_array";
constexpr const char* STREAM_CAPSULE = "arrow_array_stream";

// More threads than this are never started, whatever a call asks for.
constexpr long MAX_THREADS = 256;

// The interpreter lock released for one scope, around code that touches no
// Python object.
class Unlocked {
 public:
  Unlocked() noexcept : state_(PyEval_SaveThread()) {}
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;
  ~Unlocked() { PyEval_RestoreThread(state_); }

 private:
  PyThreadState* state_;
};

// The name of an object's type, for messages, as the one-text functions
// give it (new reference or nullptr).
PyObject* type_name(PyObject* object) { return type_name_for_message(object); }

// ---------------------------------------------------------------- arguments

struct Call {
  const kinds::Kind* kind = nullptr;
  bool strict = false;
  int threads = 1;
  PyObject* values = nullptr;

  // A kind without a strict form answers with its lenient one.
  bool uses_strict() const noexcept { return strict && kind->has_strict(); }
  Verdict verdict() const noexcept { return uses_strict() ? kind->is_valid_strict : kind->is_valid; }
  Validate validate() const noexcept { return uses_strict() ? kind->validate_strict : kind->validate; }
};

bool parse_threads(PyObject* argument, int& threads) {
  if (argument == nullptr || argument == Py_None) {
    threads = default_threads();
    return true;
  }
  if (!PyLong_Check(argument) || PyBool_Check(argument)) {
    OwnedRef name(type_name(argument));
    if (name)
      raise_error(PyExc_TypeError, "argument 'threads': '%S' object cannot be interpreted as an integer", name.get());
    return false;
  }
  int overflow = 0;
  const long value = PyLong_AsLongAndOverflow(argument, &overflow);
  if (value == -1 && PyErr_Occurred()) return false;
  if (overflow < 0 || (overflow == 0 && value < 1)) {
    raise_error(PyExc_ValueError, "argument 'threads' must be at least 1, got %R", argument);
    return false;
  }
  threads = static_cast<int>(overflow > 0 || value > MAX_THREADS ? MAX_THREADS : value);
  return true;
}

// arguments: kind, values, strict, threads.
bool parse_call(PyObject* const* arguments, Call& call) {
  call.values = arguments[1];
  return parse_kind(arguments[0], call.kind) && parse_flag("strict", arguments[2], call.strict) &&
         parse_threads(arguments[3], call.threads);
}

// ---------------------------------------------------------------- Arrow input

// Sets any pending exception aside for one scope and puts it back at its
// end: what runs meanwhile (a producer's release callback or capsule
// destructor, which may run Python code) can neither see nor lose it.
class ErrorKept {
 public:
  ErrorKept() noexcept { PyErr_Fetch(&type_, &value_, &traceback_); }
  ErrorKept(const ErrorKept&) = delete;
  ErrorKept& operator=(const ErrorKept&) = delete;
  ~ErrorKept() { PyErr_Restore(type_, value_, traceback_); }

 private:
  PyObject *type_, *value_, *traceback_;
};

// Releases a structure taken from a producer, under the lock, with any
// pending exception kept.
template <typename Owned>
void release_keeping_error(Owned& owned) noexcept {
  if (!owned.live()) return;
  ErrorKept kept;
  owned.reset();
}

template <typename Owned>
struct ReleaseOnExit {
  Owned& owned;
  ~ReleaseOnExit() { release_keeping_error(owned); }
};

// A producer's object (its capsules, or what holds them), dropped with any
// pending exception kept: freeing a capsule runs the producer's destructor.
class ProducerRef {
 public:
  explicit ProducerRef(PyObject* object) noexcept : ref_(object) {}
  ProducerRef(const ProducerRef&) = delete;
  ProducerRef& operator=(const ProducerRef&) = delete;
  ~ProducerRef() {
    if (!ref_) return;
    ErrorKept kept;
    ref_.reset(nullptr);
  }
  PyObject* get() const noexcept { return ref_.get(); }
  explicit operator bool() const noexcept { return static_cast<bool>(ref_); }

 private:
  OwnedRef ref_;
};

// Everything taken from an Arrow producer, released with it.
struct ArrowInput {
  arrow::OwnedSchema schema;
  std::vector<arrow::OwnedArray> arrays;
  Column column;
  std::vector<long long> numbers;  // the number in the input of each of column.chunks, for messages

  ArrowInput() = default;
  ArrowInput(const ArrowInput&) = delete;
  ArrowInput& operator=(const ArrowInput&) = delete;
  ~ArrowInput() {
    for (arrow::OwnedArray& array : arrays) release_keeping_error(array);
    release_keeping_error(schema);
  }
};

struct Shape {
  Layout layout = Layout::Utf8;
  bool wrapped = false;  // the only field of a struct: a record batch of one column
};

bool malformed(const char* what) {
  raise_error(PyExc_ValueError, "argument 'values': malformed Arrow array (%s)", what);
  return false;
}

// malformed() with a message made as printf makes it.
bool malformed_as(const char* format, ...) {
  char what[200];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(what, sizeof what, format, arguments);
  va_end(arguments);
  return malformed(what);
}

bool shape_of(const ArrowSchema& schema, Shape& shape) {
  const ArrowSchema* strings = &schema;
  if (schema.format == nullptr) return malformed("a schema without a format");
  if (std::strcmp(schema.format, "+s") == 0) {
    if (schema.n_children != 1 || schema.children == nullptr || schema.children[0] == nullptr) {
      raise_error(PyExc_TypeError, "argument 'values': a table of %lld columns; pass one column of strings",
                  static_cast<long long>(schema.n_children));
      return false;
    }
    strings = schema.children[0];
    shape.wrapped = true;
    if (strings->format == nullptr) return malformed("a schema without a format");
  }
  const std::string_view format = strings->format;
  if (strings->dictionary == nullptr) {
    if (format == "u") return shape.layout = Layout::Utf8, true;
    if (format == "U") return shape.layout = Layout::LargeUtf8, true;
    if (format == "vu") return shape.layout = Layout::View, true;
  }
  raise_error(PyExc_TypeError,
              "argument 'values': an Arrow column of strings was expected (format 'u', 'U' or "
              "'vu'), not format '%s'%s",
              strings->format, strings->dictionary != nullptr ? " (dictionary-encoded)" : "");
  return false;
}

// No index into a chunk's buffers reaches this: an offset and a length
// past it can be no array in memory, and 16 times it still fits an int64.
constexpr std::int64_t MAX_EXTENT = INT64_MAX / 16 - 1;

// The offsets of utf8 or large_utf8 as a consumer can check them: from 0
// up, never decreasing; a null data buffer only under no bytes at all.
// One pass over the offsets the core then reads.
template <typename Offset>
bool check_offsets(Chunk& chunk, long long number) {
  const auto* offsets = static_cast<const Offset*>(chunk.index) + chunk.offset;
  const std::int64_t n = chunk.length;
  if (offsets[0] < 0) return malformed_as("offsets of chunk %lld are negative at 0", number);
  // (an integer, not a bool, so that the compiler vectorises the loop)
  unsigned decreasing = 0;
  for (std::int64_t i = 0; i < n; ++i) decreasing |= static_cast<unsigned>(offsets[i + 1] < offsets[i]);
  if (decreasing != 0) {
    std::int64_t i = 0;
    while (offsets[i + 1] >= offsets[i]) ++i;
    return malformed_as("offsets of chunk %lld decrease at %lld", number, static_cast<long long>(i));
  }
  if (chunk.data == nullptr) {
    if (offsets[n] > 0)
      return malformed_as("chunk %lld has no data buffer, yet its offsets reach %lld", number,
                          static_cast<long long>(offsets[n]));
    chunk.data = "";  // every text starts and ends at 0
  }
  return true;
}

// The views of string_view as a consumer can check them: a length, and a
// buffer and a start that lie within the data buffers as their sizes say.
bool check_views(const Chunk& chunk, long long number) {
  for (std::int64_t i = 0; i < chunk.n_variadic; ++i)
    if (chunk.variadic[i] == nullptr && chunk.variadic_sizes[i] != 0)
      return malformed_as("data buffer %lld of chunk %lld is null", static_cast<long long>(i), number);
  const auto* views = static_cast<const char*>(chunk.index) + 16 * chunk.offset;
  for (std::int64_t i = 0; i < chunk.length; ++i) {
    const char* view = views + 16 * i;
    std::int32_t length, buffer, start;
    std::memcpy(&length, view, 4);
    if (length < 0)
      return malformed_as("view %lld of chunk %lld has a negative length", static_cast<long long>(i), number);
    if (length <= 12) continue;
    std::memcpy(&buffer, view + 8, 4);
    std::memcpy(&start, view + 12, 4);
    if (buffer < 0 || buffer >= chunk.n_variadic || start < 0 ||
        static_cast<std::int64_t>(start) + length > chunk.variadic_sizes[buffer])
      return malformed_as("view %lld of chunk %lld points past its data buffers", static_cast<long long>(i), number);
  }
  return true;
}

// Chunk number `number` of the input, refused unless its lengths, offsets
// and buffers are of its layout; its offsets or views are checked once every
// chunk has passed this (check_contents).
bool chunk_of(const ArrowArray& array, const Shape& shape, long long number, Chunk& chunk) {
  if (array.length < 0) return malformed_as("chunk %lld has a negative length", number);
  if (array.offset < 0) return malformed_as("chunk %lld has a negative offset", number);
  if (array.offset > MAX_EXTENT - array.length)
    return malformed_as("the offset and length of chunk %lld overflow", number);
  const ArrowArray* strings = &array;
  const char* field = "chunk";
  std::int64_t offset = array.offset;
  if (shape.wrapped) {
    if (array.n_children != 1 || array.children == nullptr || array.children[0] == nullptr)
      return malformed_as("chunk %lld is a struct without its field", number);
    const void* outer = array.n_buffers >= 1 && array.buffers != nullptr ? array.buffers[0] : nullptr;
    if (array.null_count > 0 && outer == nullptr)
      return malformed_as("chunk %lld has a null count of %lld but no validity bitmap", number,
                          static_cast<long long>(array.null_count));
    if (array.null_count != 0 && outer != nullptr) {
      chunk.outer_validity = static_cast<const std::uint8_t*>(outer);
      chunk.outer_offset = array.offset;
    }
    strings = array.children[0];
    field = "the field of chunk";
    if (strings->length < 0 || strings->offset < 0)
      return malformed_as("the field of chunk %lld has a negative length or offset", number);
    if (array.offset + array.length > strings->length)
      return malformed_as("chunk %lld is longer than its field (%lld + %lld > %lld)", number,
                          static_cast<long long>(array.offset), static_cast<long long>(array.length),
                          static_cast<long long>(strings->length));
    if (strings->offset > MAX_EXTENT - array.offset - array.length)
      return malformed_as("the offsets of chunk %lld and of its field overflow", number);
    offset = array.offset + strings->offset;
  }
  chunk.layout = shape.layout;
  chunk.length = array.length;
  chunk.offset = offset;
  if (chunk.length == 0) return true;
  const void* const* buffers = strings->buffers;
  const bool view = shape.layout == Layout::View;
  if (buffers == nullptr || (view ? strings->n_buffers < 3 : strings->n_buffers != 3))
    return malformed_as("%s %lld has %lld buffers, not %s", field, number, static_cast<long long>(strings->n_buffers),
                        view ? "3 or more" : "3");
  if (strings->null_count > 0 && buffers[0] == nullptr)
    return malformed_as("%s %lld has a null count of %lld but no validity bitmap", field, number,
                        static_cast<long long>(strings->null_count));
  // (a count of -1 is unknown: the bitmap, where there is one, says)
  if (strings->null_count != 0 && buffers[0] != nullptr) chunk.validity = static_cast<const std::uint8_t*>(buffers[0]);
  chunk.index = buffers[1];
  if (chunk.index == nullptr)
    return malformed_as("%s %lld has no %s buffer", field, number, view ? "views" : "offsets");
  if (!view) {
    chunk.data = static_cast<const char*>(buffers[2]);
    return true;
  }
  chunk.n_variadic = strings->n_buffers - 3;
  chunk.variadic = reinterpret_cast<const char* const*>(buffers + 2);
  chunk.variadic_sizes = static_cast<const std::int64_t*>(buffers[strings->n_buffers - 1]);
  if (chunk.n_variadic > 0 && chunk.variadic_sizes == nullptr)
    return malformed_as("%s %lld has no sizes of its data buffers", field, number);
  return true;
}

// Adds a chunk to the column, unless the items would number past an int64.
bool add_chunk(ArrowInput& input, const Chunk& chunk, long long number) {
  if (chunk.length > INT64_MAX - input.column.length)
    return malformed_as("the lengths of the chunks overflow at chunk %lld", number);
  if (chunk.length > 0) input.numbers.push_back(number);
  input.column.add(chunk);
  return true;
}

// The second half of the one validation of an input, once its chunks are
// all in: every offset or view, in one pass over what the core then reads.
// What a consumer cannot see (the bytes a producer allocated behind an
// offset or a data buffer's size) is the producer's to keep.
bool check_contents(ArrowInput& input) {
  for (std::size_t i = 0; i < input.column.chunks.size(); ++i) {
    Chunk& chunk = input.column.chunks[i];
    const long long number = input.numbers[i];
    const bool ok = chunk.layout == Layout::Utf8        ? check_offsets<std::int32_t>(chunk, number)
                    : chunk.layout == Layout::LargeUtf8 ? check_offsets<std::int64_t>(chunk, number)
                                                        : check_views(chunk, number);
    if (!ok) return false;
  }
  return true;
}

// What the check of check_contents reads of a chunk besides its offsets
// and views: their first and last, and where the bytes are. Each chunk gets
// the span of its offsets, the readers' bound (string_column.h); the offsets
// and views in between are checked as the threads read them, and a column
// they find malformed is refused with check_contents's message. False where
// one of these fails: check_contents then names the first fault, as ever.
template <typename Offset>
bool check_ends(Chunk& chunk) noexcept {
  const auto* offsets = static_cast<const Offset*>(chunk.index) + chunk.offset;
  chunk.first_offset = offsets[0];
  chunk.last_offset = offsets[chunk.length];
  if (chunk.data == nullptr) {
    if (chunk.last_offset > 0) return false;
    chunk.data = "";  // every text read starts and ends at 0
  }
  return chunk.first_offset >= 0;
}

bool check_ends(ArrowInput& input) noexcept {
  bool ok = true;
  for (Chunk& chunk : input.column.chunks) {
    if (chunk.layout == Layout::Utf8) {
      ok &= check_ends<std::int32_t>(chunk);
    } else if (chunk.layout == Layout::LargeUtf8) {
      ok &= check_ends<std::int64_t>(chunk);
    } else {
      for (std::int64_t i = 0; i < chunk.n_variadic; ++i)
        ok &= chunk.variadic[i] != nullptr || chunk.variadic_sizes[i] == 0;
    }
  }
  return ok;
}

// An input imported whole: refused now where the ends of its chunks show it malformed.
bool check_imported(ArrowInput& input) { return check_ends(input) || check_contents(input); }

bool stream_failed(ArrowArrayStream* stream, int code) {
  const char* message = stream->get_last_error != nullptr ? stream->get_last_error(stream) : nullptr;
  raise_error(PyExc_RuntimeError, "argument 'values': the Arrow stream failed (error %d): %s", code,
              message != nullptr ? message : "no message");
  return false;
}

bool malformed_stream(const char* what) {
  raise_error(PyExc_ValueError, "argument 'values': malformed Arrow stream (%s)", what);
  return false;
}

template <typename Struct>
Struct* capsule_pointer(PyObject* capsule, const char* name) {
  if (!PyCapsule_IsValid(capsule, name)) {
    raise_error(PyExc_TypeError, "argument 'values': the Arrow interface answered no '%s' capsule", name);
    return nullptr;
  }
  auto* pointer = static_cast<Struct*>(PyCapsule_GetPointer(capsule, name));
  if (pointer != nullptr && pointer->release == nullptr) {
    raise_error(PyExc_ValueError, "argument 'values': the '%s' capsule was already consumed", name);
    return nullptr;
  }
  return pointer;
}

bool import_stream(PyObject* values, ArrowInput& input) {
  arrow::OwnedStream stream;
  ReleaseOnExit<arrow::OwnedStream> release_stream{stream};
  {
    ProducerRef capsule(PyObject_CallMethod(values, "__arrow_c_stream__", nullptr));
    if (!capsule) return false;
    auto* raw = capsule_pointer<ArrowArrayStream>(capsule.get(), STREAM_CAPSULE);
    if (raw == nullptr) return false;
    stream.take(raw);
  }
  if (stream->get_schema == nullptr) return malformed_stream("no get_schema callback");
  if (stream->get_next == nullptr) return malformed_stream("no get_next callback");
  // A stream may run a query to make its arrays (DuckDB does): the lock is
  // free meanwhile, and a producer that needs it takes it, as the C stream
  // interface leaves to producers.
  int code;
  {
    Unlocked unlocked;
    code = stream->get_schema(stream.get(), input.schema.get());
  }
  if (code != 0) return stream_failed(stream.get(), code);
  if (!input.schema.live()) return malformed_stream("get_schema answered a released schema");
  Shape shape;
  if (!shape_of(*input.schema, shape)) return false;
  for (long long number = 0;; ++number) {
    arrow::OwnedArray array;
    ReleaseOnExit<arrow::OwnedArray> release_array{array};
    {
      Unlocked unlocked;
      code = stream->get_next(stream.get(), array.get());
    }
    if (code != 0) return stream_failed(stream.get(), code);
    if (!array.live()) return check_imported(input);
    Chunk chunk;
    if (!chunk_of(*array, shape, number, chunk)) return false;
    input.arrays.push_back(std::move(array));
    if (!add_chunk(input, chunk, number)) return false;
  }
}

bool import_array(PyObject* values, ArrowInput& input) {
  arrow::OwnedArray array;
  ReleaseOnExit<arrow::OwnedArray> release_array{array};
  {
    // The capsules go before anything can fail: they are the producer's
    // objects, and may run its code when they are freed.
    ProducerRef pair(PyObject_CallMethod(values, "__arrow_c_array__", nullptr));
    if (!pair) return false;
    if (!PyTuple_Check(pair.get()) || PyTuple_Size(pair.get()) != 2) {
      PyErr_SetString(PyExc_TypeError, "argument 'values': __arrow_c_array__() answered no pair of capsules");
      return false;
    }
    auto* schema = capsule_pointer<ArrowSchema>(PyTuple_GetItem(pair.get(), 0), SCHEMA_CAPSULE);
    if (schema == nullptr) return false;
    auto* raw = capsule_pointer<ArrowArray>(PyTuple_GetItem(pair.get(), 1), ARRAY_CAPSULE);
    if (raw == nullptr) return false;
    input.schema.take(schema);
    array.take(raw);
  }
  Shape shape;
  Chunk chunk;
  if (!shape_of(*input.schema, shape) || !chunk_of(*array, shape, 0, chunk)) return false;
  input.arrays.push_back(std::move(array));
  return add_chunk(input, chunk, 0) && check_imported(input);
}

enum class Source { Stream, Array, Other, Error };

// Whether the object has the attribute: 1, 0, or -1 with the error set. Only
// an AttributeError means "no": any other failure of the look-up (a
// MemoryError, a property that raises) is the caller's answer, not a reason
// to read the object as a plain iterable instead.
int has_attribute(PyObject* object, const char* name) {
  OwnedRef attribute(PyObject_GetAttrString(object, name));
  if (attribute) return 1;
  if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return -1;
  PyErr_Clear();
  return 0;
}

Source source_of(PyObject* values) {
  for (const auto& [name, source] :
       {std::pair{"__arrow_c_stream__", Source::Stream}, std::pair{"__arrow_c_array__", Source::Array}}) {
    const int has = has_attribute(values, name);
    if (has < 0) return Source::Error;
    if (has > 0) return source;
  }
  return Source::Other;
}

bool import_arrow(PyObject* values, Source source, ArrowInput& input) {
  return source == Source::Stream ? import_stream(values, input) : import_array(values, input);
}

bool check_outcome(const Produced& outcome) {
  switch (outcome.status) {
    case Status::Ok: return true;
    case Status::NoMemory: PyErr_NoMemory(); return false;
    case Status::Malformed: return malformed("an offset or a view out of its bounds");
  }
  return false;
}

// ---------------------------------------------------------------- the answer for Arrow input

// clang-format off: PyObject_HEAD is a member, not a type.
struct ColumnObject {
  PyObject_HEAD
  arrow::Built* built;
};
// clang-format on

void free_schema_capsule(PyObject* capsule) {
  auto* schema = static_cast<ArrowSchema*>(PyCapsule_GetPointer(capsule, SCHEMA_CAPSULE));
  if (schema == nullptr) return;
  if (schema->release != nullptr) schema->release(schema);
  delete schema;
}

void free_array_capsule(PyObject* capsule) {
  auto* array = static_cast<ArrowArray*>(PyCapsule_GetPointer(capsule, ARRAY_CAPSULE));
  if (array == nullptr) return;
  if (array->release != nullptr) array->release(array);
  delete array;
}

void free_stream_capsule(PyObject* capsule) {
  auto* stream = static_cast<ArrowArrayStream*>(PyCapsule_GetPointer(capsule, STREAM_CAPSULE));
  if (stream == nullptr) return;
  if (stream->release != nullptr) stream->release(stream);
  delete stream;
}

// A capsule that owns a new live structure; nullptr with the exception set.
template <typename Struct, typename Fill>
PyObject* new_capsule(const char* name, PyCapsule_Destructor destructor, Fill&& fill) {
  auto* value = new (std::nothrow) Struct{};
  if (value == nullptr) return PyErr_NoMemory();
  try {
    fill(value);
  } catch (...) {
    delete value;
    return PyErr_NoMemory();
  }
  PyObject* capsule = PyCapsule_New(value, name, destructor);
  if (capsule == nullptr) {
    value->release(value);
    delete value;
  }
  return capsule;
}

bool parse_requested_schema(PyObject* args, PyObject* kwargs, const char* method) {
  // A requested schema is a wish the interface lets a producer decline:
  // the answer has one layout, which consumers cast from if they must.
  static const char* keywords[] = {"requested_schema", nullptr};
  PyObject* requested = nullptr;
  return PyArg_ParseTupleAndKeywords(args, kwargs, method, const_cast<char**>(keywords), &requested) != 0;
}

PyObject* column_array(PyObject* self, PyObject* args, PyObject* kwargs) {
  if (!parse_requested_schema(args, kwargs, "|O:__arrow_c_array__")) return nullptr;
  arrow::Built* built = reinterpret_cast<ColumnObject*>(self)->built;
  OwnedRef schema(new_capsule<ArrowSchema>(SCHEMA_CAPSULE, free_schema_capsule,
                                           [&](ArrowSchema* out) { arrow::export_schema(built->root, out); }));
  if (!schema) return nullptr;
  OwnedRef array(new_capsule<ArrowArray>(ARRAY_CAPSULE, free_array_capsule,
                                         [&](ArrowArray* out) { arrow::export_array(built, out); }));
  if (!array) return nullptr;
  return PyTuple_Pack(2, schema.get(), array.get());
}

PyObject* column_stream(PyObject* self, PyObject* args, PyObject* kwargs) {
  if (!parse_requested_schema(args, kwargs, "|O:__arrow_c_stream__")) return nullptr;
  arrow::Built* built = reinterpret_cast<ColumnObject*>(self)->built;
  return new_capsule<ArrowArrayStream>(STREAM_CAPSULE, free_stream_capsule,
                                       [&](ArrowArrayStream* out) { arrow::export_stream(built, out); });
}

Py_ssize_t column_length(PyObject* self) {
  return static_cast<Py_ssize_t>(reinterpret_cast<ColumnObject*>(self)->built->root.length);
}

// Made of Python objects alone: no C++ allocation that could throw here.
PyObject* column_repr(PyObject* self) {
  const arrow::Node& root = reinterpret_cast<ColumnObject*>(self)->built->root;
  OwnedRef type(nullptr);
  if (root.children.empty()) {
    type.reset(PyUnicode_FromString("bool"));
  } else {
    OwnedRef names(PyList_New(static_cast<Py_ssize_t>(root.children.size())));
    if (!names) return nullptr;
    for (std::size_t i = 0; i < root.children.size(); ++i) {
      PyObject* name = PyUnicode_FromString(root.children[i].name);
      if (name == nullptr) return nullptr;
      PyList_SetItem(names.get(), static_cast<Py_ssize_t>(i), name);
    }
    OwnedRef separator(PyUnicode_FromString(", "));
    if (!separator) return nullptr;
    OwnedRef joined(PyUnicode_Join(separator.get(), names.get()));
    if (!joined) return nullptr;
    type.reset(PyUnicode_FromFormat("struct<%U>", joined.get()));
  }
  if (!type) return nullptr;
  return PyUnicode_FromFormat("<norvalt ArrowColumn %U, length %lld, %lld null>", type.get(),
                              static_cast<long long>(root.length), static_cast<long long>(root.null_count));
}

void column_dealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  arrow::Built* built = reinterpret_cast<ColumnObject*>(self)->built;
  if (built != nullptr) arrow::Built::drop(built);
  auto free_object = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
  free_object(self);
  Py_DECREF(reinterpret_cast<PyObject*>(type));
}

PyObject* column_new(PyTypeObject*, PyObject*, PyObject*) {
  PyErr_SetString(PyExc_TypeError, "ArrowColumn objects are made by the bulk functions only");
  return nullptr;
}

PyMethodDef COLUMN_METHODS[] = {
    {"__arrow_c_array__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&column_array)),
     METH_VARARGS | METH_KEYWORDS,
     "__arrow_c_array__($self, requested_schema=None, /)\n--\n\n"
     "The column as an Arrow schema capsule and an array capsule."},
    {"__arrow_c_stream__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&column_stream)),
     METH_VARARGS | METH_KEYWORDS,
     "__arrow_c_stream__($self, requested_schema=None, /)\n--\n\n"
     "The column as an Arrow stream capsule of one array."},
    {nullptr, nullptr, 0, nullptr},
};

PyType_Slot COLUMN_SLOTS[] = {
    {Py_tp_doc, const_cast<char*>("A column answered by a bulk function for Arrow input. It exports "
                                  "the Arrow PyCapsule interface; pyarrow.array(), polars.Series() "
                                  "and others take it without a copy.")},
    {Py_tp_dealloc, reinterpret_cast<void*>(&column_dealloc)},
    {Py_tp_repr, reinterpret_cast<void*>(&column_repr)},
    {Py_tp_new, reinterpret_cast<void*>(&column_new)},
    {Py_mp_length, reinterpret_cast<void*>(&column_length)},
    {Py_tp_methods, COLUMN_METHODS},
    {0, nullptr},
};

PyType_Spec COLUMN_SPEC = {"norvalt._extra.ArrowColumn", sizeof(ColumnObject), 0, Py_TPFLAGS_DEFAULT, COLUMN_SLOTS};

// Made on first use and kept for the process, like the module.
PyObject* COLUMN_TYPE = nullptr;

// A new ArrowColumn that takes over the caller's reference to built.
PyObject* new_column(arrow::Built* built) {
  PyObject* type = column_type();
  if (type == nullptr) {
    arrow::Built::drop(built);
    return nullptr;
  }
  auto* tp = reinterpret_cast<PyTypeObject*>(type);
  auto alloc = reinterpret_cast<allocfunc>(PyType_GetSlot(tp, Py_tp_alloc));
  PyObject* self = alloc(tp, 0);
  if (self == nullptr) {
    arrow::Built::drop(built);
    return nullptr;
  }
  reinterpret_cast<ColumnObject*>(self)->built = built;
  return self;
}

// ---------------------------------------------------------------- iterables

// Calls take(position, item) for every item (borrowed for the call) of a
// list, a tuple or any other iterable; false with the exception set.
template <typename Take>
bool for_each_item(PyObject* values, Take&& take) {
  // Exact lists and tuples only: a subclass may iterate otherwise.
  if (PyList_CheckExact(values)) {
    for (Py_ssize_t i = 0; i < PyList_Size(values); ++i) {
      PyObject* borrowed = PyList_GetItem(values, i);
      if (borrowed == nullptr) return false;
      Py_INCREF(borrowed);  // held: the list may change under a finaliser
      OwnedRef item(borrowed);
      if (!take(i, item.get())) return false;
    }
    return true;
  }
  if (PyTuple_CheckExact(values)) {
    const Py_ssize_t n = PyTuple_Size(values);
    for (Py_ssize_t i = 0; i < n; ++i)
      if (!take(i, PyTuple_GetItem(values, i))) return false;
    return true;
  }
  OwnedRef iterator(PyObject_GetIter(values));
  if (!iterator) {
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) return false;
    PyErr_Clear();
    OwnedRef name(type_name(values));
    if (name)
      raise_error(PyExc_TypeError,
                  "argument 'values': '%S' object is neither an Arrow array or stream nor an "
                  "iterable of str",
                  name.get());
    return false;
  }
  for (Py_ssize_t i = 0;; ++i) {
    OwnedRef item(PyIter_Next(iterator.get()));
    if (!item) return !PyErr_Occurred();
    if (!take(i, item.get())) return false;
  }
}

// The TypeError of an item that is not a str; false.
bool not_str(Py_ssize_t position, PyObject* item) {
  PyErr_Clear();
  OwnedRef name(type_name(item));
  if (name)
    raise_error(PyExc_TypeError, "argument 'values': item %zd: '%S' object cannot be converted to 'str'", position,
                name.get());
  return false;
}

// A str item that has no UTF-8 form (a lone surrogate): the interpreter's
// UnicodeEncodeError, its reason naming the item's position as every other
// bad item's message does. Any other error (short of memory) passes as it
// is; so does the interpreter's own where the named one cannot be made
// without a new error. False.
bool not_utf8(Py_ssize_t position) {
  if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) return false;
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  const auto named = [&]() -> PyObject* {
    Py_ssize_t start = 0, end = 0;
    OwnedRef encoding(PyUnicodeEncodeError_GetEncoding(value));
    OwnedRef object(encoding ? PyUnicodeEncodeError_GetObject(value) : nullptr);
    OwnedRef reason(object ? PyUnicodeEncodeError_GetReason(value) : nullptr);
    if (!reason || PyUnicodeEncodeError_GetStart(value, &start) != 0 || PyUnicodeEncodeError_GetEnd(value, &end) != 0)
      return nullptr;
    OwnedRef text(PyUnicode_FromFormat("%U (argument 'values': item %zd)", reason.get(), position));
    if (!text) return nullptr;
    return PyObject_CallFunction(PyExc_UnicodeEncodeError, "OOnnO", encoding.get(), object.get(), start, end,
                                 text.get());
  };
  OwnedRef error(value != nullptr && PyErr_GivenExceptionMatches(value, PyExc_UnicodeEncodeError) ? named() : nullptr);
  if (!error && !PyErr_Occurred()) {
    PyErr_Restore(type, value, traceback);
    return false;
  }
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
  if (error) PyErr_SetObject(PyExc_UnicodeEncodeError, error.get());
  return false;
}

#if NORVALT_FASTCALL
// The UTF-8 of an item that must be a str, read in place as for one call of
// this build: valid while the str lives. Strict UTF-8, as for one call: a
// lone surrogate raises the interpreter's UnicodeEncodeError, naming the
// item; the type is looked at only when that fails. False with the
// exception set.
bool read_utf8(Py_ssize_t position, PyObject* item, std::string_view& text) {
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(item, &size);
  if (data == nullptr) return PyUnicode_Check(item) ? not_utf8(position) : not_str(position, item);
  text = {data, static_cast<std::size_t>(size)};
  return true;
}
#endif

// Appends the UTF-8 bytes of an item that must be a str to out; false with
// the exception set.
bool append_utf8(Py_ssize_t position, PyObject* item, ByteBuffer& out) {
#if NORVALT_FASTCALL
  std::string_view text;
  if (!read_utf8(position, item, text)) return false;
  out.append(text.data(), text.size());
#else
  // (Copying code points out with PyUnicode_AsUCS4 and encoding them here
  // was slower than this bytes object, which for an ASCII str is one
  // allocation and one copy.)
  OwnedRef utf8(PyUnicode_AsUTF8String(item));
  if (!utf8) return PyUnicode_Check(item) ? not_utf8(position) : not_str(position, item);
  char* data = nullptr;
  Py_ssize_t size = 0;
  if (PyBytes_AsStringAndSize(utf8.get(), &data, &size) != 0) return false;
  out.append(data, static_cast<std::size_t>(size));
#endif
  return true;
}

bool refuse_text(PyObject* values) {
  if (!PyUnicode_Check(values) && !PyBytes_Check(values) && !PyByteArray_Check(values)) return false;
  OwnedRef name(type_name(values));
  if (name)
    raise_error(PyExc_TypeError, "argument 'values': a '%S' object is one value, not a column; pass a list of str",
                name.get());
  return true;
}

// The length of an exact list or tuple, 0 for other iterables: a size to
// reserve, not a promise (a finaliser may change a list while it is read).
Py_ssize_t known_length(PyObject* values) noexcept {
  return PyList_CheckExact(values) ? PyList_Size(values) : PyTuple_CheckExact(values) ? PyTuple_Size(values) : 0;
}

// The UTF-8 texts of an iterable, end to end: a column of one large_utf8 chunk.
struct Gathered {
  ByteBuffer bytes;
  std::vector<std::int64_t> offsets{0};
  Column column;

  bool gather(PyObject* values) {
    const Py_ssize_t n = known_length(values);
    offsets.reserve(static_cast<std::size_t>(n) + 1);
    bytes.reserve(32 * static_cast<std::size_t>(n));
    const bool ok = for_each_item(values, [&](Py_ssize_t i, PyObject* item) {
      if (!append_utf8(i, item, bytes)) return false;
      offsets.push_back(static_cast<std::int64_t>(bytes.size()));
      return true;
    });
    if (!ok) return false;
    Chunk chunk;
    chunk.layout = Layout::LargeUtf8;
    chunk.length = static_cast<std::int64_t>(offsets.size()) - 1;
    chunk.index = offsets.data();
    chunk.data = bytes.data() != nullptr ? bytes.data() : "";
    chunk.last_offset = offsets.back();
    column.add(chunk);
    return true;
  }
};

#if NORVALT_FASTCALL
// The verdicts of an iterable on the calling thread, with no copy of the
// texts: each is read in place and held, a block at a time, and the core
// runs over the block with the lock released while its strs are still in
// the cache.
PyObject* verdict_list_in_place(const Call& call) {
  constexpr std::size_t BLOCK = 256;
  struct Block {
    std::array<PyObject*, BLOCK> held;
    std::array<std::string_view, BLOCK> texts;
    std::array<bool, BLOCK> answers;
    std::size_t size = 0;

    void release() noexcept {
      for (std::size_t i = 0; i < size; ++i) Py_DECREF(held[i]);
      size = 0;
    }
    ~Block() { release(); }
  } block;
  const Verdict verdict = call.verdict();
  // Sized from a list or tuple; grown where the values give more (a list
  // that a finaliser lengthens), cut where they give fewer.
  const Py_ssize_t sized = known_length(call.values);
  OwnedRef list(PyList_New(sized));
  if (!list) return nullptr;
  Py_ssize_t done = 0;
  const auto flush = [&]() -> bool {
    {
      Unlocked unlocked;
      for (std::size_t i = 0; i < block.size; ++i) block.answers[i] = verdict(block.texts[i]);
    }
    const std::size_t n = block.size;
    block.release();
    for (std::size_t i = 0; i < n; ++i, ++done) {
      PyObject* answer = new_bool(block.answers[i]);
      if (done < sized) {
        PyList_SetItem(list.get(), done, answer);
      } else {
        const int appended = PyList_Append(list.get(), answer);
        Py_DECREF(answer);
        if (appended != 0) return false;
      }
    }
    return true;
  };
  const bool ok = for_each_item(call.values, [&](Py_ssize_t i, PyObject* item) {
    std::string_view text;
    if (!read_utf8(i, item, text)) return false;
    Py_INCREF(item);
    block.held[block.size] = item;
    block.texts[block.size] = text;
    return ++block.size < BLOCK || flush();
  });
  if (!ok || (block.size > 0 && !flush())) return nullptr;
  if (done < sized && PyList_SetSlice(list.get(), done, sized, nullptr) != 0) return nullptr;
  return list.release();
}
#endif

PyObject* verdict_list(const Call& call) {
#if NORVALT_FASTCALL
  // Also where threads are asked for but a list is too short for two: its
  // texts would be copied out for one thread.
  const Py_ssize_t known = known_length(call.values);
  if (call.threads == 1 || (known > 0 && threads_for(known, call.threads) == 1)) return verdict_list_in_place(call);
#endif
  Gathered gathered;
  if (!gathered.gather(call.values)) return nullptr;
  Produced outcome;
  {
    Unlocked unlocked;
    outcome = verdicts(gathered.column, call.verdict(), call.threads);
  }
  if (!check_outcome(outcome)) return nullptr;
  struct Drop {
    arrow::Built* built;
    ~Drop() { arrow::Built::drop(built); }
  } drop{outcome.built};
  const auto n = static_cast<Py_ssize_t>(gathered.column.length);
  const auto* bits = static_cast<const std::uint8_t*>(outcome.built->root.buffers[1]);
  OwnedRef list(PyList_New(n));
  if (!list) return nullptr;
  for (Py_ssize_t i = 0; i < n; ++i) PyList_SetItem(list.get(), i, new_bool(bit_set(bits, i)));
  return list.release();
}

PyObject* result_list(const Call& call) {
  OwnedRef list(PyList_New(0));
  if (!list) return nullptr;
  const Validate validate = call.validate();
  const std::string_view kind = call.kind->name;
  // The kind looked up once, not by name for every item; and each item
  // given with its text, as the one-text functions give it, so that an
  // input already compact is its own answer's text, not a new str.
  std::size_t index = KIND_NAMES.size();
  for (std::size_t k = 0; k < KIND_NAMES.size(); ++k)
    if (KIND_NAMES[k] == kind) index = k;
  const auto dict_of = [&](std::string_view text, PyObject* item) {
    const types::ValidationResult result = validate(text);
    return index < KIND_NAMES.size() ? result_to_pydict(result, ResultKind::at(index), {text, item})
                                     : result_to_pydict(result, kind);
  };
#if !NORVALT_FASTCALL
  ByteBuffer copy;
#endif
  const bool ok = for_each_item(call.values, [&](Py_ssize_t i, PyObject* item) {
#if NORVALT_FASTCALL
    // (read in place: the str keeps its UTF-8 form while the list holds it)
    std::string_view text;
    if (!read_utf8(i, item, text)) return false;
#else
    copy.clear();
    if (!append_utf8(i, item, copy)) return false;
    const std::string_view text = copy.view();
#endif
    OwnedRef dict(dict_of(text, item));
    return dict && PyList_Append(list.get(), dict.get()) == 0;
  });
  return ok ? list.release() : nullptr;
}

// ---------------------------------------------------------------- the functions

PyObject* run(PyObject* const* arguments, bool validate) {
  Call call;
  if (!parse_call(arguments, call)) return nullptr;
  const Source source = source_of(call.values);
  if (source == Source::Error) return nullptr;
  if (source == Source::Other) {
    if (refuse_text(call.values)) return nullptr;
    return validate ? result_list(call) : verdict_list(call);
  }
  Produced outcome;
  {
    ArrowInput input;
    if (!import_arrow(call.values, source, input)) return nullptr;
    {
      Unlocked unlocked;
      outcome = validate ? results(input.column, call.validate(), call.kind->name, call.uses_strict(), call.threads)
                         : verdicts(input.column, call.verdict(), call.threads);
    }
    // A malformed column is refused as the check of the whole input names
    // it, also where memory ran short first.
    if (outcome.status != Status::Ok && !check_contents(input)) return nullptr;
  }  // the producer's structures are released here, under the lock
  if (!check_outcome(outcome)) return nullptr;
  return new_column(outcome.built);
}

// Memory running short is a MemoryError here, not an internal error: a
// column may be large (a size past what a vector can hold is the same
// want). Anything else is left to the binder's guard.
template <typename Body>
PyObject* memory_checked(Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  } catch (const std::length_error&) {
    return PyErr_NoMemory();
  }
}

}  // namespace

PyObject* column_type() {
  if (COLUMN_TYPE == nullptr) COLUMN_TYPE = PyType_FromSpec(&COLUMN_SPEC);
  return COLUMN_TYPE;
}

bool add_to_module(PyObject* module) {
  // The benchmark's baseline: an attribute of the module, not in __all__.
  static PyMethodDef core_loop_def =
      ObjectFunction<"_core_loop", core_loop, 2, "kind", "values", "strict", "validate">::def();
  PyObject* type = column_type();
  if (type == nullptr || PyObject_SetAttrString(module, "ArrowColumn", type) != 0) return false;
  OwnedRef module_name(PyModule_GetNameObject(module));
  if (!module_name) return false;
  OwnedRef function(PyCFunction_NewEx(&core_loop_def, module, module_name.get()));
  return function && PyObject_SetAttrString(module, "_core_loop", function.get()) == 0;
}

PyObject* is_valid_many(PyObject* const* arguments) {
  return memory_checked([&] { return run(arguments, false); });
}

PyObject* validate_many(PyObject* const* arguments) {
  return memory_checked([&] { return run(arguments, true); });
}

PyObject* core_loop(PyObject* const* arguments) {
  return memory_checked([&]() -> PyObject* {
    Call call;
    PyObject* const parsed[4] = {arguments[0], arguments[1], arguments[2], nullptr};
    if (!parse_call(parsed, call)) return nullptr;
    bool validate = false;
    if (!parse_flag("validate", arguments[3], validate)) return nullptr;
    const Source source = source_of(call.values);
    if (source == Source::Error) return nullptr;
    ArrowInput input;
    Gathered gathered;
    const Column* column = &gathered.column;
    if (source == Source::Other) {
      if (refuse_text(call.values) || !gathered.gather(call.values)) return nullptr;
    } else {
      if (!import_arrow(call.values, source, input) || !check_contents(input)) return nullptr;
      column = &input.column;
    }
    std::vector<std::string_view> texts;
    texts.reserve(static_cast<std::size_t>(column->length));
    column->for_each(0, column->length, [&](std::int64_t, Read r, std::string_view text) {
      if (r == Read::Text) texts.push_back(text);
    });
    long valid = 0;
    std::chrono::steady_clock::duration took{};
    {
      Unlocked unlocked;
      const auto start = std::chrono::steady_clock::now();
      if (validate) {
        const Validate f = call.validate();
        for (std::string_view text : texts) valid += f(text).is_valid;
      } else {
        const Verdict f = call.verdict();
        for (std::string_view text : texts) valid += f(text);
      }
      took = std::chrono::steady_clock::now() - start;
    }
    return Py_BuildValue("(ld)", valid, std::chrono::duration<double>(took).count());
  });
}

}  // namespace norvalt::python::bulk
