#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "tui/dialog.h"
#include "tui/linecollection.h"

class TListBox;

// A pick list: a heading over a one-column list of text lines, an action button (default, cmOK)
// and Cancel (cmCancel), for a list width W:
//   dialog (0,0)-(W+7,20), centred; heading (3,2)-(W+3,3); list (3,3)-(W+3,15) with its vertical
//   scroll bar (W+3,3)-(W+4,15); action button (e,17)-(e+10,19) and Cancel (W-e-4,17)-(W-e+6,19)
//   with e = (W-19)/2.
// The lines are those of the list text (each ended by a new-line; an unfinished last line is not
// shown), cut to W characters; the dialog keeps its own copy, so the caller may release the text
// once the constructor returns. The list has the focus when the dialog opens, on its first line.
// Run it with execView; after cmOK, selectedLine/selectedIndex tell which line had the focus.
// With `others` (at most two), more buttons stand between the two, giving cmYes and cmNo in
// that order: then the buttons, 10 columns wide and each other one 14, two apart, are centred
// on row 17 instead (a list of W columns holds two others from W = 49 on).
class TPickListDialog : public TDialog {
 public:
  TPickListDialog(short width, std::string_view aTitle, std::string_view heading,
                  std::string_view actionText, const char* listText,
                  std::initializer_list<std::string_view> others = {});
  ~TPickListDialog() override;

  // The focused line (at most W characters), the empty text when the list is empty.
  std::string selectedLine();
  // The 0-based number of the focused line, -1 when the list is empty.
  int selectedIndex();

  TListBox* listBox;
  // The lines the list shows, destroyed with the dialog.
  std::unique_ptr<TLineCollection> lines;
};
