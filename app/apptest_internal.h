#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/leagueapp.h"
#include "app/testsupport.h"
#include "terminal/memorydriver.h"

// A running application on an 80x25 in-memory screen in a scratch folder, with helpers to script
// the keys and to keep pictures of the screen along the way.
class AppTest {
 protected:
  ScratchFolder folder;
  MemoryDriver screen{80, 25};
  TLeagueApp app{screen};
  std::vector<std::string> shots;

  // Keeps a picture of the screen (or of a rectangle of it) when the script reaches this point.
  void snap(TRect area = TRect(0, 0, 80, 25)) {
    screen.pushAction([this, area] { shots.push_back(screen.toString(area)); });
  }
  // Plays the whole script. A step of the program's own loop ends at an action of the script, so
  // the loop is stepped again until the script is used up.
  void play() {
    do {
      app.stepAll();
    } while (!screen.scriptEmpty());
  }
  // Closes the Version box that greets every start.
  void closeVersionBox() { screen.pushKey(kbEnter); }
  // Types a name into the File Information dialog and presses Enter.
  void typeName(const std::string& name) {
    screen.pushText(name);
    screen.pushKey(kbEnter);
  }
  void command(ushort command) {
    TEvent event;
    event.what = evCommand;
    event.message.command = command;
    screen.pushEvent(event);
  }
  // The title view's text as drawn.
  std::string titleShown() const { return screen.toString(TRect(67, 0, 80, 1)); }
  // Compares a picture with its expected text and shows the picture itself when they differ.
  static void expectPicture(const std::string& actual, const std::string& expected) {
    EXPECT_TRUE(actual == expected) << "the screen shows:\n" << actual << "expected:\n" << expected;
  }
  static bool shows(const std::string& shot, const std::string& text) {
    return shot.find(text) != std::string::npos;
  }
};
