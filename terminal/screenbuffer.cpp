/*
 * Allocates the cell grid and blanks it on every resize, so earlier contents are lost.
 */
#include "terminal/screenbuffer.h"

#include <algorithm>

TScreenBuffer::TScreenBuffer(int width, int height) { resize(width, height); }

void TScreenBuffer::resize(int width, int height) {
  // Unclamped, -1 could cast to a huge cell count.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                TScreenCell{});
}

void TScreenBuffer::fill(TScreenCell cell) { std::fill(cells_.begin(), cells_.end(), cell); }
