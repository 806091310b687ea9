#include "python/bulk_compute.h"

#include "python/bulk_platform.h"
#include "python/byte_buffer.h"
#include "text/utf8.h"
#include "types/fields.h"
#include "validators/kinds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace norvalt::python::bulk {
namespace {

using arrow::Built;
using arrow::Node;

// ---------------------------------------------------------------- threads

// Fewer items than this per thread cost more to hand out than to run.
constexpr std::int64_t MIN_ITEMS_PER_THREAD = 4096;

// The items cut into runs of whole 64-item blocks, one run per slot, so no
// two slots ever write the same byte of a bitmap.
struct Split {
  std::int64_t items;
  std::int64_t step;
  int count;

  Split(std::int64_t n, int threads) : items(n) {
    const std::int64_t wanted =
        std::clamp<std::int64_t>((n + MIN_ITEMS_PER_THREAD - 1) / MIN_ITEMS_PER_THREAD, 1, std::max(threads, 1));
    step = std::max<std::int64_t>(((n + wanted - 1) / wanted + 63) / 64 * 64, 64);
    count = static_cast<int>(std::max<std::int64_t>((n + step - 1) / step, 1));
  }
  std::int64_t begin(int slot) const noexcept { return std::min(items, slot * step); }
  std::int64_t end(int slot) const noexcept { return std::min(items, (slot + 1) * step); }
};

inline void set_bit(std::uint8_t* bitmap, std::int64_t i) noexcept {
  bitmap[i >> 3] = static_cast<std::uint8_t>(bitmap[i >> 3] | (1u << (i & 7)));
}

std::size_t bitmap_bytes(std::int64_t n) noexcept { return static_cast<std::size_t>((n + 7) / 8); }

// ---------------------------------------------------------------- cells

enum class CellType : std::uint8_t { Bool, Text, UInt8 };

struct ColumnSpec {
  const char* name;
  CellType type;
};

// One value of a row; absent means null.
struct Cell {
  bool present = false;
  bool flag = false;
  std::uint8_t number = 0;
  std::string_view text;
  std::size_t readable = 0;  // bytes that may be read from text.data(), at least its size
};

Cell text_cell(std::string_view text) noexcept { return {true, false, 0, text, text.size()}; }
Cell number_cell(std::uint8_t number) noexcept { return {true, false, number, {}, 0}; }
// A result's own text: its whole storage may be read.
Cell inline_cell(const types::InlineString& text) noexcept {
  return {true, false, 0, text.as_str(), types::InlineString::CAPACITY};
}

// Appends a cell's text in 16-byte blocks where the cell's storage allows
// (the bytes past the text land in reserved room and are overwritten
// next): most texts are shorter than a block, and a copy of a variable
// size is a call.
void append_cell(ByteBuffer& bytes, const Cell& cell) {
  constexpr std::size_t BLOCK = 16;
  const std::size_t n = cell.text.size();
  const char* from = cell.text.data();
  char* at = bytes.room(n + BLOCK);
  std::size_t i = 0;
  for (; i < n && i + BLOCK <= cell.readable; i += BLOCK) std::memcpy(at + i, from + i, BLOCK);
  if (i < n) types::copy_bytes(at + i, from + i, n - i);
  bytes.commit(at + n);
}

// One field's cell, by its type (types/details.h), as the dictionaries hold it.
template <std::size_t N>
Cell cell_of(const types::Code<N>& code) noexcept {
  return text_cell(code.as_str());
}
template <std::size_t N>
Cell cell_of(const types::ShortCode<N>& code) noexcept {
  return text_cell(code.as_str());
}
Cell cell_of(std::uint8_t number) noexcept { return number_cell(number); }
Cell cell_of(bool flag) noexcept { return {true, flag, 0, {}}; }
template <typename Enum>
  requires std::is_enum_v<Enum>
Cell cell_of(Enum value) noexcept {
  return text_cell(types::name(value));
}
// The result, for the fields that name a part of its texts.
template <typename T>
Cell cell_of(const T& value, const types::ValidationResult&) noexcept {
  return cell_of(value);
}
Cell cell_of(types::TextSlice slice, const types::ValidationResult& result) noexcept {
  return text_cell(result.text(slice));
}
template <typename T>
Cell cell_of(const std::optional<T>& value, const types::ValidationResult& result) noexcept {
  return value ? cell_of(*value, result) : Cell{};
}

constexpr std::size_t MAX_DETAILS = [] {
  std::size_t most = 0;
  for (const types::FieldList& fields : types::FIELDS_OF_DETAILS) most = std::max(most, fields.size);
  return most;
}();

// The detail columns of one kind of details, and how a row fills them.
struct DetailsLayout {
  std::size_t variant_index = 0;
  std::size_t count = 0;
  std::array<ColumnSpec, MAX_DETAILS> columns{};
  void (*fill)(const types::ValidationResult&, Cell*) = nullptr;
};

template <typename Details>
void fill_from(const types::ValidationResult& result, Cell* cells) {
  types::for_each_field(*std::get_if<Details>(&result.details),
                        [&](std::string_view, const auto& value) { *cells++ = cell_of(value, result); });
}

// The same keys, in the same order, as the dictionaries of validate_<kind>:
// both read the details' field table.
template <std::size_t I>
constexpr DetailsLayout layout_of() {
  using Details = std::variant_alternative_t<I, types::ResultDetails>;
  DetailsLayout l;
  l.variant_index = I;
  l.count = types::FIELD_INFOS<Details>.size();
  for (std::size_t c = 0; c < l.count; ++c) {
    const types::FieldInfo& field = types::FIELD_INFOS<Details>[c];
    l.columns[c] = {field.name.data(), field.type == types::FieldType::Int    ? CellType::UInt8
                                       : field.type == types::FieldType::Bool ? CellType::Bool
                                                                              : CellType::Text};
  }
  l.fill = fill_from<Details>;
  return l;
}
template <std::size_t... I>
constexpr auto layouts(std::index_sequence<I...>) {
  return std::array<DetailsLayout, sizeof...(I)>{layout_of<I>()...};
}
constexpr auto LAYOUTS = layouts(std::make_index_sequence<types::DETAILS_TYPES>{});

const DetailsLayout* details_of(std::string_view kind, bool strict) noexcept {
  const validators::kinds::Kind* k = validators::kinds::find(kind);
  return k != nullptr ? &LAYOUTS[k->details_of(strict)] : nullptr;
}

constexpr ColumnSpec COMMON[] = {
    {"is_valid", CellType::Bool}, {"compact", CellType::Text}, {"formatted", CellType::Text},
    {"error", CellType::Text},    {"kind", CellType::Text},
};
constexpr std::size_t N_COMMON = std::size(COMMON);
// The one column whose every present cell is the same text: written once
// for the whole column, never row by row.
constexpr std::size_t KIND_COLUMN = 4;

// Every text cell is a result's text (at most InlineString::CAPACITY bytes)
// or a name or code of the answers, shorter still; below this bound.
constexpr std::int64_t MAX_CELL_BYTES = 256;

using text::is_ascii;
// The texts of a result are made of the input's bytes and of ASCII: from an
// ASCII input they are ASCII. Otherwise a text that is not UTF-8 (an Arrow
// producer may hand in any bytes) shows as the empty text, as in the dictionaries.
using text::is_utf8;

// ---------------------------------------------------------------- columns of a result

// The part of a text column that one slot writes, with ends relative to
// its own bytes: straight into the column's 32-bit offsets where the slot's
// bytes cannot pass 2^31 (narrow), else into ends.
struct TextPart {
  std::vector<std::int64_t> ends;
  ByteBuffer bytes;
};

struct OutColumn {
  ColumnSpec spec;
  std::uint8_t* validity = nullptr;
  std::uint8_t* values = nullptr;     // Bool: a bitmap; UInt8: a byte per row
  std::vector<TextPart> parts;        // Text: one per slot
  std::int32_t* offsets32 = nullptr;  // Text: n + 1 offsets, written by the narrow slots
  std::int64_t null_count = 0;
  bool large = false;     // Text: int64 offsets
  bool constant = false;  // Text: the kind column, written once
};

Produced fail(Built* built, Status status) noexcept {
  if (built != nullptr) Built::drop(built);
  return {nullptr, status};
}

}  // namespace

Produced verdicts(const Column& column, Verdict verdict, int threads) noexcept {
  Built* built = new (std::nothrow) Built;
  if (built == nullptr) return fail(nullptr, Status::NoMemory);
  const std::int64_t n = column.length;
  auto* values = static_cast<std::uint8_t*>(built->allocate(bitmap_bytes(n), true));
  auto* validity = static_cast<std::uint8_t*>(built->allocate(bitmap_bytes(n), true));
  if (values == nullptr || validity == nullptr) return fail(built, Status::NoMemory);

  const Split split(n, threads);
  std::vector<std::int64_t> nulls;
  std::vector<char> malformed;
  try {
    nulls.assign(static_cast<std::size_t>(split.count), 0);
    malformed.assign(static_cast<std::size_t>(split.count), 0);
  } catch (...) {
    return fail(built, Status::NoMemory);
  }
  run_slots(split.count, [&](int slot) noexcept {
    const std::int64_t end = split.end(slot);
    std::int64_t null_items = 0;
    bool bad = false;
    unsigned value_bits = 0, valid_bits = 0;
    column.for_each(split.begin(slot), end, [&](std::int64_t i, Read r, std::string_view text) {
      const unsigned bit = 1u << (i & 7);
      if (r == Read::Text) {
        valid_bits |= bit;
        if (verdict(text)) value_bits |= bit;
      } else if (r == Read::Null) {
        ++null_items;
      } else {
        bad = true;
      }
      if ((i & 7) == 7 || i + 1 == end) {
        values[i >> 3] = static_cast<std::uint8_t>(value_bits);
        validity[i >> 3] = static_cast<std::uint8_t>(valid_bits);
        value_bits = valid_bits = 0;
      }
    });
    nulls[static_cast<std::size_t>(slot)] = null_items;
    malformed[static_cast<std::size_t>(slot)] = bad;
  });
  if (std::find(malformed.begin(), malformed.end(), 1) != malformed.end()) return fail(built, Status::Malformed);

  std::int64_t null_count = 0;
  for (std::int64_t x : nulls) null_count += x;
  if (null_count == 0) {
    built->discard(validity);
    validity = nullptr;
  }
  Node& root = built->root;
  root.format = "b";
  root.length = n;
  root.null_count = null_count;
  root.n_buffers = 2;
  root.buffers[0] = validity;
  root.buffers[1] = values;
  return {built, Status::Ok};
}

namespace {

// The struct array of validate_many, made in four steps: its buffers
// allocated, every row validated into each slot's parts, each text column's
// parts joined, and the Arrow nodes described. Each step answers Ok or why
// it stopped; the arrays made so far are freed with built.
class ResultArray {
 public:
  ResultArray(const Column& column, Validate validate, std::string_view kind, const DetailsLayout* details, int threads,
              Built* built) noexcept
      : column_(column),
        validate_(validate),
        kind_(kind),
        details_(details),
        n_(column.length),
        n_details_(details != nullptr ? details->count : 0),
        n_columns_(N_COMMON + n_details_),
        split_(n_, threads),
        slots_(static_cast<std::size_t>(split_.count)),
        built_(built) {}

  Status allocate() noexcept;
  Status validate_rows() noexcept;
  Status join_texts() noexcept;
  Status describe() noexcept;

 private:
  // The part of a text column that one slot has written, and where it goes.
  struct Join {
    OutColumn* column;
    void* offsets;
    char* data;
    std::vector<std::int64_t> starts;  // the byte where each slot's part begins
  };

  void validate_slot(int slot);
  void join_slot(int slot) noexcept;
  Join constant_text(OutColumn& col);

  const Column& column_;
  Validate validate_;
  std::string_view kind_;
  const DetailsLayout* details_;
  std::int64_t n_;
  std::size_t n_details_, n_columns_;
  Split split_;
  std::size_t slots_;
  Built* built_;
  std::vector<OutColumn> columns_;
  std::vector<std::int64_t> struct_nulls_;
  std::vector<std::vector<std::int64_t>> column_nulls_;
  std::vector<char> narrow_;  // per slot: its text offsets go straight into offsets32
  std::vector<char> failed_;
  std::uint8_t* struct_validity_ = nullptr;
  std::vector<Join> joins_;
};

Status ResultArray::allocate() noexcept {
  struct_validity_ = static_cast<std::uint8_t*>(built_->allocate(bitmap_bytes(n_), true));
  if (struct_validity_ == nullptr) return Status::NoMemory;
  try {
    columns_.resize(n_columns_);
    for (std::size_t c = 0; c < n_columns_; ++c) {
      OutColumn& col = columns_[c];
      col.spec = c < N_COMMON ? COMMON[c] : details_->columns[c - N_COMMON];
      col.constant = c == KIND_COLUMN;
      col.validity =
          col.constant ? struct_validity_ : static_cast<std::uint8_t*>(built_->allocate(bitmap_bytes(n_), true));
      if (col.validity == nullptr) return Status::NoMemory;
      if (col.spec.type == CellType::Text) {
        if (!col.constant) {
          col.parts.resize(slots_);
          col.offsets32 = static_cast<std::int32_t*>(built_->allocate(4 * static_cast<std::size_t>(n_ + 1), false));
          if (col.offsets32 == nullptr) return Status::NoMemory;
          col.offsets32[0] = 0;
        }
      } else {
        const std::size_t bytes = col.spec.type == CellType::Bool ? bitmap_bytes(n_) : static_cast<std::size_t>(n_);
        col.values = static_cast<std::uint8_t*>(built_->allocate(bytes, true));
        if (col.values == nullptr) return Status::NoMemory;
      }
    }
    struct_nulls_.assign(slots_, 0);
    column_nulls_.assign(slots_, std::vector<std::int64_t>(n_columns_, 0));
    failed_.assign(slots_, 0);
    narrow_.assign(slots_, 0);
    for (int slot = 0; slot < split_.count; ++slot)
      narrow_[static_cast<std::size_t>(slot)] = (split_.end(slot) - split_.begin(slot)) * MAX_CELL_BYTES <= INT32_MAX;
  } catch (...) {
    return Status::NoMemory;
  }
  return Status::Ok;
}

// Pass 1 of one slot: its rows validated and written; the texts into its parts.
void ResultArray::validate_slot(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  const std::int64_t begin = split_.begin(slot), end = split_.end(slot);
  std::vector<std::int64_t>& nulls = column_nulls_[s];
  std::vector<OutColumn>& columns = columns_;
  const std::size_t n_columns = n_columns_, n_details = n_details_;
  const DetailsLayout* details = details_;
  const Validate validate = validate_;
  const std::string_view kind = kind_;
  std::uint8_t* struct_validity = struct_validity_;
  const bool narrow = narrow_[s] != 0;
  for (OutColumn& col : columns)
    if (col.spec.type == CellType::Text && !col.constant) {
      if (!narrow) col.parts[s].ends.reserve(static_cast<std::size_t>(end - begin));
      // Untouched reserve costs no memory; most texts fit, so it rarely grows.
      col.parts[s].bytes.reserve(32 * static_cast<std::size_t>(end - begin) + 64);
    }
  std::array<Cell, N_COMMON + MAX_DETAILS> cells;
  column_.for_each(begin, end, [&](std::int64_t i, Read r, std::string_view input) {
    if (r == Read::Malformed) failed_[s] = static_cast<char>(Status::Malformed);
    if (r != Read::Text) {
      ++struct_nulls_[s];
      for (std::size_t c = 0; c < n_columns; ++c) {
        ++nulls[c];
        OutColumn& col = columns[c];
        if (col.spec.type == CellType::Text && !col.constant) {
          TextPart& part = col.parts[s];
          if (narrow)
            col.offsets32[i + 1] = static_cast<std::int32_t>(part.bytes.size());
          else
            part.ends.push_back(static_cast<std::int64_t>(part.bytes.size()));
        }
      }
      return;
    }
    const types::ValidationResult result = validate(input);
    const bool ascii = is_ascii(input);
    set_bit(struct_validity, i);
    std::fill_n(cells.begin() + N_COMMON, n_details, Cell{});
    cells[0] = {true, result.is_valid, 0, {}};
    cells[1] = inline_cell(result.compact);
    cells[2] = inline_cell(result.formatted);
    cells[3] = result.error ? text_cell(types::name(*result.error)) : Cell{};
    cells[KIND_COLUMN] = text_cell(kind);
    if (details != nullptr && result.details.index() == details->variant_index)
      details->fill(result, cells.data() + N_COMMON);
    for (std::size_t c = 0; c < n_columns; ++c) {
      OutColumn& col = columns[c];
      if (col.constant) continue;  // its validity is the struct's, its text written once
      const Cell& cell = cells[c];
      if (!cell.present)
        ++nulls[c];
      else
        set_bit(col.validity, i);
      switch (col.spec.type) {
        case CellType::Bool:
          if (cell.present && cell.flag) set_bit(col.values, i);
          break;
        case CellType::UInt8: col.values[i] = cell.present ? cell.number : 0; break;
        case CellType::Text: {
          TextPart& part = col.parts[s];
          if (cell.present && (ascii || is_utf8(cell.text))) append_cell(part.bytes, cell);
          if (narrow)
            col.offsets32[i + 1] = static_cast<std::int32_t>(part.bytes.size());
          else
            part.ends.push_back(static_cast<std::int64_t>(part.bytes.size()));
          break;
        }
      }
    }
  });
}

Status ResultArray::validate_rows() noexcept {
  run_slots(split_.count, [this](int slot) noexcept {
    try {
      validate_slot(slot);
    } catch (...) {
      failed_[static_cast<std::size_t>(slot)] = static_cast<char>(Status::NoMemory);
    }
  });
  for (char f : failed_)
    if (f != 0) return static_cast<Status>(f);
  return Status::Ok;
}

// Pass 2 of one slot: its parts copied into each text column's buffers.
void ResultArray::join_slot(int slot) noexcept {
  const auto s = static_cast<std::size_t>(slot);
  const std::int64_t begin = split_.begin(slot), rows = split_.end(slot) - begin;
  const bool narrow = narrow_[s] != 0;
  for (Join& join : joins_) {
    if (join.column->constant) continue;
    TextPart& part = join.column->parts[s];
    const std::int64_t start = join.starts[s];
    if (!part.bytes.empty() && join.data != part.bytes.data())
      std::memcpy(join.data + start, part.bytes.data(), part.bytes.size());  // (none when adopted)
    // The slot's own offsets (in offsets32 or in ends) moved by where its part begins.
    const std::int32_t* own = join.column->offsets32 + begin + 1;
    const auto end_of = [&](std::int64_t i) -> std::int64_t {
      return narrow ? own[i] : part.ends[static_cast<std::size_t>(i)];
    };
    if (join.column->large) {
      auto* offsets = static_cast<std::int64_t*>(join.offsets) + begin + 1;
      for (std::int64_t i = 0; i < rows; ++i) offsets[i] = start + end_of(i);
    } else if (narrow) {
      // Already in place; only a part after the first moves.
      auto* offsets = static_cast<std::int32_t*>(join.offsets) + begin + 1;
      if (start != 0)
        for (std::int64_t i = 0; i < rows; ++i) offsets[i] = static_cast<std::int32_t>(start + own[i]);
    } else {
      auto* offsets = static_cast<std::int32_t*>(join.offsets) + begin + 1;
      for (std::int64_t i = 0; i < rows; ++i) offsets[i] = static_cast<std::int32_t>(start + end_of(i));
    }
    // The parts are spent: give their memory back as early as possible.
    std::vector<std::int64_t>().swap(part.ends);
    part.bytes = ByteBuffer();
  }
}

Status ResultArray::join_texts() noexcept {
  try {
    for (OutColumn& col : columns_) {
      if (col.spec.type != CellType::Text) continue;
      if (col.constant) {
        joins_.push_back(constant_text(col));
        if (joins_.back().offsets == nullptr || joins_.back().data == nullptr) return Status::NoMemory;
        continue;
      }
      Join join{&col, nullptr, nullptr, std::vector<std::int64_t>(slots_ + 1, 0)};
      for (std::size_t s = 0; s < slots_; ++s)
        join.starts[s + 1] = join.starts[s] + static_cast<std::int64_t>(col.parts[s].bytes.size());
      col.large = join.starts[slots_] > INT32_MAX;
      // The narrow slots' offsets are already where they go, unless they
      // must widen to 64 bits.
      join.offsets = col.large ? built_->allocate(8 * static_cast<std::size_t>(n_ + 1), false) : col.offsets32;
      if (slots_ == 1 && !col.parts[0].bytes.empty()) {
        // One part is already the whole column: it becomes the data buffer.
        join.data = col.parts[0].bytes.release();
        if (!built_->adopt(join.data)) join.data = nullptr;
      } else {
        join.data = static_cast<char*>(built_->allocate(static_cast<std::size_t>(join.starts[slots_]), false));
      }
      if (join.offsets == nullptr || join.data == nullptr) return Status::NoMemory;
      if (col.large)
        static_cast<std::int64_t*>(join.offsets)[0] = 0;
      else
        static_cast<std::int32_t*>(join.offsets)[0] = 0;
      joins_.push_back(std::move(join));
    }
  } catch (...) {
    return Status::NoMemory;
  }
  run_slots(split_.count, [this](int slot) noexcept { join_slot(slot); });
  for (OutColumn& col : columns_)
    if (col.large) {
      built_->discard(col.offsets32);
      col.offsets32 = nullptr;
    }
  return Status::Ok;
}

// The kind column at once: its text once per present row (copies doubling
// in size), offsets a fixed step apart over them, its validity the struct's.
ResultArray::Join ResultArray::constant_text(OutColumn& col) {
  Join join{&col, nullptr, nullptr, {}};
  std::int64_t nulls = 0;
  for (std::int64_t x : struct_nulls_) nulls += x;
  const auto step = static_cast<std::int64_t>(kind_.size());
  const std::int64_t bytes = (n_ - nulls) * step;
  col.large = bytes > INT32_MAX;
  join.offsets = built_->allocate((col.large ? 8 : 4) * static_cast<std::size_t>(n_ + 1), false);
  join.data = static_cast<char*>(built_->allocate(static_cast<std::size_t>(bytes), false));
  if (join.offsets == nullptr || join.data == nullptr) return join;
  if (bytes > 0) {
    std::memcpy(join.data, kind_.data(), kind_.size());
    for (std::int64_t done = step; done < bytes;) {
      const std::int64_t more = std::min(done, bytes - done);
      std::memcpy(join.data + done, join.data, static_cast<std::size_t>(more));
      done += more;
    }
  }
  const auto fill = [&](auto* offsets) {
    using Offset = std::remove_pointer_t<decltype(offsets)>;
    offsets[0] = 0;
    if (nulls == 0) {
      for (std::int64_t i = 0; i < n_; ++i) offsets[i + 1] = static_cast<Offset>((i + 1) * step);
    } else {
      std::int64_t at = 0;
      for (std::int64_t i = 0; i < n_; ++i) {
        if ((struct_validity_[i >> 3] >> (i & 7)) & 1) at += step;
        offsets[i + 1] = static_cast<Offset>(at);
      }
    }
  };
  if (col.large)
    fill(static_cast<std::int64_t*>(join.offsets));
  else
    fill(static_cast<std::int32_t*>(join.offsets));
  return join;
}

Status ResultArray::describe() noexcept {
  std::int64_t null_count = 0;
  for (std::int64_t x : struct_nulls_) null_count += x;
  try {
    Node& root = built_->root;
    root.format = "+s";
    root.length = n_;
    root.null_count = null_count;
    root.n_buffers = 1;
    root.buffers[0] = null_count == 0 ? nullptr : struct_validity_;
    root.children.resize(n_columns_);
    std::size_t j = 0;
    for (std::size_t c = 0; c < n_columns_; ++c) {
      OutColumn& col = columns_[c];
      for (std::size_t s = 0; s < slots_; ++s) col.null_count += column_nulls_[s][c];
      Node& child = root.children[c];
      child.name = col.spec.name;
      child.length = n_;
      child.null_count = col.null_count;
      child.buffers[0] = col.null_count == 0 ? nullptr : col.validity;
      switch (col.spec.type) {
        case CellType::Bool:
          child.format = "b";
          child.n_buffers = 2;
          child.buffers[1] = col.values;
          break;
        case CellType::UInt8:
          child.format = "C";
          child.n_buffers = 2;
          child.buffers[1] = col.values;
          break;
        case CellType::Text:
          child.format = col.large ? "U" : "u";
          child.n_buffers = 3;
          child.buffers[1] = joins_[j].offsets;
          child.buffers[2] = joins_[j].data;
          ++j;
          break;
      }
    }
  } catch (...) {
    return Status::NoMemory;
  }
  return Status::Ok;
}

}  // namespace

Produced results(const Column& column, Validate validate, std::string_view kind, bool strict, int threads) noexcept {
  Built* built = new (std::nothrow) Built;
  if (built == nullptr) return fail(nullptr, Status::NoMemory);
  Status status;
  {
    ResultArray array(column, validate, kind, details_of(kind, strict), threads, built);
    status = array.allocate();
    if (status == Status::Ok) status = array.validate_rows();
    if (status == Status::Ok) status = array.join_texts();
    if (status == Status::Ok) status = array.describe();
  }
  if (status != Status::Ok) return fail(built, status);
  return {built, Status::Ok};
}

}  // namespace norvalt::python::bulk
