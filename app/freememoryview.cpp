/*
 * Measures free memory and shows it as a short text at one place of the screen. A reading passes
 * from the gauge through freeMemory(), which keeps its text and returns its figure; refresh()
 * compares that figure with the last one to decide on a redraw. draw() takes no reading of its own
 * and shows the text kept last.
 */
#include "app/freememoryview.h"

#include <malloc.h>

#include <cstdio>
#include <fstream>

#include "app/gadgetline_internal.h"

namespace {

// Reads each entry as key, number and unit, so "MemAvailable: 2000 kB" gives 2048000 bytes. A read
// that fails, also because the file cannot be opened, ends the loop and gives 0.
std::int64_t availableSystemBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::int64_t kibibytes = 0;
  std::string unit;
  while (meminfo >> key >> kibibytes >> unit) {
    if (key == "MemAvailable:") return kibibytes * 1024;
  }
  return 0;
}

}  // namespace

MemoryReading systemMemory() {
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks may be mapped outside the arenas, so both counts must be zero before the heap
  // counts as absent.
  if (heap.arena == 0 && heap.hblkhd == 0) return {MemoryReading::Heap::none, 0};
  return {MemoryReading::Heap::sound,
          availableSystemBytes() + static_cast<std::int64_t>(heap.fordblks)};
}

std::int64_t memoryFigure(const MemoryReading& reading) {
  switch (reading.heap) {
    case MemoryReading::Heap::corrupt:
      return -2;
    case MemoryReading::Heap::none:
      return -1;
    case MemoryReading::Heap::sound:
      break;
  }
  return reading.freeBytes;
}

std::string memoryText(const MemoryReading& reading) {
  switch (reading.heap) {
    case MemoryReading::Heap::corrupt:
      return "Heap corrupt";
    case MemoryReading::Heap::none:
      return "     No heap";
    case MemoryReading::Heap::sound:
      break;
  }
  char figure[32];
  // Twelve is the least width: 123456 gets six blanks in front, while a longer number is not cut.
  std::snprintf(figure, sizeof figure, "%12lld", static_cast<long long>(reading.freeBytes));
  return figure;
}

// The first reading gives draw() a text before any refresh(). lastTotal_ stays 0, so the first
// refresh() redraws unless the figure is 0.
TFreeMemoryView::TFreeMemoryView(const TRect& bounds, Gauge gauge) : TView(bounds), gauge_(gauge) {
  growMode = gfGrowAll;
  freeMemory();
}

std::int64_t TFreeMemoryView::freeMemory() {
  const MemoryReading reading = gauge_();
  totalText_ = memoryText(reading);
  return memoryFigure(reading);
}

void TFreeMemoryView::refresh() {
  const std::int64_t total = freeMemory();
  if (total != lastTotal_) {
    lastTotal_ = total;
    drawView();
  }
}

void TFreeMemoryView::draw() { drawGadgetLine(*this, totalText_); }
