#pragma once

// The bulk functions' only contact with the operating system: worker threads
// and the count of usable cores (python/bulk_platform.cpp). No Python here.

#include <cstddef>
#include <type_traits>

namespace norvalt::python::bulk {

// The cores this process may run on: at least 1.
int usable_cores() noexcept;

// Asks the system to back a large buffer with large pages where it can:
// far fewer page faults as the workers first touch it. A hint; may do nothing.
void prefer_large_pages(void* buffer, std::size_t bytes) noexcept;

// Runs work(context, slot) once for every slot in [0, count): on the calling
// thread and on up to count - 1 workers, each slot on one of them. Workers
// that cannot be started, or that would leave too little memory to start
// safely, are not: their slots run on the threads that did start. Work that
// allocates starts once every worker is set up, so that it takes no memory
// a sibling still needs to start; work that does not starts at once.
using SlotWork = void (*)(void* context, int slot) noexcept;
void run_slots(int count, SlotWork work, void* context, bool allocates) noexcept;

// work(slot) for every slot, as above; work must not throw.
template <typename Work>
void run_slots(int count, bool allocates, Work&& work) noexcept {
  using W = std::remove_reference_t<Work>;
  run_slots(
      count, [](void* context, int slot) noexcept { (*static_cast<W*>(context))(slot); }, static_cast<void*>(&work),
      allocates);
}

}  // namespace norvalt::python::bulk
