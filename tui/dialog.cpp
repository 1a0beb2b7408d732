/*
 * Turns Esc and Enter into new events and, when modal, ends on the four closing commands. TWindow
 * handles each event first, so a key it has cleared is not acted on here.
 */
#include "tui/dialog.h"

TDialog::TDialog(const TRect& bounds, std::string_view aTitle)
    : TWindow(bounds, aTitle, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = wpGrayWindow;
}

const TPalette& TDialog::getPalette() const {
  static const TPalette gray = TPalette::range(kAppGrayDialogFirst, kDialogPaletteSize);
  return gray;
}

void TDialog::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbEsc) {
      clearEvent(event);
      // Cancelling goes out as a command and ends the dialog in the branch below, not by a direct
      // endModal.
      TEvent cancel = messageEvent(evCommand, cmCancel);
      putEvent(cancel);
    } else if (event.keyDown.keyCode == kbEnter) {
      clearEvent(event);
      TEvent press = messageEvent(evBroadcast, cmDefault);
      putEvent(press);
    }
  } else if (event.what == evCommand) {
    switch (event.message.command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        if (state & sfModal) {
          endModal(event.message.command);
          clearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

// Cancel skips the window's own check, which therefore cannot refuse it.
bool TDialog::valid(ushort command) { return command == cmCancel || TWindow::valid(command); }
