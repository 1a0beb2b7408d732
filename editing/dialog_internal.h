#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "terminal/geometry.h"
#include "terminal/types.h"
#include "tui/checkeddialog.h"
#include "tui/commands.h"
#include "tui/inputline.h"
#include "tui/sitem.h"

// The pieces every editing dialog is built from. Bounds are inside the dialog.

// A dialog with the bounds and title, centred on the desktop when it runs.
std::unique_ptr<TCheckedDialog> makeDialog(const TRect& bounds, std::string_view title);

// An input line for a number (or any text that does not go into the league file).
TInputLine* insertInputLine(TDialog& dialog, const TRect& bounds, int length);
// An input line for a text that goes into the league file: the bar "|", which separates the
// file's fields, is refused as it is typed. `length` is one of the model's text lengths
// (kTeamNameLength ...), which the imports keep too.
TInputLine* insertTextLine(TDialog& dialog, const TRect& bounds, std::size_t length);
void insertLabel(TDialog& dialog, const TRect& bounds, std::string_view text, TView* link);
void insertStaticText(TDialog& dialog, const TRect& bounds, std::string_view text);
// The month, day and year input lines (2 characters each, "/" between them) from column `left` of
// row `row`, labelled "Mo", "Da" and "Yr" on the row above, inserted in that order.
void insertDateFields(TDialog& dialog, int left, int row);
// The items of a cluster (radio buttons, check boxes), in order.
TSItem* items(std::initializer_list<const char*> texts);
void insertButton(TDialog& dialog, const TRect& bounds, std::string_view title, ushort command,
                  ushort flags);

// The buttons of an add dialog, each 10 columns wide and two rows high from row `top`: "Add"
// (cmYes, the default), "Clear" (cmNo) and "Done" (cmCancel) at the given left columns.
void insertAddButtons(TDialog& dialog, int top, int addLeft, int clearLeft, int doneLeft);
// The buttons of a modify dialog: "Modify" (cmYes, the default) and "Cancel" (cmCancel).
void insertModifyButtons(TDialog& dialog, int top, int modifyLeft, int cancelLeft);

// Fills the dialog from the record, runs it modally on the desktop and copies its fields back
// into the record whatever ended it; returns the command that ended it.
ushort runDialog(TDialog& dialog, void* record);

// What an editing dialog's action button does with the record it fills: stores what it holds and
// accepts (an empty refusal), or stores nothing and refuses, naming the field to mend.
template <class Record>
using Acceptance = std::function<TRefusal(const Record&)>;

// runDialog with the action button (cmYes) ending the dialog only when `accept` takes the record;
// a refusal is shown over the dialog, which stays open as typed (see TCheckedDialog).
template <class Record>
ushort runDialog(TCheckedDialog& dialog, Record& record, const Acceptance<Record>& accept) {
  dialog.setCheck(cmYes, &record, [&record, &accept] { return accept(record); });
  return runDialog(dialog, &record);
}
