#include "python/bulk_compute.h"

#include "python/bulk_platform.h"
#include "python/byte_buffer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace norvalt::python::bulk {
namespace {

namespace details = types::details;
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
};

Cell text_cell(std::string_view text) noexcept { return {true, false, 0, text}; }
template <std::size_t N>
Cell code_cell(const types::Code<N>& code) noexcept {
  return text_cell(code.as_str());
}
Cell number_cell(std::uint8_t number) noexcept { return {true, false, number, {}}; }

constexpr std::size_t MAX_DETAILS = 5;

// The detail columns of one kind of details, and how a row fills them.
struct DetailsLayout {
  std::size_t variant_index = 0;
  std::size_t count = 0;
  std::array<ColumnSpec, MAX_DETAILS> columns{};
  void (*fill)(const types::ResultDetails&, Cell*) = nullptr;
};

template <typename Details>
constexpr std::size_t index_of() {
  return types::ResultDetails(Details{}).index();
}

template <typename Details, void (*Fill)(const Details&, Cell*)>
void fill_from(const types::ResultDetails& result, Cell* cells) {
  Fill(*std::get_if<Details>(&result), cells);
}

template <typename Details, void (*Fill)(const Details&, Cell*), typename... Columns>
constexpr DetailsLayout layout(Columns... columns) {
  DetailsLayout l;
  l.variant_index = index_of<Details>();
  l.count = sizeof...(columns);
  std::size_t i = 0;
  ((l.columns[i++] = columns), ...);
  l.fill = fill_from<Details, Fill>;
  return l;
}

// The same keys, in the same order, as the dictionaries of validate_<kind>.
void fill_iban(const details::Iban& d, Cell* c) {
  c[0] = code_cell(d.country);
  c[1] = code_cell(d.check_digits);
  c[2] = number_cell(d.bban_length);
}
void fill_iban_strict(const details::IbanStrict& d, Cell* c) {
  fill_iban(d.iban, c);
  if (d.bank_code) c[3] = text_cell(d.bank_code->as_str());
  if (d.branch_code) c[4] = text_cell(d.branch_code->as_str());
}
void fill_bic(const details::Bic& d, Cell* c) {
  c[0] = code_cell(d.bank_code);
  c[1] = code_cell(d.country);
  c[2] = code_cell(d.location);
  if (d.branch) c[3] = code_cell(*d.branch);
}
void fill_card(const details::CreditCard& d, Cell* c) { c[0] = text_cell(types::name(d.brand)); }
void fill_isbn(const details::Isbn& d, Cell* c) {
  c[0] = text_cell(types::name(d.isbn_type));
  if (d.isbn10) c[1] = text_cell(d.isbn10->as_str());
  c[2] = text_cell(d.isbn13.as_str());
}
void fill_none(const details::Issn&, Cell*) {}
void fill_isin(const details::Isin& d, Cell* c) { c[0] = code_cell(d.country); }
void fill_lei(const details::Lei& d, Cell* c) { c[0] = code_cell(d.lou_prefix); }
void fill_ean(const details::Ean& d, Cell* c) {
  c[0] = text_cell(types::name(d.ean_type));
  c[1] = text_cell(d.country_prefix.as_str());
}
void fill_vat(const details::Vat& d, Cell* c) { c[0] = code_cell(d.country); }
void fill_email(const details::Email& d, Cell* c) {
  c[0] = number_cell(d.local_length);
  c[1] = number_cell(d.domain_length);
}

constexpr ColumnSpec text(const char* name) { return {name, CellType::Text}; }
constexpr ColumnSpec uint8(const char* name) { return {name, CellType::UInt8}; }

// A strict form whose details are those of the lenient one has no line here.
struct KindLayout {
  std::string_view kind;
  bool strict;
  DetailsLayout details;
};

const KindLayout KIND_LAYOUTS[] = {
    {"iban", false, layout<details::Iban, fill_iban>(text("country"), text("check_digits"), uint8("bban_length"))},
    {"iban", true,
     layout<details::IbanStrict, fill_iban_strict>(text("country"), text("check_digits"), uint8("bban_length"),
                                                   text("bank_code"), text("branch_code"))},
    {"bic", false,
     layout<details::Bic, fill_bic>(text("bank_code"), text("country"), text("location"), text("branch"))},
    {"credit_card", false, layout<details::CreditCard, fill_card>(text("brand"))},
    {"isbn", false, layout<details::Isbn, fill_isbn>(text("isbn_type"), text("isbn10"), text("isbn13"))},
    {"issn", false, layout<details::Issn, fill_none>()},
    {"isin", false, layout<details::Isin, fill_isin>(text("country"))},
    {"lei", false, layout<details::Lei, fill_lei>(text("lou_prefix"))},
    {"ean", false, layout<details::Ean, fill_ean>(text("ean_type"), text("country_prefix"))},
    {"vat", false, layout<details::Vat, fill_vat>(text("country"))},
    {"email", false, layout<details::Email, fill_email>(uint8("local_length"), uint8("domain_length"))},
};

const DetailsLayout* details_of(std::string_view kind, bool strict) noexcept {
  for (const KindLayout& k : KIND_LAYOUTS)
    if (k.kind == kind && k.strict == strict) return &k.details;
  return strict ? details_of(kind, false) : nullptr;
}

constexpr ColumnSpec COMMON[] = {
    {"is_valid", CellType::Bool}, text("compact"), text("formatted"), text("error"), text("kind"),
};
constexpr std::size_t N_COMMON = std::size(COMMON);

bool is_ascii(std::string_view text) noexcept {
  const char* p = text.data();
  std::size_t n = text.size();
  std::uint64_t high = 0;
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    high |= word;
  }
  for (; n > 0; ++p, --n) high |= static_cast<unsigned char>(*p);
  return (high & 0x8080808080808080u) == 0;
}

// The texts of a result are made of the input's bytes and of ASCII: from an
// ASCII input they are ASCII. Otherwise a text that is not UTF-8 (an Arrow
// producer may hand in any bytes) shows as the empty text, as in the dictionaries.
bool is_utf8(std::string_view text) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    int extra;
    unsigned min;
    std::uint32_t cp;
    if ((b & 0xE0) == 0xC0)
      extra = 1, min = 0x80, cp = b & 0x1F;
    else if ((b & 0xF0) == 0xE0)
      extra = 2, min = 0x800, cp = b & 0x0F;
    else if ((b & 0xF8) == 0xF0)
      extra = 3, min = 0x10000, cp = b & 0x07;
    else
      return false;
    if (end - p <= extra) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += extra + 1;
  }
  return true;
}

// ---------------------------------------------------------------- columns of a result

// The part of a text column that one slot writes: ends relative to its own bytes.
struct TextPart {
  std::vector<std::int64_t> ends;
  ByteBuffer bytes;
};

struct OutColumn {
  ColumnSpec spec;
  std::uint8_t* validity = nullptr;
  std::uint8_t* values = nullptr;  // Bool: a bitmap; UInt8: a byte per row
  std::vector<TextPart> parts;     // Text: one per slot
  std::int64_t null_count = 0;
  bool large = false;  // Text: int64 offsets
};

Outcome fail(Built* built, Status status) noexcept {
  if (built != nullptr) Built::drop(built);
  return {nullptr, status};
}

}  // namespace

Outcome verdicts(const Column& column, Verdict verdict, int threads) noexcept {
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

Outcome results(const Column& column, Validate validate, std::string_view kind, bool strict, int threads) noexcept {
  Built* built = new (std::nothrow) Built;
  if (built == nullptr) return fail(nullptr, Status::NoMemory);
  const std::int64_t n = column.length;
  const DetailsLayout* details = details_of(kind, strict);
  const std::size_t n_details = details != nullptr ? details->count : 0;
  const std::size_t n_columns = N_COMMON + n_details;
  const Split split(n, threads);
  const auto slots = static_cast<std::size_t>(split.count);

  std::vector<OutColumn> columns;
  std::vector<std::int64_t> struct_nulls;
  std::vector<std::vector<std::int64_t>> column_nulls;
  std::vector<char> failed;
  auto* struct_validity = static_cast<std::uint8_t*>(built->allocate(bitmap_bytes(n), true));
  if (struct_validity == nullptr) return fail(built, Status::NoMemory);
  try {
    columns.resize(n_columns);
    for (std::size_t c = 0; c < n_columns; ++c) {
      OutColumn& col = columns[c];
      col.spec = c < N_COMMON ? COMMON[c] : details->columns[c - N_COMMON];
      col.validity = static_cast<std::uint8_t*>(built->allocate(bitmap_bytes(n), true));
      if (col.validity == nullptr) return fail(built, Status::NoMemory);
      if (col.spec.type == CellType::Text) {
        col.parts.resize(slots);
      } else {
        const std::size_t bytes = col.spec.type == CellType::Bool ? bitmap_bytes(n) : static_cast<std::size_t>(n);
        col.values = static_cast<std::uint8_t*>(built->allocate(bytes, true));
        if (col.values == nullptr) return fail(built, Status::NoMemory);
      }
    }
    struct_nulls.assign(slots, 0);
    column_nulls.assign(slots, std::vector<std::int64_t>(n_columns, 0));
    failed.assign(slots, 0);
  } catch (...) {
    return fail(built, Status::NoMemory);
  }

  // Pass 1: every row validated and written; the texts into each slot's parts.
  run_slots(split.count, [&](int slot) noexcept {
    const auto s = static_cast<std::size_t>(slot);
    const std::int64_t begin = split.begin(slot), end = split.end(slot);
    std::vector<std::int64_t>& nulls = column_nulls[s];
    try {
      for (OutColumn& col : columns)
        if (col.spec.type == CellType::Text) {
          col.parts[s].ends.reserve(static_cast<std::size_t>(end - begin));
          // Untouched reserve costs no memory; most texts fit, so it rarely grows.
          col.parts[s].bytes.reserve(32 * static_cast<std::size_t>(end - begin) + 64);
        }
      std::array<Cell, N_COMMON + MAX_DETAILS> cells;
      column.for_each(begin, end, [&](std::int64_t i, Read r, std::string_view input) {
        if (r == Read::Malformed) failed[s] = static_cast<char>(Status::Malformed);
        if (r != Read::Text) {
          ++struct_nulls[s];
          for (std::size_t c = 0; c < n_columns; ++c) {
            ++nulls[c];
            if (columns[c].spec.type == CellType::Text) {
              TextPart& part = columns[c].parts[s];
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
        cells[1] = text_cell(result.compact.as_str());
        cells[2] = text_cell(result.formatted.as_str());
        cells[3] = result.error ? text_cell(types::name(*result.error)) : Cell{};
        cells[4] = text_cell(kind);
        if (details != nullptr && result.details.index() == details->variant_index)
          details->fill(result.details, cells.data() + N_COMMON);
        for (std::size_t c = 0; c < n_columns; ++c) {
          OutColumn& col = columns[c];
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
              if (cell.present && (ascii || is_utf8(cell.text))) part.bytes.append(cell.text);
              part.ends.push_back(static_cast<std::int64_t>(part.bytes.size()));
              break;
            }
          }
        }
      });
    } catch (...) {
      failed[s] = static_cast<char>(Status::NoMemory);
    }
  });
  for (char f : failed)
    if (f != 0) return fail(built, static_cast<Status>(f));

  // Pass 2: each text column's parts joined into one offsets and one data buffer.
  struct Join {
    OutColumn* column;
    void* offsets;
    char* data;
    std::vector<std::int64_t> starts;  // the byte where each slot's part begins
  };
  std::vector<Join> joins;
  try {
    for (OutColumn& col : columns) {
      if (col.spec.type != CellType::Text) continue;
      Join join{&col, nullptr, nullptr, std::vector<std::int64_t>(slots + 1, 0)};
      for (std::size_t s = 0; s < slots; ++s)
        join.starts[s + 1] = join.starts[s] + static_cast<std::int64_t>(col.parts[s].bytes.size());
      col.large = join.starts[slots] > INT32_MAX;
      const std::size_t width = col.large ? 8 : 4;
      join.offsets = built->allocate(width * static_cast<std::size_t>(n + 1), false);
      if (slots == 1 && !col.parts[0].bytes.empty()) {
        // One part is already the whole column: it becomes the data buffer.
        join.data = col.parts[0].bytes.release();
        if (!built->adopt(join.data)) join.data = nullptr;
      } else {
        join.data = static_cast<char*>(built->allocate(static_cast<std::size_t>(join.starts[slots]), false));
      }
      if (join.offsets == nullptr || join.data == nullptr) return fail(built, Status::NoMemory);
      if (col.large)
        static_cast<std::int64_t*>(join.offsets)[0] = 0;
      else
        static_cast<std::int32_t*>(join.offsets)[0] = 0;
      joins.push_back(std::move(join));
    }
  } catch (...) {
    return fail(built, Status::NoMemory);
  }
  run_slots(split.count, [&](int slot) noexcept {
    const auto s = static_cast<std::size_t>(slot);
    const std::int64_t begin = split.begin(slot);
    for (Join& join : joins) {
      TextPart& part = join.column->parts[s];
      const std::int64_t start = join.starts[s];
      if (!part.bytes.empty())
        std::memcpy(join.data + start, part.bytes.data(), part.bytes.size());  // (none when adopted)
      if (join.column->large) {
        auto* offsets = static_cast<std::int64_t*>(join.offsets) + begin + 1;
        for (std::size_t i = 0; i < part.ends.size(); ++i) offsets[i] = start + part.ends[i];
      } else {
        auto* offsets = static_cast<std::int32_t*>(join.offsets) + begin + 1;
        for (std::size_t i = 0; i < part.ends.size(); ++i) offsets[i] = static_cast<std::int32_t>(start + part.ends[i]);
      }
      // The parts are spent: give their memory back as early as possible.
      std::vector<std::int64_t>().swap(part.ends);
      part.bytes = ByteBuffer();
    }
  });

  std::int64_t null_count = 0;
  for (std::int64_t x : struct_nulls) null_count += x;
  try {
    Node& root = built->root;
    root.format = "+s";
    root.length = n;
    root.null_count = null_count;
    root.n_buffers = 1;
    root.buffers[0] = null_count == 0 ? nullptr : struct_validity;
    root.children.resize(n_columns);
    std::size_t j = 0;
    for (std::size_t c = 0; c < n_columns; ++c) {
      OutColumn& col = columns[c];
      for (std::size_t s = 0; s < slots; ++s) col.null_count += column_nulls[s][c];
      Node& child = root.children[c];
      child.name = col.spec.name;
      child.length = n;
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
          child.buffers[1] = joins[j].offsets;
          child.buffers[2] = joins[j].data;
          ++j;
          break;
      }
    }
  } catch (...) {
    return fail(built, Status::NoMemory);
  }
  return {built, Status::Ok};
}

}  // namespace norvalt::python::bulk
