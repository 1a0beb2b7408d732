/*
 * Runs the pick list dialog against a scripted screen: keys, clicks and resizes are queued first,
 * then run works through them and the tests compare the command returned with the line and index
 * left in focus. Layout is checked both as rectangles, for three widths, and as one full picture.
 * The remaining cases cover input that strains the list, such as empty text, long or unfinished
 * lines, a screen too small for the dialog and widths of zero or less.
 */
#include "tui/picklistdialog.h"

#include <memory>
#include <string>
#include <vector>

#include "tui/button.h"
#include "tui/frame.h"
#include "tui/listbox.h"
#include "tui/scrollbar.h"
#include "tui/statictext.h"
#include "tui/widgettest_internal.h"

namespace {

// Picks the direct subviews of one class by dynamic_cast, in the order of subviews(), so the tests
// can rely on index 0 being the action button and 1 Cancel.
template <typename View>
std::vector<View*> subviewsOf(const TGroup* group) {
  std::vector<View*> found;
  for (TView* v : group->subviews()) {
    if (auto* p = dynamic_cast<View*>(v)) found.push_back(p);
  }
  return found;
}

// "  1   Team 1\n" ... with n lines.
std::string teamLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    const std::string number = std::to_string(i);
    // Pads the number to three columns, so 14 gives " 14   Team 14". n must stay below 1000,
    // because a fourth digit would make the unsigned pad count wrap.
    text += std::string(3 - number.size(), ' ') + number + "   Team " + number + "\n";
  }
  return text;
}

class PickListTest : public WidgetTest {};

TEST_F(PickListTest, GeometryFollowsTheWidth) {
  struct Case {
    short width;
    int actionLeft;
    int cancelLeft;
  };
  // The expected columns are worked out by hand from e = (w - 19) / 2. Width 70 is the case that
  // rounds: 51 / 2 gives 25, and Cancel starts at 70 - 25 - 4 = 41.
  for (const Case& c : {Case{27, 4, 19}, Case{45, 13, 28}, Case{70, 25, 41}}) {
    SCOPED_TRACE(c.width);
    const short w = c.width;
    TPickListDialog dialog(w, "Delete Team", "  No   Team Name", "Delete", "  1   A\n");
    EXPECT_EQ(dialog.size, (TPoint{w + 7, 20}));
    EXPECT_NE(dialog.options & ofCentered, 0);
    const auto bars = subviewsOf<TScrollBar>(&dialog);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->getBounds(), TRect(w + 3, 3, w + 4, 15));
    EXPECT_EQ(dialog.listBox->getBounds(), TRect(3, 3, w + 3, 15));
    EXPECT_EQ(dialog.listBox->vScrollBar, bars[0]);
    const auto texts = subviewsOf<TStaticText>(&dialog);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getBounds(), TRect(3, 2, w + 3, 3));
    const auto buttons = subviewsOf<TButton>(&dialog);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getBounds(), TRect(c.actionLeft, 17, c.actionLeft + 10, 19));
    EXPECT_EQ(buttons[0]->title(), "Delete");
    EXPECT_EQ(buttons[0]->command(), cmOK);
    EXPECT_EQ(buttons[0]->flags(), bfDefault);
    EXPECT_EQ(buttons[1]->getBounds(), TRect(c.cancelLeft, 17, c.cancelLeft + 10, 19));
    EXPECT_EQ(buttons[1]->title(), "Cancel");
    EXPECT_EQ(buttons[1]->command(), cmCancel);
    EXPECT_EQ(buttons[1]->flags(), bfNormal);
    EXPECT_EQ(dialog.current, dialog.listBox);
    // Insertion (and so Tab) order: scroll bar, list, heading, action, Cancel.
    const std::vector<TView*> order = {bars[0], dialog.listBox, texts[0], buttons[0], buttons[1]};
    std::vector<TView*> inserted;
    for (TView* v : dialog.subviews()) {
      // The frame is among the subviews as well, but the constructor of the pick list does not
      // insert it, so it is left out of the comparison.
      if (v != static_cast<TView*>(dialog.frame)) inserted.push_back(v);
    }
    EXPECT_EQ(inserted, order);
  }
}

TEST_F(PickListTest, TeamPickListAsShown) {
  auto dialog = std::make_unique<TPickListDialog>(27, "Delete Team", "  No   Team Name", "Delete",
                                                  "  2   Bears\n  7   Hawks           \n");
  look([&] {
    EXPECT_EQ(shown(dialog.get()),
              "╔═[■]═════ Delete Team ══════════╗\n"
              "║                                ║\n"
              "║    No   Team Name              ║\n"
              "║     2   Bears               ▲  ║\n"
              "║     7   Hawks               ■  ║\n"
              "║                             ▒  ║\n"
              "║                             ▒  ║\n"
              "║                             ▒  ║\n"
              "║                             ▒  ║\n"
              "║                             ▒  ║\n"
              "║                             ▒  ║\n"
              "║                             ▒  ║\n"
              "║                             ▒  ║\n"
              "║                             ▒  ║\n"
              "║                             ▼  ║\n"
              "║                                ║\n"
              "║                                ║\n"
              "║     Delete ▄       Cancel ▄    ║\n"
              "║    ▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀    ║\n"
              "╚════════════════════════════════╝\n");
  });
  // One Down moves from the first line to the second, and Enter ends the dialog with cmOK although
  // the focus is in the list and not on the button.
  screen.pushKeys({kbDown, kbEnter});
  EXPECT_EQ(run(dialog.get()), cmOK);
  // The blanks at the end of the line belong to it and come back untrimmed.
  EXPECT_EQ(dialog->selectedLine(), "  7   Hawks           ");
  EXPECT_EQ(dialog->selectedIndex(), 1);
}

TEST_F(PickListTest, ChoosesTheFocusedLineNotTheTopVisible) {
  struct Case {
    const char* name;
    std::vector<ushort> keys;
    int index;
  };
  // The list has 12 rows, so PgDn goes from index 0 to 12 and Down on to 13. Ctrl-PgDn reaches the
  // last index, 19, and two Ups from there give 17. A result counted from the top visible row
  // would differ once the list has scrolled.
  const std::vector<Case> cases = {
      {"first line at once", {kbEnter}, 0},
      {"thirteenth line scrolls the list", {kbPgDn, kbDown, kbEnter}, 13},
      {"last line", {kbCtrlPgDn, kbEnter}, 19},
      {"back up after scrolling", {kbCtrlPgDn, kbUp, kbUp, kbEnter}, 17},
      {"Space does not end the dialog", {kbDown, kbSpace, kbEnter}, 1},
      {"Tab to the action button and Space", {kbDown, kbTab, kbSpace}, 1},
  };
  const std::string text = teamLines(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPickListDialog dialog(27, "Modify Team", "  No   Team Name", "Modify", text.c_str());
    for (ushort key : c.keys) screen.pushKey(key);
    EXPECT_EQ(run(&dialog), cmOK);
    EXPECT_EQ(dialog.selectedIndex(), c.index);
    const std::string number = std::to_string(c.index + 1);
    // Rebuilds the line just as teamLines writes it; index 13 stands for team 14.
    EXPECT_EQ(dialog.selectedLine(),
              std::string(3 - number.size(), ' ') + number + "   Team " + number);
  }
}

TEST_F(PickListTest, CancelEscAndCloseIconGiveCancel) {
  const std::string text = teamLines(3);
  // The second sequence tabs from the list over the action button to Cancel, where Enter must
  // press the focused button and not the default one.
  for (const std::vector<ushort>& keys :
       {std::vector<ushort>{kbEsc}, std::vector<ushort>{kbTab, kbTab, kbEnter}}) {
    TPickListDialog dialog(27, "Delete Team", "  No   Team Name", "Delete", text.c_str());
    for (ushort key : keys) screen.pushKey(key);
    EXPECT_EQ(run(&dialog), cmCancel);
  }
  TPickListDialog dialog(27, "Delete Team", "  No   Team Name", "Delete", text.c_str());
  // Column 2 of the top row is the opening bracket of the icon. The x of 23 comes from a dialog 27
  // + 7 = 34 wide on 80 columns: (80 - 34) / 2.
  screen.pushClick(TPoint{23 + 2, 2});  // the close icon of the dialog, centred at (23, 2)
  EXPECT_EQ(run(&dialog), cmCancel);
}

TEST_F(PickListTest, EmptyListStillEndsWithOK) {
  TPickListDialog dialog(45, "Delete Division", "  Conference             Division", "Delete", "");
  screen.pushKeys({kbDown, kbEnter});
  EXPECT_EQ(run(&dialog), cmOK);
  // cmOK does not prove that a line was chosen, so a caller has to test for -1 or the empty text
  // before acting on the result.
  EXPECT_EQ(dialog.selectedIndex(), -1);
  EXPECT_EQ(dialog.selectedLine(), "");
}

TEST_F(PickListTest, LinesAreCutAndTheUnfinishedLastIsDropped) {
  const std::string longLine(40, 'x');
  const std::string text = longLine + "\nlast without new-line";
  TPickListDialog dialog(27, "T", "H", "Go", text.c_str());
  // Only the text up to the new-line counts as a line, which leaves one of the two.
  EXPECT_EQ(dialog.lines->getCount(), 1);
  screen.pushKeys({kbDown, kbEnter});
  EXPECT_EQ(run(&dialog), cmOK);
  EXPECT_EQ(dialog.selectedLine(), std::string(27, 'x'));
}

TEST_F(PickListTest, HoldsItsOwnCopyOfTheText) {
  std::string text = teamLines(2);
  TPickListDialog dialog(27, "T", "H", "Go", text.c_str());
  // Overwrites the text with the same number of characters, so a list that still read the caller's
  // buffer would return z's.
  text.assign(text.size(), 'z');
  screen.pushKeys({kbDown, kbEnter});
  run(&dialog);
  EXPECT_EQ(dialog.selectedLine(), "  2   Team 2");
}

TEST_F(PickListTest, SurvivesAScreenSmallerThanItself) {
  const std::string text = teamLines(20);
  TPickListDialog dialog(70, "Delete Game", "    Date", "Delete", text.c_str());
  // The dialog is 77 x 20 and cannot fit on 30 x 10. Both Downs arrive while it is cut off and
  // must still move the focus, hence index 2 at the end.
  screen.pushResize(30, 10);
  screen.pushKeys({kbDown, kbDown});
  screen.pushResize(80, 25);
  look([&] {
    // Centred again on the 80 x 23 desktop: (1, 2).
    EXPECT_EQ(screen.toString(TRect(1, 2, 6, 3)), "╔═[■]\n");
  });
  screen.pushKey(kbEnter);
  EXPECT_EQ(run(&dialog), cmOK);
  EXPECT_EQ(dialog.selectedIndex(), 2);
}

TEST_F(PickListTest, DegenerateWidthsStillWork) {
  // With width 0 or -5 the list has no columns and the button positions become negative; the
  // dialog must still open, take keys and close.
  for (short w : {short{0}, short{1}, short{-5}}) {
    SCOPED_TRACE(w);
    TPickListDialog dialog(w, "T", "H", "Go", "abc\n");
    screen.pushKeys({kbDown, kbTab, kbTab, kbEnter});
    run(&dialog);
    // "abc" cut to one character is "a". A negative width counts as 0 and gives the empty text.
    EXPECT_EQ(dialog.selectedLine(),
              std::string(static_cast<std::size_t>(std::max<int>(w, 0)), 'a'));
  }
}

}  // namespace
