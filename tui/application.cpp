/*
 * Both constructors only pass on to TProgram, with or without a screen driver.
 */
#include "tui/application.h"

TApplication::TApplication(ScreenDriver& driver) : TProgram(driver) {}

TApplication::TApplication() = default;
