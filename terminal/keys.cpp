/*
 * Converts between characters and Alt key codes by adding or subtracting kAltBase: 'x' gives
 * 0x0200 + 0x58 = 0x0258.
 */
#include "terminal/keys.h"

ushort getAltCode(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<ushort>(kAltBase + c);
  return kbNoKey;
}

char getAltChar(ushort keyCode) {
  if (keyCode < kAltBase) return 0;
  const int c = keyCode - kAltBase;
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<char>(c);
  return 0;
}
