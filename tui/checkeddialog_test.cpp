#include "tui/checkeddialog.h"

#include <string>

#include "tui/button.h"
#include "tui/inputline.h"
#include "tui/label.h"
#include "tui/widgettest_internal.h"

namespace {

struct PairRecord {
  char first[4];
  char second[4];
};

// A dialog of two input lines (a label between them holds no data) whose OK is refused while
// the second line is empty; `checks` counts the check's runs.
class CheckedDialogTest : public WidgetTest {
 protected:
  CheckedDialogTest() {
    first_ = new TInputLine(TRect(2, 2, 8, 3), 3);
    dialog.insert(first_);
    second_ = new TInputLine(TRect(2, 4, 8, 5), 3);
    dialog.insert(new TLabel(TRect(10, 4, 16, 5), "Second", second_));
    dialog.insert(second_);
    dialog.insert(new TButton(TRect(2, 6, 12, 8), "OK", cmOK, bfDefault));
    dialog.setCheck(cmOK, &record, [this] {
      ++checks;
      return record.second[0] == '\0' ? refuse("Second Is Empty ...", record, record.second)
                                      : TRefusal{};
    });
    dialog.setData(&record);
  }

  // The line that has the focus when the script reaches this point.
  void focusedInto(std::string& out) {
    look([this, &out] {
      out = dialog.current == first_ ? "first" : dialog.current == second_ ? "second" : "other";
    });
  }

  TCheckedDialog dialog{TRect(0, 0, 40, 10), "Pair"};
  PairRecord record{};
  int checks = 0;

 private:
  TInputLine* first_ = nullptr;
  TInputLine* second_ = nullptr;
};

TEST_F(CheckedDialogTest, RefusalShowsTheMessageAndFocusesTheNamedField) {
  std::string message;
  std::string focused;
  screen.pushText("ab");
  screen.pushKey(kbEnter);
  look([&] { message = screen.toString(); });
  screen.pushKey(kbEnter);
  focusedInto(focused);
  screen.pushText("cd");
  screen.pushKey(kbEnter);
  EXPECT_EQ(run(&dialog), cmOK);
  dialog.getData(&record);
  EXPECT_NE(message.find("Second Is Empty ..."), std::string::npos) << message;
  EXPECT_EQ(focused, "second");
  EXPECT_EQ(std::string(record.first), "ab");
  EXPECT_EQ(std::string(record.second), "cd");
  EXPECT_EQ(checks, 2);
}

// A check that asked its own question and was told No keeps the dialog open, shows nothing more
// and puts the focus on the field it names.
TEST_F(CheckedDialogTest, ADeclinedCheckShowsNoBox) {
  TCheckedDialog asking{TRect(0, 0, 40, 10), "Ask"};
  auto* line = new TInputLine(TRect(2, 2, 8, 3), 3);
  asking.insert(line);
  auto* other = new TInputLine(TRect(2, 4, 8, 5), 3);
  asking.insert(other);
  asking.insert(new TButton(TRect(2, 6, 12, 8), "OK", cmOK, bfDefault));
  bool declined = true;
  asking.setCheck(cmOK, &record, [&] {
    ++checks;
    return declined ? decline(record, record.second) : TRefusal{};
  });
  std::string shown;
  std::string focused;
  screen.pushKey(kbEnter);
  look([&] {
    shown = screen.toString();
    focused = asking.current == other ? "second" : "other";
    declined = false;
  });
  screen.pushKey(kbEnter);
  EXPECT_EQ(run(&asking), cmOK);
  EXPECT_EQ(shown.find("Error"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Ask"), std::string::npos) << shown;
  EXPECT_EQ(focused, "second");
  EXPECT_EQ(checks, 2);
}

TEST_F(CheckedDialogTest, OtherCommandsAreNotChecked) {
  screen.pushKey(kbEsc);
  EXPECT_EQ(run(&dialog), cmCancel);
  EXPECT_EQ(checks, 0);
}

}  // namespace
