#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "terminal/memorydriver.h"
#include "tui/application.h"
#include "tui/desktop.h"

// A headless program on an 80x25 in-memory screen (the desktop is rows 1 to 23) for the tests of
// the report views and dialogs. Input is queued on `screen`; a modal dialog started by the code
// under test consumes it.
class ReportUiTest : public testing::Test {
 protected:
  // Queues a check that runs when the input reaches it (the screen is up to date there).
  void look(std::function<void()> check) { screen.pushAction(std::move(check)); }
  // Queues a copy of the whole screen into `seen`, then the key that answers what it shows.
  void lookThenPress(ushort key) {
    look([this] { seen.push_back(screen.toString()); });
    screen.pushKey(key);
  }
  // Whether some screen copied by lookThenPress shows the text.
  bool wasShown(const std::string& text) const {
    for (const std::string& s : seen) {
      if (s.find(text) != std::string::npos) return true;
    }
    return false;
  }

  MemoryDriver screen{80, 25};
  TApplication app{screen};
  std::vector<std::string> seen;
};
