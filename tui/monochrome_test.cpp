// Without colours (no colour terminal, or NO_COLOR) the controls must still show which one has the
// focus and what is selected.
#include <string>

#include <gtest/gtest.h>

#include "terminal/memorydriver.h"
#include "tui/application.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/inputline.h"
#include "tui/linecollection.h"
#include "tui/listbox.h"

namespace {

// The attribute (two hex digits) of the cell (x, y) of a view on the desktop.
std::string attrAt(const MemoryDriver& screen, const TView* view, int x, int y) {
  const TPoint p = view->makeGlobal(TPoint{x, y});
  return screen.attributes(TRect(p.x, p.y, p.x + 1, p.y + 1)).substr(0, 2);
}

TEST(Monochrome, FocusAndSelectionStayVisible) {
  MemoryDriver screen(80, 25, false);
  TApplication app(screen);
  TDialog dialog(TRect(0, 0, 40, 16), "T");
  auto* line = new TInputLine(TRect(2, 2, 14, 3), 10);
  dialog.insert(line);
  TLineCollection lines("one\ntwo\n", 10);
  auto* list = new TListBox(TRect(2, 4, 14, 7), 1, nullptr);
  dialog.insert(list);
  list->newList(&lines);
  auto* boxes = new TCheckBoxes(TRect(16, 2, 26, 4), new TSItem("a", new TSItem("b", nullptr)));
  dialog.insert(boxes);
  auto* ok = new TButton(TRect(2, 10, 12, 12), "OK", cmOK, bfNormal);
  auto* other = new TButton(TRect(14, 10, 24, 12), "No", cmNo, bfNormal);
  dialog.insert(ok);
  dialog.insert(other);
  line->setText("abc");
  line->select();

  screen.pushAction([&] {
    // The selected text of the focused line differs from the rest of the line.
    EXPECT_NE(attrAt(screen, line, 1, 0), attrAt(screen, line, 8, 0));
  });
  screen.pushKey(kbTab);
  screen.pushAction([&] { EXPECT_NE(attrAt(screen, list, 1, 0), attrAt(screen, list, 1, 1)); });
  screen.pushKey(kbTab);
  screen.pushAction([&] { EXPECT_NE(attrAt(screen, boxes, 1, 0), attrAt(screen, boxes, 1, 1)); });
  screen.pushKey(kbTab);
  screen.pushAction([&] { EXPECT_NE(attrAt(screen, ok, 3, 0), attrAt(screen, other, 3, 0)); });
  TProgram::deskTop->execView(&dialog);
}

}  // namespace
