/*
 * Size alone decides between heap and mapping, so a block must be freed with the byte count it was
 * allocated with; 65,536 bytes is the smallest size mapped.
 */
#include "console/PrefaultedAllocator.h"

#include <sys/mman.h>

namespace console {

void* allocatePrefaulted(std::size_t bytes) {
  if (bytes < kPrefaultedMinimum) {
    return ::operator new(bytes);
  }
  void* const block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}

void freePrefaulted(void* block, std::size_t bytes) {
  if (bytes < kPrefaultedMinimum) {
    ::operator delete(block);
    return;
  }
  ::munmap(block, bytes);
}

}  // namespace console
