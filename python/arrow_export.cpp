#include "python/arrow_export.h"

#include "python/bulk_platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace norvalt::python::arrow {

namespace {
constexpr std::size_t LARGE_PAGES_FROM = std::size_t{2} << 20;

// The large buffers of answers already released, kept for the next
// answer's: a column of a million rows is tens of MiB, whose pages, new
// from the system, each cost a fault and a clearing (a tenth of a call of
// validate_many), while a loop over batches asks for the same sizes again
// and again. Only buffers of CACHED_FROM bytes or more, at most
// CACHED_BYTES in all; a buffer is taken only for a request of at least
// half its size. Never waited for: a thread that finds the cache busy (or
// a child forked while it was) allocates and frees as without it.
constexpr std::size_t CACHED_FROM = std::size_t{1} << 20;
constexpr std::size_t CACHED_BYTES = std::size_t{128} << 20;
constexpr std::size_t CACHED_COUNT = 32;

class BufferCache {
 public:
  // A kept buffer of at least `size` bytes (the smallest), or nullptr.
  void* take(std::size_t size, std::size_t& got) noexcept {
    if (size < CACHED_FROM || !lock()) return nullptr;
    std::size_t best = count_;
    for (std::size_t i = 0; i < count_; ++i)
      if (kept_[i].size >= size && kept_[i].size / 2 <= size && (best == count_ || kept_[i].size < kept_[best].size))
        best = i;
    void* data = nullptr;
    if (best < count_) {
      data = kept_[best].data;
      got = kept_[best].size;
      bytes_ -= got;
      kept_[best] = kept_[--count_];
    }
    unlock();
    return data;
  }
  // Keeps a released buffer if there is room; false when the caller is to free it.
  bool keep(void* data, std::size_t size) noexcept {
    if (size < CACHED_FROM || !lock()) return false;
    const bool room = count_ < CACHED_COUNT && bytes_ + size <= CACHED_BYTES;
    if (room) {
      kept_[count_++] = {data, size};
      bytes_ += size;
    }
    unlock();
    return room;
  }
  // Every kept buffer freed: memory is short.
  void empty() noexcept {
    if (!lock()) return;
    for (std::size_t i = 0; i < count_; ++i) std::free(kept_[i].data);
    count_ = 0;
    bytes_ = 0;
    unlock();
  }

 private:
  struct Kept {
    void* data;
    std::size_t size;
  };
  bool lock() noexcept { return !busy_.test_and_set(std::memory_order_acquire); }
  void unlock() noexcept { busy_.clear(std::memory_order_release); }

  std::atomic_flag busy_;
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;
  Kept kept_[CACHED_COUNT] = {};
};

constinit BufferCache CACHE;

void release(void* data, std::size_t size) noexcept {
  if (!CACHE.keep(data, size)) std::free(data);
}
}  // namespace

void* Built::allocate(std::size_t bytes, bool zeroed) noexcept {
  // Arrow asks for 64-byte alignment and padding; an empty buffer still
  // gets a real address, which some consumers require.
  const std::size_t padded = (std::max<std::size_t>(bytes, 1) + 63) / 64 * 64;
  std::size_t size = padded;
  try {
    buffers_.reserve(buffers_.size() + 1);
  } catch (...) {
    return nullptr;
  }
  std::size_t kept = 0;
  void* buffer = CACHE.take(size, kept);
  if (buffer != nullptr) {
    size = kept;
  } else {
    buffer = std::aligned_alloc(64, size);
    if (buffer == nullptr) {
      CACHE.empty();
      buffer = std::aligned_alloc(64, size);
      if (buffer == nullptr) return nullptr;
    }
    // A buffer of a large page or more asks for large pages: far fewer first touches.
    if (size >= LARGE_PAGES_FROM) bulk::prefer_large_pages(buffer, size);
  }
  buffers_.push_back({buffer, size});
  // The padding is always cleared: no consumer then reads bytes nobody wrote.
  const std::size_t cleared = zeroed ? 0 : bytes;
  std::memset(static_cast<char*>(buffer) + cleared, 0, padded - cleared);
  return buffer;
}

bool Built::adopt(void* buffer) noexcept {
  try {
    // (its size is not known: it is freed, never kept)
    buffers_.push_back({buffer, 0});
    return true;
  } catch (...) {
    std::free(buffer);
    return false;
  }
}

void Built::discard(void* buffer) noexcept {
  auto it = std::find_if(buffers_.begin(), buffers_.end(), [&](const Buffer& b) { return b.data == buffer; });
  if (it == buffers_.end()) return;
  release(it->data, it->size);
  buffers_.erase(it);
}

void Built::drop(Built* built) noexcept {
  if (built->refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete built;
}

Built::~Built() {
  for (const Buffer& buffer : buffers_) release(buffer.data, buffer.size);
}

namespace {

// An exported node's children, as its structure points to them (a consumer
// may move a child out, leaving ours released).
template <typename Struct>
struct Children {
  std::vector<Struct> nodes;
  std::vector<Struct*> pointers;

  // One child for each of node's, made by fill; on a failure the children
  // already made are released and the failure goes on.
  template <typename Fill>
  void make(const Node& node, Fill&& fill) {
    nodes.resize(node.children.size());
    pointers.resize(node.children.size());
    std::size_t filled = 0;
    try {
      for (; filled < node.children.size(); ++filled) {
        pointers[filled] = &nodes[filled];
        fill(node.children[filled], &nodes[filled]);
      }
    } catch (...) {
      for (std::size_t i = 0; i < filled; ++i) nodes[i].release(&nodes[i]);
      throw;
    }
  }
  // Releases each child still live.
  void release() noexcept {
    for (Struct* child : pointers)
      if (child->release != nullptr) child->release(child);
  }
  std::int64_t count() const noexcept { return static_cast<std::int64_t>(pointers.size()); }
  Struct** data() noexcept { return pointers.empty() ? nullptr : pointers.data(); }
};

// What an exported array node owns: a reference to the buffers and its children.
struct ArrayState {
  Built* built;
  const void* buffers[3];
  Children<ArrowArray> children;
};

void release_array(ArrowArray* array) {
  auto* state = static_cast<ArrayState*>(array->private_data);
  state->children.release();
  Built::drop(state->built);
  delete state;
  array->release = nullptr;
  array->private_data = nullptr;
}

void fill_array(const Node& node, Built* built, ArrowArray* out) {
  out->release = nullptr;
  auto state = std::make_unique<ArrayState>();
  state->children.make(node, [built](const Node& child, ArrowArray* into) { fill_array(child, built, into); });
  state->built = built;
  std::copy(std::begin(node.buffers), std::end(node.buffers), state->buffers);
  Built::hold(built);
  out->length = node.length;
  out->null_count = node.null_count;
  out->offset = 0;
  out->n_buffers = node.n_buffers;
  out->n_children = state->children.count();
  out->buffers = state->buffers;
  out->children = state->children.data();
  out->dictionary = nullptr;
  out->private_data = state.release();
  out->release = release_array;
}

struct SchemaState {
  Children<ArrowSchema> children;
};

void release_schema(ArrowSchema* schema) {
  auto* state = static_cast<SchemaState*>(schema->private_data);
  state->children.release();
  delete state;
  schema->release = nullptr;
  schema->private_data = nullptr;
}

void fill_schema(const Node& node, ArrowSchema* out) {
  out->release = nullptr;
  auto state = std::make_unique<SchemaState>();
  state->children.make(node, fill_schema);
  out->format = node.format;
  out->name = node.name;
  out->metadata = nullptr;
  out->flags = ARROW_FLAG_NULLABLE;
  out->n_children = state->children.count();
  out->children = state->children.data();
  out->dictionary = nullptr;
  out->private_data = state.release();
  out->release = release_schema;
}

// A stream of one array: the built one, then the end.
struct StreamState {
  Built* built;
  bool done = false;
  const char* error = nullptr;
};

int stream_schema(ArrowArrayStream* stream, ArrowSchema* out) {
  auto* state = static_cast<StreamState*>(stream->private_data);
  try {
    fill_schema(state->built->root, out);
    return 0;
  } catch (...) {
    state->error = "out of memory";
    return ENOMEM;
  }
}

int stream_next(ArrowArrayStream* stream, ArrowArray* out) {
  auto* state = static_cast<StreamState*>(stream->private_data);
  if (state->done) {
    std::memset(out, 0, sizeof *out);
    out->release = nullptr;
    return 0;
  }
  try {
    fill_array(state->built->root, state->built, out);
    state->done = true;
    return 0;
  } catch (...) {
    state->error = "out of memory";
    return ENOMEM;
  }
}

const char* stream_error(ArrowArrayStream* stream) { return static_cast<StreamState*>(stream->private_data)->error; }

void release_stream(ArrowArrayStream* stream) {
  auto* state = static_cast<StreamState*>(stream->private_data);
  Built::drop(state->built);
  delete state;
  stream->release = nullptr;
  stream->private_data = nullptr;
}

}  // namespace

void export_array(Built* built, ArrowArray* out) { fill_array(built->root, built, out); }

void export_schema(const Node& node, ArrowSchema* out) { fill_schema(node, out); }

void export_stream(Built* built, ArrowArrayStream* out) {
  out->release = nullptr;
  auto* state = new StreamState{built};
  Built::hold(built);
  out->get_schema = stream_schema;
  out->get_next = stream_next;
  out->get_last_error = stream_error;
  out->private_data = state;
  out->release = release_stream;
}

}  // namespace norvalt::python::arrow
