/*
 * Keeps a title of at most kMaxText bytes and redraws it whenever setText() replaces it.
 */
#include "app/filetitleview.h"

#include "app/gadgetline_internal.h"

TFileTitleView::TFileTitleView(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowLoX | gfGrowHiX;
}

void TFileTitleView::setText(std::string_view text) {
  titleText_ = std::string(text.substr(0, kMaxText));
  drawView();
}

void TFileTitleView::draw() { drawGadgetLine(*this, titleText_); }
