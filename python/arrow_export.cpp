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
}  // namespace

void* Built::allocate(std::size_t bytes, bool zeroed) noexcept {
  // Arrow asks for 64-byte alignment and padding; an empty buffer still
  // gets a real address, which some consumers require.
  const std::size_t size = (std::max<std::size_t>(bytes, 1) + 63) / 64 * 64;
  void* buffer = std::aligned_alloc(64, size);
  if (buffer == nullptr) return nullptr;
  try {
    buffers_.push_back(buffer);
  } catch (...) {
    std::free(buffer);
    return nullptr;
  }
  // A buffer of a large page or more asks for large pages: far fewer first touches.
  if (size >= LARGE_PAGES_FROM) bulk::prefer_large_pages(buffer, size);
  // The padding is always cleared: no consumer then reads bytes nobody wrote.
  const std::size_t cleared = zeroed ? 0 : bytes;
  std::memset(static_cast<char*>(buffer) + cleared, 0, size - cleared);
  return buffer;
}

bool Built::adopt(void* buffer) noexcept {
  try {
    buffers_.push_back(buffer);
    return true;
  } catch (...) {
    std::free(buffer);
    return false;
  }
}

void Built::discard(void* buffer) noexcept {
  auto it = std::find(buffers_.begin(), buffers_.end(), buffer);
  if (it == buffers_.end()) return;
  std::free(buffer);
  buffers_.erase(it);
}

void Built::drop(Built* built) noexcept {
  if (built->refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete built;
}

Built::~Built() {
  for (void* buffer : buffers_) std::free(buffer);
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
