// A small program built on the framework, for the terminal test and the benchmark: a menu bar, a
// status line, a text window and a dialog with an input line, a list box and buttons.
#include <memory>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/collection.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/inputline.h"
#include "tui/label.h"
#include "tui/listbox.h"
#include "tui/menubar.h"
#include "tui/scrollbar.h"
#include "tui/statusline.h"
#include "tui/window.h"

namespace {

// Both numbers are below 256, so these commands belong to the set that can be enabled and
// disabled.
constexpr ushort cmAbout = 100;
constexpr ushort cmShowDialog = 101;

// The interior of the text window: a few fixed lines.
class TNotesView : public TView {
 public:
  // Only the right and bottom edges follow the window, so the view fills the interior at any size.
  explicit TNotesView(const TRect& bounds) : TView(bounds) { growMode = gfGrowHiX | gfGrowHiY; }

  void draw() override {
    static const char* const kLines[] = {
        "Tabulon framework demo", "", "F10 opens the menu, Alt-X quits.",
        "Code page 437: \x82\x8A\x9C \xB0\xB1\xB2 \x10\x11\x1E\x1F"};
    // This view has no palette of its own, so index 6 passes unchanged to its owner's palette.
    const uchar color = static_cast<uchar>(getColor(6));
    for (int y = 0; y < size.y; ++y) {
      TDrawBuffer b;
      b.moveChar(0, ' ', color, size.x);
      // There are four lines of text; rows below them are still written, as blanks, so the whole
      // view is covered.
      if (y < 4) b.moveStr(1, kLines[y], color);
      writeLine(0, y, size.x, 1, b);
    }
  }
};

// A dialog with an input line, a list box with its scroll bar and two buttons; it owns the list's
// items, which the list box only shows.
class TFindDialog : public TDialog {
 public:
  // The dialog owns the collection through items_ and lends the list box a plain pointer, so the
  // items must stay alive as long as the list is in use.
  TFindDialog() : TDialog(TRect(30, 7, 76, 21), "Find"), items_(std::make_unique<TCollection>()) {
    options |= ofTileable;
    auto* line = new TInputLine(TRect(12, 2, 40, 3), 30);
    insert(new TLabel(TRect(2, 2, 11, 3), "~N~ame", line));
    insert(line);
    auto* bar = new TScrollBar(TRect(40, 4, 41, 10));
    // The bar is created first because the list takes a pointer to it, but it is a view of its own
    // and is inserted separately. It sits in column 40, right next to the list's last column 39.
    auto* list = new TListBox(TRect(12, 4, 40, 10), 1, bar);
    for (int i = 1; i <= 20; ++i) items_->insert("Item " + std::to_string(i));
    list->newList(items_.get());
    insert(new TLabel(TRect(2, 4, 11, 5), "~L~ist", list));
    insert(bar);
    insert(list);
    insert(new TButton(TRect(12, 11, 22, 13), "~O~K", cmOK, bfDefault));
    insert(new TButton(TRect(24, 11, 34, 13), "Cancel", cmCancel, bfNormal));
    // Puts the focus back on the input line after the other inserts; the benchmark types its
    // character there.
    line->select();
  }

 private:
  std::unique_ptr<TCollection> items_;
};

class TDemoApp : public TApplication {
 public:
  // TProgInit is a virtual base, so the most derived class initializes it, before any other base.
  // The three factory functions are therefore in place when the application's constructors run.
  TDemoApp() : TProgInit(&initStatusLine, &initMenuBar, &initDeskTop) {
    TWindow* notes = new TWindow(TRect(1, 1, 45, 12), "Notes", 1);
    notes->options |= ofTileable;
    TRect inside = notes->getExtent();
    // Leaves one cell on each side for the frame: the 44 by 11 window gets an interior of 42 by 9.
    inside.grow(-1, -1);
    notes->insert(new TNotesView(inside));
    deskTop->insert(notes);
    // Inserted last, so it lies in front of the notes. It is inserted rather than executed, so the
    // menu and the other window stay usable.
    deskTop->insert(new TFindDialog());
  }

  static TMenuBar* initMenuBar(TRect r) {
    // Keeps only the top row of the rectangle passed in.
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, *new TSubMenu("~F~ile", kbAltF) +
                               *new TMenuItem("~A~bout", cmAbout, kbNoKey, hcNoContext) +
                               *new TMenuItem("~D~ialog", cmShowDialog, kbF2, hcNoContext, "F2") +
                               newLine() +
                               *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
                               *new TSubMenu("~W~indows", kbAltW) +
                               *new TMenuItem("~C~lose", cmClose, kbF3, hcNoContext, "F3") +
                               *new TMenuItem("~Z~oom", cmZoom, kbF5, hcNoContext, "F5") +
                               *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6") +
                               newLine() + *new TMenuItem("~T~ile", cmTile, kbNoKey, hcNoContext) +
                               *new TMenuItem("C~a~scade", cmCascade, kbNoKey, hcNoContext));
  }

  static TStatusLine* initStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    // One definition spans the full range of help contexts, so the items stay the same whatever
    // has the focus. They take 12 + 10 + 11 + 10 + 9 + 9 = 61 columns and fit in 80.
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                  *new TStatusItem("~F10~ Menu", kbF10, cmMenu) +
                                  *new TStatusItem("~F2~ Dialog", kbF2, cmShowDialog) +
                                  *new TStatusItem("~F3~ Close", kbF3, cmClose) +
                                  *new TStatusItem("~F5~ Zoom", kbF5, cmZoom) +
                                  *new TStatusItem("~F6~ Next", kbF6, cmNext));
  }

  void handleEvent(TEvent& event) override {
    TApplication::handleEvent(event);
    // The base class goes first; an event it has consumed is no longer evCommand and stops here.
    if (event.what != evCommand) return;
    switch (event.message.command) {
      case cmShowDialog:
        deskTop->insert(new TFindDialog());
        break;
      case cmTile:
        deskTop->tile(deskTop->getExtent());
        break;
      case cmCascade:
        deskTop->cascade(deskTop->getExtent());
        break;
      default:
        // Returns without clearing, so that a command unknown here is not marked as handled.
        return;
    }
    clearEvent(event);
  }
};

}  // namespace

int main() {
  TDemoApp app;
  app.run();
  return 0;
}
