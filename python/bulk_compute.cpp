#include "python/bulk_compute.h"

#include "python/bulk_platform.h"
#include "python/byte_buffer.h"
#include "text/utf8.h"
#include "types/fields.h"
#include "validators/kinds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <thread>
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

// Items in a block: whole 64-byte lines of every bitmap and byte column, so
// no two blocks share a cache line of them, and small enough that a block's
// texts stay in a core's own cache until they are copied out.
constexpr std::int64_t BLOCK_ITEMS = 8192;
// Blocks a thread may hold validated while the blocks before them are not yet placed.
constexpr std::size_t PENDING_BLOCKS = 4;

// The items cut into blocks that the threads claim in order, each the next
// one free: a thread slower than its siblings (a busy core, harder items)
// simply claims fewer.
struct Blocks {
  std::int64_t items;
  std::int64_t count;
  int threads;

  Blocks(std::int64_t n, int wanted) : items(n), count((n + BLOCK_ITEMS - 1) / BLOCK_ITEMS) {
    threads = static_cast<int>(
        std::clamp<std::int64_t>((n + MIN_ITEMS_PER_THREAD - 1) / MIN_ITEMS_PER_THREAD, 1, std::max(wanted, 1)));
  }
  std::int64_t begin(std::int64_t block) const noexcept { return block * BLOCK_ITEMS; }
  std::int64_t end(std::int64_t block) const noexcept { return std::min(items, (block + 1) * BLOCK_ITEMS); }
};

// A counter of its own cache line: threads that add to their neighbours'
// would fight over it.
struct alignas(64) PaddedCount {
  std::atomic<std::int64_t> value{0};
};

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

struct OutColumn {
  ColumnSpec spec;
  std::uint8_t* validity = nullptr;   // the kind column's is the struct's
  std::uint8_t* values = nullptr;     // Bool: a bitmap; UInt8: a byte per row
  std::int32_t* offsets32 = nullptr;  // Text: n + 1 offsets (each block's written from its own first byte, then moved)
  std::int64_t* offsets64 = nullptr;  // Text: in place of offsets32 where the bytes pass 2^31
  char* data = nullptr;               // Text: room for `capacity` bytes
  std::int64_t capacity = 0;
  std::size_t text = 0;   // Text: its place among the text columns
  bool constant = false;  // Text: the kind column, the same text in every present row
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
  // Every byte is written by the block it belongs to: no clearing first.
  auto* values = static_cast<std::uint8_t*>(built->allocate(bitmap_bytes(n), false));
  auto* validity = static_cast<std::uint8_t*>(built->allocate(bitmap_bytes(n), false));
  if (values == nullptr || validity == nullptr) return fail(built, Status::NoMemory);

  const Blocks blocks(n, threads);
  std::atomic<std::int64_t> next{0};
  PaddedCount null_count;
  std::atomic<bool> malformed{false};
  run_slots(blocks.threads, [&](int) noexcept {
    std::int64_t null_items = 0;
    bool bad = false;
    for (std::int64_t block = next.fetch_add(1, std::memory_order_relaxed); block < blocks.count;
         block = next.fetch_add(1, std::memory_order_relaxed)) {
      const std::int64_t end = blocks.end(block);
      unsigned value_bits = 0, valid_bits = 0;
      column.for_each(blocks.begin(block), end, [&](std::int64_t i, Read r, std::string_view text) {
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
    }
    null_count.value.fetch_add(null_items, std::memory_order_relaxed);
    if (bad) malformed.store(true, std::memory_order_relaxed);
  });
  if (malformed.load()) return fail(built, Status::Malformed);

  const std::int64_t nulls = null_count.value.load();
  if (nulls == 0) {
    built->discard(validity);
    validity = nullptr;
  }
  Node& root = built->root;
  root.format = "b";
  root.length = n;
  root.null_count = nulls;
  root.n_buffers = 2;
  root.buffers[0] = validity;
  root.buffers[1] = values;
  return {built, Status::Ok};
}

namespace {

// The struct array of validate_many, made in three steps: its buffers
// allocated, every block of rows validated straight into them, and the
// Arrow nodes described. A block's texts gather in its thread's own small
// buffers; once the block before it has said where its texts end, they are
// copied to their place in the column's bytes, which were sized from the
// input's. Each step answers Ok or why it stopped; the arrays made so far
// are freed with built.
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
        blocks_(n_, threads),
        built_(built) {}

  Status allocate() noexcept;
  Status validate_rows() noexcept;
  Status describe() noexcept;

 private:
  // What one thread keeps for one column while it writes a block.
  struct Writer {
    OutColumn* column = nullptr;
    std::size_t text = 0;  // Text: its buffer among the block's
    std::uint8_t* validity = nullptr;
    std::uint8_t* values = nullptr;
    std::int32_t* offsets = nullptr;
    unsigned valid_bits = 0, value_bits = 0;
    std::int64_t nulls = 0;
  };
  // A block's flags, per text column.
  static constexpr std::uint8_t SPILLED = 1;   // its texts did not fit the column's room: kept in spills_
  static constexpr std::uint8_t RELATIVE = 2;  // its offsets were left from its own first byte

  void work() noexcept;
  void make_room() noexcept;
  std::int64_t validate_block(std::int64_t block, Writer* writers, ByteBuffer* texts, std::int64_t& struct_nulls);
  void place_block(std::int64_t block, const ByteBuffer* texts, std::int64_t present);
  Status finish_text(OutColumn& col);
  std::int64_t end_of(std::int64_t block, std::size_t text) const noexcept {
    return block < 0 ? 0 : ends_[static_cast<std::size_t>(block) * n_texts_ + text];
  }

  const Column& column_;
  Validate validate_;
  std::string_view kind_;
  const DetailsLayout* details_;
  std::int64_t n_;
  std::size_t n_details_, n_columns_;
  std::size_t n_texts_ = 0;  // the text columns, the kind column last
  Blocks blocks_;
  Built* built_;
  std::vector<OutColumn> columns_;
  std::uint8_t* struct_validity_ = nullptr;
  // Per block, published in order: where each text column's bytes end after
  // it, and the present rows up to it; flags_ and spills_ per text column.
  std::vector<std::int64_t> ends_;
  std::vector<std::int64_t> present_;
  std::vector<std::uint8_t> flags_;
  std::vector<ByteBuffer> spills_;
  std::unique_ptr<std::atomic<bool>[]> published_;
  std::unique_ptr<PaddedCount[]> nulls_;  // per column, then the struct's
  std::atomic<std::int64_t> next_{0};
  std::atomic<std::uint8_t> failed_{0};
};

Status ResultArray::allocate() noexcept {
  // Every byte of these is written by the block it belongs to.
  struct_validity_ = static_cast<std::uint8_t*>(built_->allocate(bitmap_bytes(n_), false));
  if (struct_validity_ == nullptr) return Status::NoMemory;
  try {
    columns_.resize(n_columns_);
    for (std::size_t c = 0; c < n_columns_; ++c) {
      OutColumn& col = columns_[c];
      col.spec = c < N_COMMON ? COMMON[c] : details_->columns[c - N_COMMON];
      col.constant = c == KIND_COLUMN;
      col.validity =
          col.constant ? struct_validity_ : static_cast<std::uint8_t*>(built_->allocate(bitmap_bytes(n_), false));
      if (col.validity == nullptr) return Status::NoMemory;
      if (col.spec.type == CellType::Text) {
        if (!col.constant) col.text = n_texts_++;
        col.offsets32 = static_cast<std::int32_t*>(built_->allocate(4 * static_cast<std::size_t>(n_ + 1), false));
        if (col.offsets32 == nullptr) return Status::NoMemory;
        // The other text columns get their room once the first block shows what they take.
        if (col.constant) {
          col.capacity = static_cast<std::int64_t>(kind_.size()) * n_;
          col.data = static_cast<char*>(built_->allocate(static_cast<std::size_t>(col.capacity), false));
          if (col.data == nullptr) return Status::NoMemory;
        }
      } else {
        const std::size_t bytes = col.spec.type == CellType::Bool ? bitmap_bytes(n_) : static_cast<std::size_t>(n_);
        col.values = static_cast<std::uint8_t*>(built_->allocate(bytes, false));
        if (col.values == nullptr) return Status::NoMemory;
      }
    }
    columns_[KIND_COLUMN].text = n_texts_++;
    const auto blocks = static_cast<std::size_t>(blocks_.count);
    ends_.assign(blocks * n_texts_, 0);
    present_.assign(blocks, 0);
    flags_.assign(blocks * n_texts_, 0);
    spills_.resize(blocks * n_texts_);
    published_.reset(new std::atomic<bool>[blocks]());
    nulls_.reset(new PaddedCount[n_columns_ + 1]);
  } catch (...) {
    return Status::NoMemory;
  }
  return Status::Ok;
}

// One block's rows validated: bitmaps, bytes and offsets (from the block's
// own first byte) written in place, the texts into the thread's buffers;
// answers its present rows.
std::int64_t ResultArray::validate_block(std::int64_t block, Writer* writers, ByteBuffer* texts,
                                         std::int64_t& struct_nulls) {
  const std::int64_t begin = blocks_.begin(block), end = blocks_.end(block);
  const std::size_t n_columns = n_columns_, n_details = n_details_;
  const DetailsLayout* details = details_;
  const Validate validate = validate_;
  std::uint8_t* struct_validity = struct_validity_;
  std::int32_t* kind_offsets = columns_[KIND_COLUMN].offsets32;
  const auto kind_step = static_cast<std::int32_t>(kind_.size());
  for (std::size_t t = 0; t + 1 < n_texts_; ++t) texts[t].clear();
  std::int32_t present = 0;
  unsigned struct_bits = 0;
  std::array<Cell, N_COMMON + MAX_DETAILS> cells;
  // The columns by type, each type in a loop of its own.
  std::array<Writer*, N_COMMON + MAX_DETAILS> text_writers, bool_writers, byte_writers;
  std::array<ByteBuffer*, N_COMMON + MAX_DETAILS> text_bytes;
  std::array<std::size_t, N_COMMON + MAX_DETAILS> text_cells, bool_cells, byte_cells;
  std::size_t n_text = 0, n_bool = 0, n_byte = 0;
  for (std::size_t c = 0; c < n_columns; ++c) {
    if (c == KIND_COLUMN) continue;
    Writer& w = writers[c];
    switch (w.column->spec.type) {
      case CellType::Text:
        text_writers[n_text] = &w;
        text_bytes[n_text] = &texts[w.text];
        text_cells[n_text++] = c;
        break;
      case CellType::Bool:
        bool_writers[n_bool] = &w;
        bool_cells[n_bool++] = c;
        break;
      case CellType::UInt8:
        byte_writers[n_byte] = &w;
        byte_cells[n_byte++] = c;
        break;
    }
  }
  column_.for_each(begin, end, [&](std::int64_t i, Read r, std::string_view input) {
    const unsigned bit = 1u << (i & 7);
    if (r == Read::Text) {
      const types::ValidationResult result = validate(input);
      const bool ascii = is_ascii(input);
      struct_bits |= bit;
      ++present;
      cells[0] = {true, result.is_valid, 0, {}};
      cells[1] = inline_cell(result.compact);
      cells[2] = inline_cell(result.formatted);
      cells[3] = result.error ? text_cell(types::name(*result.error)) : Cell{};
      if (details != nullptr && result.details.index() == details->variant_index)
        details->fill(result, cells.data() + N_COMMON);
      else
        std::fill_n(cells.begin() + N_COMMON, n_details, Cell{});
      // The result's texts are copied here, before it goes.
      for (std::size_t j = 0; j < n_text; ++j) {
        Writer& w = *text_writers[j];
        const Cell& cell = cells[text_cells[j]];
        ByteBuffer& bytes = *text_bytes[j];
        if (cell.present) {
          w.valid_bits |= bit;
          if (ascii || is_utf8(cell.text)) append_cell(bytes, cell);
        } else {
          ++w.nulls;
        }
        w.offsets[i + 1] = static_cast<std::int32_t>(bytes.size());
      }
      for (std::size_t j = 0; j < n_bool; ++j) {
        Writer& w = *bool_writers[j];
        const Cell& cell = cells[bool_cells[j]];
        if (cell.present) {
          w.valid_bits |= bit;
          if (cell.flag) w.value_bits |= bit;
        } else {
          ++w.nulls;
        }
      }
      for (std::size_t j = 0; j < n_byte; ++j) {
        Writer& w = *byte_writers[j];
        const Cell& cell = cells[byte_cells[j]];
        if (cell.present)
          w.valid_bits |= bit;
        else
          ++w.nulls;
        w.values[i] = cell.present ? cell.number : 0;
      }
    } else {
      if (r == Read::Malformed) failed_.store(static_cast<std::uint8_t>(Status::Malformed), std::memory_order_relaxed);
      ++struct_nulls;
      for (std::size_t j = 0; j < n_text; ++j) {
        ++text_writers[j]->nulls;
        text_writers[j]->offsets[i + 1] = static_cast<std::int32_t>(text_bytes[j]->size());
      }
      for (std::size_t j = 0; j < n_bool; ++j) ++bool_writers[j]->nulls;
      for (std::size_t j = 0; j < n_byte; ++j) {
        ++byte_writers[j]->nulls;
        byte_writers[j]->values[i] = 0;
      }
    }
    kind_offsets[i + 1] = present * kind_step;
    if ((i & 7) == 7 || i + 1 == end) {
      struct_validity[i >> 3] = static_cast<std::uint8_t>(struct_bits);
      struct_bits = 0;
      for (std::size_t c = 0; c < n_columns; ++c) {
        if (c == KIND_COLUMN) continue;
        Writer& w = writers[c];
        w.validity[i >> 3] = static_cast<std::uint8_t>(w.valid_bits);
        if (w.column->spec.type == CellType::Bool) w.values[i >> 3] = static_cast<std::uint8_t>(w.value_bits);
        w.valid_bits = w.value_bits = 0;
      }
    }
  });
  return present;
}

// The room of each text column but the kind's, from what the first block's
// rows took, with some to spare: most inputs are alike throughout, and the
// blocks that find no room left are kept apart and brought in at the end.
// Sized close to need, a column's bytes are often memory the allocator has
// just had back, whose pages cost no fault.
void ResultArray::make_room() noexcept {
  const std::int64_t rows = blocks_.end(0);
  for (OutColumn& col : columns_) {
    if (col.spec.type != CellType::Text || col.constant) continue;
    const std::int64_t first = end_of(0, col.text);
    const double per_row = static_cast<double>(first) / static_cast<double>(rows);
    const double wanted = per_row * static_cast<double>(n_) * 65 / 64 + 4096;
    col.capacity = static_cast<std::int64_t>(std::min(wanted, static_cast<double>(MAX_CELL_BYTES * n_ + 64)));
    col.data = static_cast<char*>(built_->allocate(static_cast<std::size_t>(col.capacity), false));
    if (col.data == nullptr) failed_.store(static_cast<std::uint8_t>(Status::NoMemory), std::memory_order_relaxed);
  }
}

// A block's texts to their place, once the block before has published
// where its own end: first where this block's end, for the next.
void ResultArray::place_block(std::int64_t block, const ByteBuffer* texts, std::int64_t present) {
  const auto k = static_cast<std::size_t>(block);
  if (block > 0)
    while (!published_[k - 1].load(std::memory_order_acquire)) std::this_thread::yield();
  const std::int64_t present_before = block > 0 ? present_[k - 1] : 0;
  present_[k] = present_before + present;
  const std::size_t kind_text = n_texts_ - 1;
  const auto step = static_cast<std::int64_t>(kind_.size());
  for (std::size_t t = 0; t < n_texts_; ++t) {
    const std::int64_t size = t == kind_text ? present * step : static_cast<std::int64_t>(texts[t].size());
    ends_[k * n_texts_ + t] = end_of(block - 1, t) + size;
  }
  if (block == 0) make_room();
  published_[k].store(true, std::memory_order_release);

  const std::int64_t begin = blocks_.begin(block), rows = blocks_.end(block) - begin;
  for (OutColumn& col : columns_) {
    if (col.spec.type != CellType::Text) continue;
    const std::size_t t = col.text;
    const std::int64_t start = end_of(block - 1, t), end = end_of(block, t);
    if (col.constant) {
      // The kind's text once per present row, in copies doubling in size.
      if (end > start) {
        std::memcpy(col.data + start, kind_.data(), kind_.size());
        for (std::int64_t done = step; done < end - start;) {
          const std::int64_t more = std::min(done, end - start - done);
          std::memcpy(col.data + start + done, col.data + start, static_cast<std::size_t>(more));
          done += more;
        }
      }
    } else if (end > start) {
      if (col.data == nullptr) {
        // (no room could be had: the call fails)
      } else if (end <= col.capacity)
        std::memcpy(col.data + start, texts[t].data(), texts[t].size());
      else {
        flags_[k * n_texts_ + t] |= SPILLED;
        spills_[k * n_texts_ + t].append(texts[t].view());
      }
    }
    if (end > INT32_MAX) {
      flags_[k * n_texts_ + t] |= RELATIVE;
    } else if (start != 0) {
      std::int32_t* offsets = col.offsets32 + begin + 1;
      for (std::int64_t i = 0; i < rows; ++i) offsets[i] += static_cast<std::int32_t>(start);
    }
  }
}

// One thread's share: the next block free, until none is left. A block
// waits for the one before it only to be placed; meanwhile its thread goes
// on with more blocks, up to a few, so that one slow block holds up no thread.
void ResultArray::work() noexcept {
  struct Pending {
    std::int64_t block;
    std::int64_t present;
    std::size_t set;
  };
  std::array<Writer, N_COMMON + MAX_DETAILS> writers;
  std::array<std::array<ByteBuffer, N_COMMON + MAX_DETAILS>, PENDING_BLOCKS> sets;
  std::array<Pending, PENDING_BLOCKS> pending;  // a ring, oldest first
  std::array<std::size_t, PENDING_BLOCKS> free_sets;
  std::size_t first = 0, waiting = 0, n_free = PENDING_BLOCKS;
  for (std::size_t i = 0; i < PENDING_BLOCKS; ++i) free_sets[i] = i;
  std::int64_t struct_nulls = 0;
  bool ready = true;
  try {
    for (std::size_t c = 0; c < n_columns_; ++c) {
      OutColumn& col = columns_[c];
      writers[c].column = &col;
      writers[c].text = col.text;
      writers[c].validity = col.validity;
      writers[c].values = col.values;
      writers[c].offsets = col.offsets32;
    }
    // Most texts fit; a buffer grows where they do not.
    for (auto& set : sets)
      for (std::size_t t = 0; t + 1 < n_texts_; ++t) set[t].reserve(32 * static_cast<std::size_t>(BLOCK_ITEMS) + 64);
  } catch (...) {
    ready = false;
  }
  const auto place_oldest = [&] {
    const Pending& p = pending[first];
    try {
      place_block(p.block, sets[p.set].data(), p.present);
    } catch (...) {
      failed_.store(static_cast<std::uint8_t>(Status::NoMemory), std::memory_order_relaxed);
    }
    free_sets[n_free++] = p.set;
    first = (first + 1) % PENDING_BLOCKS;
    --waiting;
  };
  const auto placeable = [&] {
    const std::int64_t block = pending[first].block;
    return block == 0 || published_[static_cast<std::size_t>(block - 1)].load(std::memory_order_acquire);
  };
  bool more = true;
  while (more || waiting > 0) {
    while (waiting > 0 && (placeable() || n_free == 0 || !more)) place_oldest();
    if (!more) break;
    const std::int64_t block = next_.fetch_add(1, std::memory_order_relaxed);
    if (block >= blocks_.count) {
      more = false;
      continue;
    }
    // A block that fails is still placed, so that the blocks after it end.
    const std::size_t set = free_sets[--n_free];
    std::int64_t present = 0;
    try {
      if (!ready) throw std::bad_alloc();
      present = validate_block(block, writers.data(), sets[set].data(), struct_nulls);
    } catch (...) {
      failed_.store(static_cast<std::uint8_t>(Status::NoMemory), std::memory_order_relaxed);
    }
    pending[(first + waiting) % PENDING_BLOCKS] = {block, present, set};
    ++waiting;
  }
  for (std::size_t c = 0; c < n_columns_; ++c)
    nulls_[c].value.fetch_add(c == KIND_COLUMN ? struct_nulls : writers[c].nulls, std::memory_order_relaxed);
  nulls_[n_columns_].value.fetch_add(struct_nulls, std::memory_order_relaxed);
}

// A text column made whole: the blocks that did not fit brought in, and its
// offsets widened where its bytes pass 2^31.
Status ResultArray::finish_text(OutColumn& col) {
  const std::size_t t = col.text;
  const std::int64_t blocks = blocks_.count;
  const std::int64_t total = end_of(blocks - 1, t);
  if (col.data == nullptr) {
    // No rows: an empty buffer all the same.
    col.data = static_cast<char*>(built_->allocate(0, false));
    if (col.data == nullptr) return Status::NoMemory;
  }
  bool spilled = false;
  for (std::int64_t k = 0; k < blocks; ++k)
    spilled |= (flags_[static_cast<std::size_t>(k) * n_texts_ + t] & SPILLED) != 0;
  if (spilled) {
    char* data = static_cast<char*>(built_->allocate(static_cast<std::size_t>(total), false));
    if (data == nullptr) return Status::NoMemory;
    for (std::int64_t k = 0; k < blocks; ++k) {
      const std::size_t at = static_cast<std::size_t>(k) * n_texts_ + t;
      const std::int64_t start = end_of(k - 1, t), size = end_of(k, t) - start;
      if (size == 0) continue;
      const char* from = (flags_[at] & SPILLED) != 0 ? spills_[at].data() : col.data + start;
      std::memcpy(data + start, from, static_cast<std::size_t>(size));
      spills_[at] = ByteBuffer();
    }
    built_->discard(col.data);
    col.data = data;
  }
  col.offsets32[0] = 0;
  if (total > INT32_MAX) {
    col.offsets64 = static_cast<std::int64_t*>(built_->allocate(8 * static_cast<std::size_t>(n_ + 1), false));
    if (col.offsets64 == nullptr) return Status::NoMemory;
    col.offsets64[0] = 0;
    for (std::int64_t k = 0; k < blocks; ++k) {
      const std::int64_t start =
          (flags_[static_cast<std::size_t>(k) * n_texts_ + t] & RELATIVE) != 0 ? end_of(k - 1, t) : 0;
      for (std::int64_t i = blocks_.begin(k); i < blocks_.end(k); ++i)
        col.offsets64[i + 1] = start + static_cast<std::uint32_t>(col.offsets32[i + 1]);
    }
    built_->discard(col.offsets32);
    col.offsets32 = nullptr;
  }
  return Status::Ok;
}

Status ResultArray::validate_rows() noexcept {
  run_slots(blocks_.threads, [this](int) noexcept { work(); });
  if (const std::uint8_t f = failed_.load(); f != 0) return static_cast<Status>(f);
  try {
    for (OutColumn& col : columns_)
      if (col.spec.type == CellType::Text)
        if (const Status s = finish_text(col); s != Status::Ok) return s;
  } catch (...) {
    return Status::NoMemory;
  }
  return Status::Ok;
}

Status ResultArray::describe() noexcept {
  const std::int64_t null_count = nulls_[n_columns_].value.load();
  try {
    Node& root = built_->root;
    root.format = "+s";
    root.length = n_;
    root.null_count = null_count;
    root.n_buffers = 1;
    root.buffers[0] = null_count == 0 ? nullptr : struct_validity_;
    root.children.resize(n_columns_);
    for (std::size_t c = 0; c < n_columns_; ++c) {
      OutColumn& col = columns_[c];
      Node& child = root.children[c];
      child.name = col.spec.name;
      child.length = n_;
      child.null_count = nulls_[c].value.load();
      child.buffers[0] = child.null_count == 0 ? nullptr : col.validity;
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
          child.format = col.offsets64 != nullptr ? "U" : "u";
          child.n_buffers = 3;
          child.buffers[1] = col.offsets64 != nullptr ? static_cast<const void*>(col.offsets64) : col.offsets32;
          child.buffers[2] = col.data;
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
    if (status == Status::Ok) status = array.describe();
  }
  if (status != Status::Ok) return fail(built, status);
  return {built, Status::Ok};
}

}  // namespace norvalt::python::bulk
