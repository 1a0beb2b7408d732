#pragma once

#include <vector>

#include "terminal/geometry.h"
#include "terminal/screencell.h"

// The composed screen: width x height cells, row after row.
class TScreenBuffer {
 public:
  TScreenBuffer() = default;
  TScreenBuffer(int width, int height);

  void resize(int width, int height);
  void fill(TScreenCell cell);
  int width() const { return width_; }
  int height() const { return height_; }
  TPoint size() const { return {width_, height_}; }
  TRect extent() const { return {0, 0, width_, height_}; }
  // The cell at (x, y), which must lie inside.
  TScreenCell& at(int x, int y) { return cells_[index(x, y)]; }
  const TScreenCell& at(int x, int y) const { return cells_[index(x, y)]; }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<TScreenCell> cells_;
};
