#pragma once

// Arrays built here and handed to Arrow consumers without a copy. No Python
// here: a consumer may release what it got from any thread, at any time,
// also after the Python object it came from is gone.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "python/arrow.h"

namespace norvalt::python::arrow {

// One node of a built array: a column, or a struct of columns.
struct Node {
  const char* format = "";  // static text
  const char* name = "";    // static text
  std::int64_t length = 0;
  std::int64_t null_count = 0;
  std::int64_t n_buffers = 0;
  const void* buffers[3] = {nullptr, nullptr, nullptr};
  std::vector<Node> children;
};

// The buffers of one result and the tree that describes them, shared by
// every array exported from them and freed with the last reference.
class Built {
 public:
  Built() = default;
  Built(const Built&) = delete;
  Built& operator=(const Built&) = delete;

  // A new buffer of at least `bytes` bytes (64-byte aligned, zeroed when
  // asked), owned by this; nullptr when memory is short.
  void* allocate(std::size_t bytes, bool zeroed) noexcept;
  // Gives back a buffer of allocate() that no node refers to.
  void discard(void* buffer) noexcept;
  // Takes over a buffer of malloc() or realloc(); false (and the buffer
  // freed) when memory is short.
  bool adopt(void* buffer) noexcept;

  Node root;

  static void hold(Built* built) noexcept { built->refs_.fetch_add(1, std::memory_order_relaxed); }
  static void drop(Built* built) noexcept;

 private:
  ~Built();
  struct Buffer {
    void* data;
    std::size_t size;
  };
  std::atomic<std::int64_t> refs_{1};
  std::vector<Buffer> buffers_;
};

// Each fills `out` with a new live structure over built's buffers that holds
// a reference to built until released. Throws std::bad_alloc, leaving out
// released.
void export_array(Built* built, ArrowArray* out);
void export_schema(const Node& node, ArrowSchema* out);
void export_stream(Built* built, ArrowArrayStream* out);

}  // namespace norvalt::python::arrow
