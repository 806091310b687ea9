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

// The writers of a row's cells inlined into the block's loop, which the
// compiler would otherwise judge too large already for more.
#if defined(__GNUC__)
#define NORVALT_CELL_INLINE [[gnu::always_inline]] inline
#else
#define NORVALT_CELL_INLINE inline
#endif

namespace norvalt::python::bulk {
namespace {

using arrow::Built;
using arrow::Node;

// ---------------------------------------------------------------- threads

// Fewer items than this per thread cost more to hand out than to run.
constexpr std::int64_t MIN_ITEMS_PER_THREAD = 4096;

// Items in a block of validate_many: whole 64-byte lines of every bitmap
// and byte column, so no two blocks share a cache line of them, and small
// enough that a block's texts stay in a core's own cache until they are
// copied out.
constexpr std::int64_t BLOCK_ITEMS = 4096;
// Items in a block of is_valid_many, which writes two bitmaps and nothing
// else: four lines of each, and a block short enough that the last ones
// claimed end together (a thread that claims the last long block would
// keep the others waiting for it).
constexpr std::int64_t VERDICT_BLOCK_ITEMS = 2048;
// Blocks a thread may hold validated while the blocks before them are not yet placed.
constexpr std::size_t PENDING_BLOCKS = 8;

// The items cut into blocks that the threads claim in order, each the next
// one free: a thread slower than its siblings (a busy core, harder items)
// simply claims fewer.
struct Blocks {
  std::int64_t items;
  std::int64_t size;
  std::int64_t count;
  int threads;

  Blocks(std::int64_t n, int wanted, std::int64_t block_items = BLOCK_ITEMS)
      : items(n), size(block_items), count((n + block_items - 1) / block_items) {
    threads = static_cast<int>(
        std::clamp<std::int64_t>((n + MIN_ITEMS_PER_THREAD - 1) / MIN_ITEMS_PER_THREAD, 1, std::max(wanted, 1)));
  }
  std::int64_t begin(std::int64_t block) const noexcept { return block * size; }
  std::int64_t end(std::int64_t block) const noexcept { return std::min(items, (block + 1) * size); }
};

// A counter of its own cache line: threads that add to their neighbours'
// would fight over it.
struct alignas(64) PaddedCount {
  std::atomic<std::int64_t> value{0};
};

std::size_t bitmap_bytes(std::int64_t n) noexcept { return static_cast<std::size_t>((n + 7) / 8); }

// ---------------------------------------------------------------- cells

enum class CellType : std::uint8_t { Bool, Text, UInt8 };

constexpr CellType cell_type(types::FieldType type) noexcept {
  return type == types::FieldType::Int    ? CellType::UInt8
         : type == types::FieldType::Bool ? CellType::Bool
                                          : CellType::Text;
}

struct ColumnSpec {
  const char* name;
  CellType type;
};

constexpr ColumnSpec COMMON[] = {
    {"is_valid", CellType::Bool}, {"compact", CellType::Text}, {"formatted", CellType::Text},
    {"error", CellType::Text},    {"kind", CellType::Text},
};
constexpr std::size_t N_COMMON = std::size(COMMON);
constexpr std::size_t ERROR_COLUMN = 3;
// The one column whose every present cell is the same text: written once
// for the whole column, never row by row.
constexpr std::size_t KIND_COLUMN = 4;
// The text columns written row by row start with compact, formatted and
// error; the details' follow, and the kind's comes last.
constexpr std::size_t COMMON_TEXTS = 3;

constexpr std::size_t MAX_DETAILS = [] {
  std::size_t most = 0;
  for (const types::FieldList& fields : types::FIELDS_OF_DETAILS) most = std::max(most, fields.size);
  return most;
}();
constexpr std::size_t MAX_COLUMNS = N_COMMON + MAX_DETAILS;

// Columns present in the same rows share one validity bitmap: the rows'
// own (the struct's, and is_valid's, compact's, formatted's and kind's),
// the error's, the details' (every field that is there whenever the
// details are), and one apiece for the optional fields.
constexpr std::size_t ROWS = 0, ERRORS = 1, DETAILS = 2, OWN = 3;
constexpr std::size_t MAX_PRESENCES = OWN + MAX_DETAILS;

constexpr std::size_t presence_of(const types::FieldList& fields, std::size_t j) noexcept {
  if (!fields[j].nullable) return DETAILS;
  std::size_t k = OWN;
  for (std::size_t i = 0; i < j; ++i) k += fields[i].nullable ? 1 : 0;
  return k;
}
constexpr std::size_t presences_of(const types::FieldList& fields) noexcept {
  std::size_t k = OWN;
  for (const types::FieldInfo& field : fields) k += field.nullable ? 1 : 0;
  return k;
}
// A detail field's place among the text columns; at j = the field count,
// how many text columns there are besides the kind's.
constexpr std::size_t text_of(const types::FieldList& fields, std::size_t j) noexcept {
  std::size_t t = COMMON_TEXTS;
  for (std::size_t i = 0; i < j; ++i) t += cell_type(fields[i].type) == CellType::Text ? 1 : 0;
  return t;
}

// Every text cell is a result's text (at most InlineString::CAPACITY bytes)
// or a name or code of the answers, shorter still; below this bound.
constexpr std::int64_t MAX_CELL_BYTES = 256;
// Room past a block's texts for the whole blocks that copy the last of them.
constexpr std::size_t TEXT_SLACK = 64;

// An enum's names in rows of one width: each copied as a block of a size
// known when compiled, its length looked up, where a switch would find it.
template <typename Enum>
constexpr std::size_t name_width() noexcept {
  std::size_t most = 0;
  for (std::size_t i = 0; i < types::enum_count(Enum{}); ++i)
    most = std::max(most, types::name(static_cast<Enum>(i)).size());
  return (most + 7) / 8 * 8;
}
template <typename Enum>
struct NameTable {
  static constexpr std::size_t COUNT = types::enum_count(Enum{});
  static constexpr std::size_t WIDTH = name_width<Enum>();
  static_assert(WIDTH <= TEXT_SLACK);
  std::array<std::array<char, WIDTH>, COUNT> text{};
  std::array<std::uint8_t, COUNT> size{};
};
template <typename Enum>
constexpr NameTable<Enum> name_table() noexcept {
  NameTable<Enum> table;
  for (std::size_t i = 0; i < table.COUNT; ++i) {
    const std::string_view name = types::name(static_cast<Enum>(i));
    for (std::size_t k = 0; k < name.size(); ++k) table.text[i][k] = name[k];
    table.size[i] = static_cast<std::uint8_t>(name.size());
  }
  return table;
}
template <typename Enum>
inline constexpr NameTable<Enum> NAMES = name_table<Enum>();

using text::is_ascii;
// The texts of a result are made of the input's bytes and of ASCII: from an
// ASCII input they are ASCII. Otherwise a text that is not UTF-8 (an Arrow
// producer may hand in any bytes) shows as the empty text, as in the
// dictionaries. (A function of its own, called where it is needed: the
// writers that call it stay small enough to be inlined.)
bool is_utf8(std::string_view text) noexcept { return text::is_utf8(text); }

// Whether every byte of the items [begin, end) is ASCII, from one pass over
// the bytes their offsets span; false where it cannot tell so (views lie
// apart, or the offsets leave the chunk's span).
bool all_ascii(const Column& column, std::int64_t begin, std::int64_t end) noexcept {
  bool ascii = true;
  column.for_each_span(begin, end, [&](const Chunk& chunk, std::int64_t start, std::int64_t i, std::int64_t stop) {
    if (!ascii) return;
    std::int64_t from = 0, to = 0;
    if (chunk.layout == Layout::Utf8) {
      const auto* offsets = static_cast<const std::int32_t*>(chunk.index) + chunk.offset;
      from = offsets[i - start];
      to = offsets[stop - start];
    } else if (chunk.layout == Layout::LargeUtf8) {
      const auto* offsets = static_cast<const std::int64_t*>(chunk.index) + chunk.offset;
      from = offsets[i - start];
      to = offsets[stop - start];
    } else {
      ascii = false;
      return;
    }
    // (offsets out of the chunk's own span are a malformed column, refused
    // at the end: its items are read one by one, and each is refused)
    if (from < chunk.first_offset || to > chunk.last_offset) {
      ascii = false;
      return;
    }
    ascii = to <= from || is_ascii({chunk.data + from, static_cast<std::size_t>(to - from)});
  });
  return ascii;
}

// One text column of a block: its bytes go to the thread's buffer, its
// offsets straight to the column, counted from where the block's bytes
// will begin in the column where that is known, else from 0.
struct TextWriter {
  char* at = nullptr;
  const char* begin = nullptr;
  std::int64_t start = 0;
  std::int32_t* offsets = nullptr;
  void end_row(std::int64_t i) noexcept { offsets[i + 1] = static_cast<std::int32_t>(start + (at - begin)); }
};

// n bytes from storage readable `readable` bytes on, in 16-byte blocks
// where it allows (the bytes past the text land in the buffer's room and
// are overwritten next): most texts are shorter than a block, and a copy
// of a size known only at run time is a call.
NORVALT_CELL_INLINE char* put_bytes(char* at, const char* from, std::size_t n, std::size_t readable) noexcept {
  constexpr std::size_t BLOCK = 16;
  std::size_t i = 0;
  for (; i < n && i + BLOCK <= readable; i += BLOCK) std::memcpy(at + i, from + i, BLOCK);
  if (i < n) types::copy_bytes(at + i, from + i, n - i);
  return at + n;
}

// A result's own text (its whole storage may be read), empty where the
// input is not ASCII and the text not UTF-8.
NORVALT_CELL_INLINE void put_text(TextWriter& w, std::string_view text, std::size_t readable, bool check) noexcept {
  if (check && !is_utf8(text)) return;
  w.at = put_bytes(w.at, text.data(), text.size(), readable);
}

// One detail field's text, by its type (types/details.h), as the
// dictionaries hold it; and the most bytes it takes.
template <std::size_t N>
NORVALT_CELL_INLINE void put_field(TextWriter& w, const types::Code<N>& code, const types::ValidationResult&,
                                   bool check) noexcept {
  if (check && !is_utf8(code.as_str())) return;
  std::memcpy(w.at, code.bytes.data(), N);
  w.at += N;
}
template <std::size_t N>
constexpr std::size_t bound_of(const types::Code<N>*) noexcept {
  return N;
}
template <std::size_t N>
NORVALT_CELL_INLINE void put_field(TextWriter& w, const types::ShortCode<N>& code, const types::ValidationResult&,
                                   bool check) noexcept {
  static_assert(N <= TEXT_SLACK);
  if (check && !is_utf8(code.as_str())) return;
  std::memcpy(w.at, code.bytes.data(), N);
  w.at += code.size;
}
template <std::size_t N>
constexpr std::size_t bound_of(const types::ShortCode<N>*) noexcept {
  return N;
}
template <typename Enum>
  requires std::is_enum_v<Enum>
NORVALT_CELL_INLINE void put_field(TextWriter& w, Enum value, const types::ValidationResult&, bool) noexcept {
  const NameTable<Enum>& names = NAMES<Enum>;
  const auto k = static_cast<std::size_t>(value);
  std::memcpy(w.at, names.text[k].data(), names.WIDTH);
  w.at += names.size[k];
}
template <typename Enum>
  requires std::is_enum_v<Enum>
constexpr std::size_t bound_of(const Enum*) noexcept {
  return NAMES<Enum>.WIDTH;
}
NORVALT_CELL_INLINE void put_field(TextWriter& w, types::TextSlice slice, const types::ValidationResult& result,
                                   bool check) noexcept {
  const std::string_view text = result.text(slice);
  put_text(w, text, types::InlineString::CAPACITY - slice.offset, check);
}
constexpr std::size_t bound_of(const types::TextSlice*) noexcept { return types::InlineString::CAPACITY; }
template <typename T>
constexpr std::size_t bound_of(const std::optional<T>*) noexcept {
  return bound_of(static_cast<const T*>(nullptr));
}

// A bitmap written eight rows at a time, with the rows it sets counted.
struct BitWriter {
  std::uint8_t* bitmap = nullptr;
  unsigned bits = 0;
  std::int64_t set = 0;
  void put(bool on, unsigned bit) noexcept {
    bits |= on ? bit : 0u;
    set += on ? 1 : 0;
  }
  void store(std::int64_t i) noexcept {
    bitmap[i >> 3] = static_cast<std::uint8_t>(bits);
    bits = 0;
  }
};

// ---------------------------------------------------------------- columns of a result

struct OutColumn {
  ColumnSpec spec;
  std::uint8_t* validity = nullptr;  // the bitmap of its presence
  std::size_t presence = ROWS;       // which rows it is present in
  std::uint8_t* values = nullptr;    // Bool: a bitmap; UInt8: a byte per row
  std::int32_t* offsets32 =
      nullptr;  // Text: n + 1 offsets (a block's left from its own first byte where unknown, then moved)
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

namespace {

// The verdicts of a utf8 chunk's items [i, stop) that has no nulls (most
// columns): what the visit of verdicts does, with its state in locals, so
// that the call of the verdict leaves it in registers and no field of the
// chunk is read again after a byte is stored. A span whose offsets may not
// be read stops it before any text is read (the call fails).
void no_nulls_utf8(const Chunk& chunk, std::int64_t start, std::int64_t i, std::int64_t stop, std::int64_t end,
                   Verdict verdict, std::uint8_t* values, std::uint8_t* validity, unsigned& value_bits,
                   unsigned& valid_bits, bool& bad) noexcept {
  if (!offsets_rise<std::int32_t>(chunk, i - start, stop - start)) {
    bad = true;
    return;
  }
  const std::int32_t* offsets = static_cast<const std::int32_t*>(chunk.index) + (chunk.offset - start);
  const char* const data = chunk.data;
  unsigned value_now = value_bits, valid_now = valid_bits;
  std::int32_t at = offsets[i];
  for (; i < stop; ++i) {
    const std::int32_t next = offsets[i + 1];
    const unsigned bit = 1u << (i & 7);
    valid_now |= bit;
    if (verdict(std::string_view(data + at, static_cast<std::size_t>(next - at)))) value_now |= bit;
    at = next;
    if ((i & 7) == 7 || i + 1 == end) {
      values[i >> 3] = static_cast<std::uint8_t>(value_now);
      validity[i >> 3] = static_cast<std::uint8_t>(valid_now);
      value_now = valid_now = 0;
    }
  }
  value_bits = value_now;
  valid_bits = valid_now;
}

}  // namespace

int threads_for(std::int64_t items, int wanted) noexcept { return Blocks(items, wanted).threads; }

Produced verdicts(const Column& column, Verdict verdict, int threads) noexcept {
  Built* built = new (std::nothrow) Built;
  if (built == nullptr) return fail(nullptr, Status::NoMemory);
  const std::int64_t n = column.length;
  // Every byte is written by the block it belongs to: no clearing first.
  auto* values = static_cast<std::uint8_t*>(built->allocate(bitmap_bytes(n), false));
  auto* validity = static_cast<std::uint8_t*>(built->allocate(bitmap_bytes(n), false));
  if (values == nullptr || validity == nullptr) return fail(built, Status::NoMemory);

  const Blocks blocks(n, threads, VERDICT_BLOCK_ITEMS);
  std::atomic<std::int64_t> next{0};
  PaddedCount null_count;
  std::atomic<bool> malformed{false};
  // (the answer's buffers are all allocated already)
  run_slots(blocks.threads, false, [&](int) noexcept {
    std::int64_t null_items = 0;
    bool bad = false;
    for (std::int64_t block = next.fetch_add(1, std::memory_order_relaxed); block < blocks.count;
         block = next.fetch_add(1, std::memory_order_relaxed)) {
      // A malformed column is refused whole: no thread goes on once one finds it.
      if (bad || malformed.load(std::memory_order_relaxed)) break;
      const std::int64_t end = blocks.end(block);
      unsigned value_bits = 0, valid_bits = 0;
      auto visit = [&](std::int64_t i, Read r, std::string_view text) {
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
      };
      column.for_each_span(
          blocks.begin(block), end, [&](const Chunk& chunk, std::int64_t start, std::int64_t i, std::int64_t stop) {
            if (chunk.layout == Layout::Utf8 && chunk.validity == nullptr && chunk.outer_validity == nullptr) {
              no_nulls_utf8(chunk, start, i, stop, end, verdict, values, validity, value_bits, valid_bits, bad);
            } else {
              Column::visit_span(chunk, start, i, stop, visit);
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
// Arrow nodes described. A block's texts gather in its thread's own
// buffers; once the block before it has said where its texts end, they are
// copied to their place in the column's bytes, which were sized from the
// first block's. Each step answers Ok or why it stopped; the arrays made so
// far are freed with built.
class ResultArray {
 public:
  ResultArray(const Column& column, Validate validate, std::string_view kind, std::size_t details, int threads,
              Built* built) noexcept
      : column_(column),
        validate_(validate),
        kind_(kind),
        details_index_(details),
        fields_(types::FIELDS_OF_DETAILS[details]),
        n_(column.length),
        n_columns_(N_COMMON + fields_.size),
        n_presences_(presences_of(fields_)),
        blocks_(n_, threads),
        built_(built) {}

  Status allocate() noexcept;
  Status validate_rows() noexcept;
  Status describe() noexcept;

 private:
  // A block's flags, per text column.
  static constexpr std::uint8_t SPILLED = 1;   // its texts did not fit the column's room: kept in spills_
  static constexpr std::uint8_t RELATIVE = 2;  // its offsets were left from its own first byte

  // What a thread counts over its blocks: the rows each presence bitmap sets.
  struct Tally {
    std::array<std::int64_t, MAX_PRESENCES> set{};
  };
  // What validating a block left for placing it.
  struct Validated {
    std::int64_t present = 0;
    bool placed_offsets = false;  // its offsets already count from the column's first byte
    bool direct = false;          // its texts are in their place already, `written` bytes each
    std::array<std::int64_t, MAX_COLUMNS> written{};
  };
  using BlockWriter = Validated (ResultArray::*)(std::int64_t, ByteBuffer*, Tally&);

  void work() noexcept;
  void make_room() noexcept;
  template <typename Details>
  Validated validate_block(std::int64_t block, ByteBuffer* texts, Tally& tally);
  void finish_block(std::int64_t block, const ByteBuffer* texts, const Validated& validated) noexcept;
  void publish(std::size_t k) noexcept;
  void place_block(std::int64_t block, const ByteBuffer* texts, Validated validated);
  Status finish_text(OutColumn& col);
  std::int64_t end_of(std::int64_t block, std::size_t text) const noexcept {
    return block < 0 ? 0 : ends_[static_cast<std::size_t>(block) * n_texts_ + text];
  }
  bool is_published(std::int64_t block) const noexcept {
    return block < 0 || published_[static_cast<std::size_t>(block)].load(std::memory_order_acquire);
  }

  template <std::size_t... I>
  static constexpr auto block_writers(std::index_sequence<I...>) noexcept {
    return std::array<BlockWriter, sizeof...(I)>{
        &ResultArray::validate_block<std::variant_alternative_t<I, types::ResultDetails>>...};
  }

  const Column& column_;
  Validate validate_;
  std::string_view kind_;
  std::size_t details_index_;
  types::FieldList fields_;
  std::int64_t n_;
  std::size_t n_columns_, n_presences_;
  std::size_t n_texts_ = 0;  // the text columns, the kind column last
  Blocks blocks_;
  Built* built_;
  std::vector<OutColumn> columns_;
  std::array<std::uint8_t*, MAX_PRESENCES> presences_{};  // ROWS is the struct's
  // Per block, published in order: where each text column's bytes end after
  // it, and the present rows up to it; flags_ and spills_ per text column.
  // A block is published by whichever thread finds the blocks before it
  // published and it validated, from the bytes it took (sizes_) and its
  // present rows (counts_): no block waits for the thread of another to
  // come round to it.
  std::vector<std::int64_t> ends_;
  std::vector<std::int64_t> present_;
  std::vector<std::int64_t> sizes_;
  std::vector<std::int64_t> counts_;
  std::unique_ptr<std::atomic<bool>[]> validated_;
  std::atomic<bool> publishing_{false};  // held by the thread that publishes
  std::size_t frontier_ = 0;             // the first block not published; under publishing_
  std::vector<std::uint8_t> flags_;
  std::vector<ByteBuffer> spills_;
  std::unique_ptr<std::atomic<bool>[]> published_;
  std::unique_ptr<PaddedCount[]> set_;  // per presence: the rows present
  std::atomic<std::int64_t> next_{0};
  std::atomic<std::uint8_t> failed_{0};
};

Status ResultArray::allocate() noexcept {
  // Every byte of these is written by the block it belongs to.
  const auto bitmap = [&] { return static_cast<std::uint8_t*>(built_->allocate(bitmap_bytes(n_), false)); };
  try {
    for (std::size_t p = 0; p < n_presences_; ++p) {
      // (the details' own bitmap only where a field is there whenever they are)
      if (p == DETAILS && presences_of(fields_) - OWN == fields_.size) continue;
      presences_[p] = bitmap();
      if (presences_[p] == nullptr) return Status::NoMemory;
    }
    columns_.resize(n_columns_);
    for (std::size_t c = 0; c < n_columns_; ++c) {
      OutColumn& col = columns_[c];
      if (c < N_COMMON) {
        col.spec = COMMON[c];
        col.presence = c == ERROR_COLUMN ? ERRORS : ROWS;
      } else {
        const types::FieldInfo& field = fields_[c - N_COMMON];
        col.spec = {field.name.data(), cell_type(field.type)};
        col.presence = presence_of(fields_, c - N_COMMON);
      }
      col.validity = presences_[col.presence];
      col.constant = c == KIND_COLUMN;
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
    sizes_.assign(blocks * n_texts_, 0);
    counts_.assign(blocks, 0);
    validated_.reset(new std::atomic<bool>[blocks]());
    flags_.assign(blocks * n_texts_, 0);
    spills_.resize(blocks * n_texts_);
    published_.reset(new std::atomic<bool>[blocks]());
    set_.reset(new PaddedCount[n_presences_]);
  } catch (...) {
    return Status::NoMemory;
  }
  return Status::Ok;
}

// One block's rows validated by the writer of their details: bitmaps, bytes
// and offsets written in place, the texts into the thread's buffers. Where
// the block before is placed already (on one thread, always), the offsets
// count from the column's first byte and need no second pass.
template <typename Details>
ResultArray::Validated ResultArray::validate_block(std::int64_t block, ByteBuffer* texts, Tally& tally) {
  static constexpr types::FieldList FIELDS{types::FIELD_INFOS<Details>.data(), types::FIELD_INFOS<Details>.size()};
  static constexpr std::size_t F = FIELDS.size;
  static constexpr std::size_t TEXTS = text_of(FIELDS, F);  // but the kind's
  static constexpr std::size_t PRESENCES = presences_of(FIELDS);
  struct Plan {
    std::array<std::size_t, F + 1> presence{}, text{};
    std::array<CellType, F + 1> type{};
    std::array<std::size_t, TEXTS> bound{};
  };
  static constexpr Plan PLAN = [] {
    Plan plan;
    for (std::size_t j = 0; j < F; ++j) {
      plan.presence[j] = presence_of(FIELDS, j);
      plan.text[j] = text_of(FIELDS, j);
      plan.type[j] = cell_type(FIELDS[j].type);
    }
    plan.bound[0] = plan.bound[1] = types::InlineString::CAPACITY;
    plan.bound[2] = NAMES<types::ErrorKind>.WIDTH;
    std::size_t j = 0;
    types::for_each_field(Details{}, [&](std::string_view, const auto& value) {
      using V = std::remove_cvref_t<decltype(value)>;
      if constexpr (!std::is_integral_v<V> && !std::is_same_v<V, std::optional<std::uint8_t>> &&
                    !std::is_same_v<V, std::optional<bool>>)
        plan.bound[plan.text[j]] = bound_of(static_cast<const V*>(nullptr));
      ++j;
    });
    return plan;
  }();

  const auto k = static_cast<std::size_t>(block);
  const std::int64_t begin = blocks_.begin(block), end = blocks_.end(block), rows = end - begin;
  const Validate validate = validate_;
  // Where this block's bytes begin in each column, if the blocks before are placed.
  bool placed = is_published(block - 1);
  const auto step = static_cast<std::int64_t>(kind_.size());
  const std::int64_t kind_start = placed && block > 0 ? present_[k - 1] * step : 0;
  placed = placed && kind_start + rows * step <= INT32_MAX;
  std::array<TextWriter, TEXTS> tw;
  for (std::size_t t = 0; t < TEXTS; ++t) {
    ByteBuffer& bytes = texts[t];
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(rows) * PLAN.bound[t] + TEXT_SLACK);
    const std::int64_t start = placed ? end_of(block - 1, t) : 0;  // (read only once published)
    placed = placed && start + rows * static_cast<std::int64_t>(PLAN.bound[t]) <= INT32_MAX;
    tw[t].at = bytes.data();
    tw[t].begin = bytes.data();
    tw[t].start = start;
  }
  std::size_t t_of_column = 0;
  for (std::size_t c = 0; c < n_columns_; ++c) {
    OutColumn& col = columns_[c];
    if (col.spec.type != CellType::Text || col.constant) continue;
    tw[t_of_column].offsets = col.offsets32;
    if (!placed) tw[t_of_column].start = 0;
    ++t_of_column;
  }
  std::int32_t* const kind_offsets = columns_[KIND_COLUMN].offsets32;
  const std::int64_t kind_base = placed ? kind_start : 0;
  // Where the block before is placed and the columns have room, the texts
  // go straight to their place, with no copy from the thread's buffers
  // after; a row that might not fit sends the rest of the block there.
  bool direct = placed && block > 0;
  std::array<char*, TEXTS> column_data{};
  std::array<std::int64_t, TEXTS> room{};  // the last place a row may start at
  t_of_column = 0;
  for (std::size_t c = 0; c < n_columns_ && direct; ++c) {
    const OutColumn& col = columns_[c];
    if (col.spec.type != CellType::Text || col.constant) continue;
    const std::size_t t = t_of_column++;
    column_data[t] = col.data;
    room[t] = col.capacity - static_cast<std::int64_t>(PLAN.bound[t] + TEXT_SLACK);
    direct = col.data != nullptr && tw[t].start <= room[t];
  }
  if (direct)
    for (std::size_t t = 0; t < TEXTS; ++t) {
      tw[t].at = column_data[t] + tw[t].start;
      tw[t].begin = tw[t].at;
    }
  const auto to_buffers = [&] {
    for (std::size_t t = 0; t < TEXTS; ++t) {
      const auto n = static_cast<std::size_t>(tw[t].at - tw[t].begin);
      std::memcpy(texts[t].data(), tw[t].begin, n);
      tw[t].begin = texts[t].data();
      tw[t].at = texts[t].data() + n;
    }
    direct = false;
  };

  std::array<BitWriter, PRESENCES> presence;
  for (std::size_t p = 0; p < PRESENCES; ++p) presence[p].bitmap = presences_[p];
  BitWriter valid;
  valid.bitmap = columns_[0].values;
  std::array<BitWriter, F + 1> flags;
  std::array<std::uint8_t*, F + 1> bytes{};
  for (std::size_t j = 0; j < F; ++j) {
    flags[j].bitmap = columns_[N_COMMON + j].values;
    bytes[j] = columns_[N_COMMON + j].values;
  }
  const bool ascii = all_ascii(column_, begin, end);
  std::int64_t present = 0;
  const auto row = [&](std::int64_t i, Read r, std::string_view input) {
    const unsigned bit = 1u << (i & 7);
    const auto no_bytes = [&] {
      for (std::size_t j = 0; j < F; ++j)
        if (PLAN.type[j] == CellType::UInt8) bytes[j][i] = 0;
    };
    if (r == Read::Text) {
      if (direct) {
        bool fits = true;
        for (std::size_t t = 0; t < TEXTS; ++t) fits &= tw[t].at - column_data[t] <= room[t];
        if (!fits) to_buffers();
      }
      const types::ValidationResult result = validate(input);
      const bool check = !ascii && !is_ascii(input);
      ++present;
      presence[ROWS].bits |= bit;
      valid.put(result.is_valid, bit);
      put_text(tw[0], result.compact.as_str(), types::InlineString::CAPACITY, check);
      put_text(tw[1], result.formatted.as_str(), types::InlineString::CAPACITY, check);
      if (result.error) {
        presence[ERRORS].put(true, bit);
        put_field(tw[2], *result.error, result, false);
      }
      if constexpr (F > 0) {
        if (const Details* details = std::get_if<Details>(&result.details)) {
          if constexpr (presences_of(FIELDS) - OWN != F) presence[DETAILS].put(true, bit);
          const auto plain = [&](std::size_t j, const auto& value) {
            using V = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<V, bool>)
              flags[j].put(value, bit);
            else if constexpr (std::is_integral_v<V>)
              bytes[j][i] = value;
            else
              put_field(tw[PLAN.text[j]], value, result, check);
          };
          std::size_t j = 0;
          types::for_each_field(*details, [&](std::string_view, const auto& value) {
            using V = std::remove_cvref_t<decltype(value)>;
            if constexpr (types::field_detail::is_optional<V>::value) {
              if (value) {
                presence[PLAN.presence[j]].put(true, bit);
                plain(j, *value);
              } else if constexpr (std::is_integral_v<typename V::value_type>) {
                bytes[j][i] = 0;
              }
            } else {
              plain(j, value);
            }
            ++j;
          });
        } else {
          no_bytes();
        }
      }
    } else {
      if (r == Read::Malformed) failed_.store(static_cast<std::uint8_t>(Status::Malformed), std::memory_order_relaxed);
      no_bytes();
    }
    for (TextWriter& w : tw) w.end_row(i);
    kind_offsets[i + 1] = static_cast<std::int32_t>(kind_base + present * step);
    if ((i & 7) == 7 || i + 1 == end) {
      for (BitWriter& p : presence)
        if (p.bitmap != nullptr) p.store(i);
      valid.store(i);
      for (std::size_t j = 0; j < F; ++j)
        if (PLAN.type[j] == CellType::Bool) flags[j].store(i);
    }
  };
  // The row written in one place, whatever the layout: it stays inline.
  column_.for_each_span(begin, end, [&](const Chunk& chunk, std::int64_t start, std::int64_t first, std::int64_t stop) {
    std::string_view input;
    if (!span_readable(chunk, first - start, stop - start)) {
      // (the call fails: the span's rows are left as they are)
      failed_.store(static_cast<std::uint8_t>(Status::Malformed), std::memory_order_relaxed);
      return;
    }
    for (std::int64_t i = first; i < stop; ++i) {
      const Read r = read_any(chunk, i - start, input);
      row(i, r, input);
    }
  });
  Validated validated{present, placed, direct, {}};
  for (std::size_t t = 0; t < TEXTS; ++t) {
    if (direct)
      validated.written[t] = tw[t].at - tw[t].begin;
    else
      texts[t].commit(tw[t].at);
  }
  tally.set[ROWS] += present;
  for (std::size_t p = ERRORS; p < PRESENCES; ++p) tally.set[p] += presence[p].set;
  return validated;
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

// A block validated: what its texts take recorded, and every block that
// can be published now published, by this thread or by the one publishing
// already. (Sequentially consistent: a block validated while another thread
// held the lock is seen by that thread once it lets go.)
void ResultArray::finish_block(std::int64_t block, const ByteBuffer* texts, const Validated& validated) noexcept {
  const auto k = static_cast<std::size_t>(block);
  const std::size_t kind_text = n_texts_ - 1;
  const auto step = static_cast<std::int64_t>(kind_.size());
  for (std::size_t t = 0; t < n_texts_; ++t)
    sizes_[k * n_texts_ + t] = t == kind_text     ? validated.present * step
                               : validated.direct ? validated.written[t]
                                                  : static_cast<std::int64_t>(texts[t].size());
  counts_[k] = validated.present;
  validated_[k].store(true);
  const auto blocks = static_cast<std::size_t>(blocks_.count);
  while (!publishing_.exchange(true)) {
    while (frontier_ < blocks && validated_[frontier_].load()) publish(frontier_++);
    const bool more = frontier_ < blocks && validated_[frontier_].load();
    publishing_.store(false);
    if (!more) break;
  }
}

// Where block k's texts end in each column, from the block before's.
void ResultArray::publish(std::size_t k) noexcept {
  const auto block = static_cast<std::int64_t>(k);
  present_[k] = (k > 0 ? present_[k - 1] : 0) + counts_[k];
  for (std::size_t t = 0; t < n_texts_; ++t) ends_[k * n_texts_ + t] = end_of(block - 1, t) + sizes_[k * n_texts_ + t];
  if (k == 0) make_room();
  published_[k].store(true, std::memory_order_release);
}

// A block's texts to their place, once it is published.
void ResultArray::place_block(std::int64_t block, const ByteBuffer* texts, Validated validated) {
  const auto k = static_cast<std::size_t>(block);
  while (!is_published(block)) std::this_thread::yield();
  const auto step = static_cast<std::int64_t>(kind_.size());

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
    } else if (end > start && !validated.direct) {
      if (col.data == nullptr) {
        // (no room could be had: the call fails)
      } else if (end <= col.capacity)
        std::memcpy(col.data + start, texts[t].data(), texts[t].size());
      else {
        flags_[k * n_texts_ + t] |= SPILLED;
        spills_[k * n_texts_ + t].append(texts[t].view());
      }
    }
    if (validated.placed_offsets) continue;
    if (end > INT32_MAX) {
      flags_[k * n_texts_ + t] |= RELATIVE;
    } else if (start != 0) {
      std::int32_t* offsets = col.offsets32 + begin + 1;
      for (std::int64_t i = 0; i < rows; ++i) offsets[i] += static_cast<std::int32_t>(start);
    }
  }
}

// One thread's share: the next block free, until none is left. A block
// waits only to be published, which needs the blocks before it validated;
// meanwhile its thread goes on with more blocks, up to a few, so that one
// slow block holds up no thread.
void ResultArray::work() noexcept {
  struct Pending {
    std::int64_t block;
    Validated validated;
    std::size_t set;
  };
  // Each set's buffers grow to what its blocks take, at the first block that uses them.
  std::array<std::array<ByteBuffer, MAX_COLUMNS>, PENDING_BLOCKS> sets;
  std::array<Pending, PENDING_BLOCKS> pending;  // a ring, oldest first
  std::array<std::size_t, PENDING_BLOCKS> free_sets;
  std::size_t first = 0, waiting = 0, n_free = PENDING_BLOCKS;
  for (std::size_t i = 0; i < PENDING_BLOCKS; ++i) free_sets[i] = i;
  Tally tally;
  // One writer for each kind of details, its columns known when compiled.
  static constexpr std::array<BlockWriter, types::DETAILS_TYPES> WRITERS =
      block_writers(std::make_index_sequence<types::DETAILS_TYPES>{});
  const BlockWriter validate_block = WRITERS[details_index_];
  const auto place_oldest = [&] {
    const Pending& p = pending[first];
    try {
      place_block(p.block, sets[p.set].data(), p.validated);
    } catch (...) {
      failed_.store(static_cast<std::uint8_t>(Status::NoMemory), std::memory_order_relaxed);
    }
    free_sets[n_free++] = p.set;
    first = (first + 1) % PENDING_BLOCKS;
    --waiting;
  };
  bool more = true;
  while (more || waiting > 0) {
    while (waiting > 0 && (is_published(pending[first].block) || n_free == 0 || !more)) place_oldest();
    if (!more) break;
    const std::int64_t block = next_.fetch_add(1, std::memory_order_relaxed);
    if (block >= blocks_.count) {
      more = false;
      continue;
    }
    // A block that fails is still placed, so that the blocks after it end.
    const std::size_t set = free_sets[--n_free];
    Validated validated;
    try {
      validated = (this->*validate_block)(block, sets[set].data(), tally);
    } catch (...) {
      for (std::size_t t = 0; t < n_texts_; ++t) sets[set][t].clear();
      validated = {};
      failed_.store(static_cast<std::uint8_t>(Status::NoMemory), std::memory_order_relaxed);
    }
    finish_block(block, sets[set].data(), validated);
    pending[(first + waiting) % PENDING_BLOCKS] = {block, validated, set};
    ++waiting;
  }
  for (std::size_t p = 0; p < n_presences_; ++p) set_[p].value.fetch_add(tally.set[p], std::memory_order_relaxed);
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
  run_slots(blocks_.threads, true, [this](int) noexcept { work(); });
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
  const std::int64_t null_count = n_ - set_[ROWS].value.load();
  try {
    Node& root = built_->root;
    root.format = "+s";
    root.length = n_;
    root.null_count = null_count;
    root.n_buffers = 1;
    root.buffers[0] = null_count == 0 ? nullptr : presences_[ROWS];
    root.children.resize(n_columns_);
    for (std::size_t c = 0; c < n_columns_; ++c) {
      OutColumn& col = columns_[c];
      Node& child = root.children[c];
      child.name = col.spec.name;
      child.length = n_;
      child.null_count = n_ - set_[col.presence].value.load();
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

// The details a kind's results carry (of its strict form where asked): none
// for a kind not in the table.
std::size_t details_of(std::string_view kind, bool strict) noexcept {
  const validators::kinds::Kind* k = validators::kinds::find(kind);
  return k != nullptr ? k->details_of(strict) : 0;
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

#undef NORVALT_CELL_INLINE
