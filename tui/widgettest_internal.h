#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "terminal/memorydriver.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/dialog.h"

// A headless program on an 80x25 in-memory screen for the controls' tests. Input is queued on
// `screen` and consumed by run(); look() queues a check of the screen at that point of the input.
class WidgetTest : public ::testing::Test {
 protected:
  // Runs the view modally on the desktop over the queued input; returns the ending command.
  ushort run(TView* view) { return TProgram::deskTop->execView(view); }
  // Queues a check that runs when the input reaches it (the screen is up to date there).
  void look(std::function<void()> check) { screen.pushAction(std::move(check)); }
  // The screen cells of a view's extent, as text rows.
  std::string shown(const TView* view) const { return screen.toString(screenRect(view)); }
  // The attributes of a view's extent, two hex digits per cell.
  std::string colours(const TView* view) const { return screen.attributes(screenRect(view)); }
  static TRect screenRect(const TView* view) {
    return TRect(view->makeGlobal(TPoint{0, 0}), view->makeGlobal(view->size));
  }
  // A dialog at the top-left corner of the desktop, for trying out controls in it; the test
  // destroys it when it ends.
  TDialog* plainDialog(int width, int height) {
    owned_.push_back(std::make_unique<TDialog>(TRect(0, 0, width, height), "T"));
    return owned_.back().get();
  }
  // The screen position of the cell (x, y) of a view whose outermost owner is, or will be by
  // run(), on the desktop (not centred: inserted where its bounds say).
  static TPoint onScreen(const TView* view, int x, int y) {
    const TView* root = view;
    while (root->owner != nullptr) root = root->owner;
    TPoint p = view->makeGlobal(TPoint{x, y});
    if (root != TProgram::application) p += TProgram::deskTop->origin;
    return p;
  }
  // A mouse click on the cell (x, y) of such a view.
  void clickAt(const TView* view, int x, int y, bool doubleClick = false) {
    screen.pushClick(onScreen(view, x, y), doubleClick);
  }

  MemoryDriver screen{80, 25};
  TApplication app{screen};

 private:
  std::vector<std::unique_ptr<TDialog>> owned_;
};
