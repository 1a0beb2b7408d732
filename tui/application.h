#pragma once

#include "tui/program.h"

// The program class applications derive from; see TProgram and TProgInit.
class TApplication : public TProgram {
 public:
  explicit TApplication(ScreenDriver& driver);
  TApplication();
};
