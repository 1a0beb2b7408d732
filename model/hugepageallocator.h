#ifndef TABULON_MODEL_HUGEPAGEALLOCATOR_H
#define TABULON_MODEL_HUGEPAGEALLOCATOR_H

#include <sys/mman.h>

#include <cstddef>
#include <new>

// An allocator for large arrays that are filled at once (the ordered list's collected elements,
// the tables of a key set): an allocation of 2 MiB or more is aligned to 2 MiB and the system is
// asked to back it with pages of that size, where it has them, so that filling it takes one page
// fault for every 2 MiB instead of one for every 4 KiB, and reading it at random places misses
// the address cache far less often. Smaller allocations are ordinary ones. Memory that cannot be
// obtained ends the program (std::bad_alloc is not caught).
template <typename T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <typename U>
  explicit HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kHugePage) {
      return static_cast<T*>(::operator new(bytes));
    }
    const std::size_t rounded = roundedUp(bytes);
    void* memory = ::operator new (rounded, std::align_val_t{kHugePage});
    madvise(memory, rounded, MADV_HUGEPAGE);
    return static_cast<T*>(memory);
  }

  void deallocate(T* memory, std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kHugePage) {
      ::operator delete(memory);
    } else {
      ::operator delete (memory, std::align_val_t{kHugePage});
    }
  }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }

 private:
  static constexpr std::size_t kHugePage = std::size_t{1} << 21;
  static std::size_t roundedUp(std::size_t bytes) {
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
  }
};

#endif  // TABULON_MODEL_HUGEPAGEALLOCATOR_H
