#pragma once
// The allocator of the tables a run fills whole as soon as it has them (a history of drawings):
// a block of many pages is mapped with every page already in place, by one call, instead of
// taking a page fault at the first write to each page, a trap that costs a few microseconds on
// a virtual machine and some 100 of them for 32,767 drawings. Small blocks come from the heap.

#include <cstddef>
#include <new>

namespace console {

// Blocks from this size on are mapped whole; below it the heap serves them.
inline constexpr std::size_t kPrefaultedMinimum = std::size_t{64} * 1024;

[[nodiscard]] void* allocatePrefaulted(std::size_t bytes);
void freePrefaulted(void* block, std::size_t bytes);

template <typename T>
class PrefaultedAllocator {
 public:
  using value_type = T;

  PrefaultedAllocator() = default;
  template <typename U>
  // NOLINTNEXTLINE(google-explicit-constructor): the rebinding the containers expect
  PrefaultedAllocator(const PrefaultedAllocator<U>& /*other*/) {}

  [[nodiscard]] T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocatePrefaulted(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) { freePrefaulted(block, count * sizeof(T)); }

  template <typename U>
  friend bool operator==(const PrefaultedAllocator& /*a*/, const PrefaultedAllocator<U>& /*b*/) {
    return true;
  }
};

}  // namespace console
