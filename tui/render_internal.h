#pragma once

#include "terminal/screenbuffer.h"
#include "tui/view.h"

// The composition pass: while a view's draw() runs, its writes go to `screen` at `origin`
// (screen coordinates of the view's top-left cell), clipped to `clip` (screen coordinates).
struct RenderTarget {
  TScreenBuffer* screen = nullptr;
  const TView* view = nullptr;
  TPoint origin;
  TRect clip;
};

// The target of the draw() that is running (screen null outside composition).
const RenderTarget& renderTarget();
// Runs view.draw() with the given target, then restores the previous one.
void renderView(TView& view, TScreenBuffer& screen, TPoint origin, const TRect& clip);
