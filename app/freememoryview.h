#pragma once

#include <cstdint>
#include <string>

#include "tui/view.h"

// What the program can still allocate, as one reading: the system's available memory plus the
// free bytes inside the program's heap, or the two states in which no figure can be given.
struct MemoryReading {
  enum class Heap { sound, corrupt, none };
  Heap heap = Heap::sound;
  std::int64_t freeBytes = 0;
};

// Reads MemAvailable of /proc/meminfo and the free bytes of the allocator's arenas (mallinfo2).
// An allocator that reports no arena at all (nothing allocated yet, or an allocator that keeps no
// arenas, as the sanitizers' do) reads as Heap::none. The C library offers no consistency check
// of the heap that could run on every idle pass, so Heap::corrupt never comes from here.
MemoryReading systemMemory();

// The figure and the text the view shows for a reading: the bytes right-aligned in 12 columns, or
// "Heap corrupt" (figure -2), or "     No heap" (figure -1).
std::int64_t memoryFigure(const MemoryReading& reading);
std::string memoryText(const MemoryReading& reading);

// The free memory at the right end of the status line. refresh() is called on every idle pass and
// redraws the view only when the figure changed. It takes no input and cannot be selected.
class TFreeMemoryView : public TView {
 public:
  using Gauge = MemoryReading (*)();

  // The gauge is called at construction and on every refresh.
  explicit TFreeMemoryView(const TRect& bounds, Gauge gauge = &systemMemory);

  void refresh();
  // Takes a new reading, keeps its text for drawing and returns its figure.
  std::int64_t freeMemory();
  const std::string& text() const { return totalText_; }

  void draw() override;

 private:
  Gauge gauge_;
  std::int64_t lastTotal_ = 0;
  std::string totalText_;
};
