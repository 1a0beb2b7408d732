#ifndef TABULON_MODEL_HUGEPAGEALLOCATOR_H
#define TABULON_MODEL_HUGEPAGEALLOCATOR_H

#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

// Memory on large pages: whole pages of 2 MiB, mapped from the system at an
// address aligned to that size, which the system is asked to back with pages
// of that size where it has them (transparent huge pages, asked for with
// madvise). Mapped directly, they take just the bytes asked for, where an
// aligned allocation from the heap holds twice as many. A mapping that cannot
// be made ends the program.
inline constexpr std::size_t kLargePage = std::size_t{1} << 21;

inline std::atomic<std::size_t>& largePageBytes() {
  static std::atomic<std::size_t> bytes{0};
  return bytes;
}

// The bytes mapped on large pages and not yet given back, which the heap's
// own figures do not count.
inline std::size_t largePageBytesInUse() { return largePageBytes().load(); }

// Single large pages given back are kept, up to kKeptLargePages, for the
// next mapping of one page: a league read again, or another large list,
// takes them without the system clearing them anew, as the heap keeps the
// memory given back to it. A kept page is marked free (MADV_FREE): the system
// takes it back when it needs the memory, and its contents do not matter.
inline constexpr std::size_t kKeptLargePages = 128;

struct KeptLargePages {
  std::mutex mutex;
  std::size_t count = 0;
  void* pages[kKeptLargePages] = {};
};

inline KeptLargePages& keptLargePages() {
  static KeptLargePages kept;
  return kept;
}

// `bytes` is a multiple of kLargePage.
[[gnu::noinline]] inline void* mapLargePages(std::size_t bytes) {
  if (bytes == kLargePage) {
    KeptLargePages& kept = keptLargePages();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.count > 0) {
      largePageBytes() += bytes;
      return kept.pages[--kept.count];
    }
  }
  const std::size_t reservedBytes = bytes + kLargePage;
  void* reserved =
      mmap(nullptr, reservedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (reserved == MAP_FAILED) {
    std::abort();
  }
  const auto start = reinterpret_cast<std::uintptr_t>(reserved);
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > start) {
    munmap(reserved, aligned - start);
  }
  const std::uintptr_t end = aligned + bytes;
  if (start + reservedBytes > end) {
    munmap(reinterpret_cast<void*>(end), start + reservedBytes - end);
  }
  void* memory = reinterpret_cast<void*>(aligned);
  madvise(memory, bytes, MADV_HUGEPAGE);
  largePageBytes() += bytes;
  return memory;
}

[[gnu::noinline]] inline void unmapLargePages(void* memory, std::size_t bytes) {
  largePageBytes() -= bytes;
  if (bytes == kLargePage) {
    KeptLargePages& kept = keptLargePages();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.count < kKeptLargePages) {
      madvise(memory, bytes, MADV_FREE);
      kept.pages[kept.count++] = memory;
      return;
    }
  }
  munmap(memory, bytes);
}

// An allocator for large arrays that are filled at once (the ordered list's collected elements,
// the tables of a key set) and for the blocks of a room pool: an allocation of 2 MiB or more is
// made of large pages (mapLargePages), so that filling it takes one page fault for every 2 MiB
// instead of one for every 4 KiB, and reading it at random places misses the address cache far
// less often. Smaller allocations are ordinary ones. Memory that cannot be obtained ends the
// program (std::bad_alloc is not caught).
template <typename T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <typename U>
  explicit HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kLargePage) {
      return static_cast<T*>(::operator new(bytes));
    }
    return static_cast<T*>(mapLargePages(roundedUp(bytes)));
  }

  void deallocate(T* memory, std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kLargePage) {
      ::operator delete(memory);
    } else {
      unmapLargePages(memory, roundedUp(bytes));
    }
  }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }

 private:
  static std::size_t roundedUp(std::size_t bytes) {
    return (bytes + kLargePage - 1) & ~(kLargePage - 1);
  }
};

#endif  // TABULON_MODEL_HUGEPAGEALLOCATOR_H
