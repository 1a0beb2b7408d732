#pragma once

#include "terminal/types.h"

// Key codes of evKeyDown events. A typed character has the key code of its code page 437 byte
// (0x20-0xFF); Ctrl+letter is 0x01-0x1A, so Tab, Enter, Backspace and Esc share the codes of
// Ctrl-I, Ctrl-M, Ctrl-H and Ctrl-[ as terminals send them. Every other key has a code of 0x100 or
// more and a character code of 0.
inline constexpr ushort kbNoKey = 0x0000;

inline constexpr ushort kbCtrlA = 0x0001;
inline constexpr ushort kbCtrlB = 0x0002;
inline constexpr ushort kbCtrlC = 0x0003;
inline constexpr ushort kbCtrlD = 0x0004;
inline constexpr ushort kbCtrlE = 0x0005;
inline constexpr ushort kbCtrlF = 0x0006;
inline constexpr ushort kbCtrlG = 0x0007;
inline constexpr ushort kbCtrlH = 0x0008;
inline constexpr ushort kbCtrlI = 0x0009;
inline constexpr ushort kbCtrlJ = 0x000A;
inline constexpr ushort kbCtrlK = 0x000B;
inline constexpr ushort kbCtrlL = 0x000C;
inline constexpr ushort kbCtrlM = 0x000D;
inline constexpr ushort kbCtrlN = 0x000E;
inline constexpr ushort kbCtrlO = 0x000F;
inline constexpr ushort kbCtrlP = 0x0010;
inline constexpr ushort kbCtrlQ = 0x0011;
inline constexpr ushort kbCtrlR = 0x0012;
inline constexpr ushort kbCtrlS = 0x0013;
inline constexpr ushort kbCtrlT = 0x0014;
inline constexpr ushort kbCtrlU = 0x0015;
inline constexpr ushort kbCtrlV = 0x0016;
inline constexpr ushort kbCtrlW = 0x0017;
inline constexpr ushort kbCtrlX = 0x0018;
inline constexpr ushort kbCtrlY = 0x0019;
inline constexpr ushort kbCtrlZ = 0x001A;

inline constexpr ushort kbBack = kbCtrlH;
inline constexpr ushort kbTab = kbCtrlI;
inline constexpr ushort kbEnter = kbCtrlM;
inline constexpr ushort kbEsc = 0x001B;
inline constexpr ushort kbSpace = 0x0020;

// Alt+letter and Alt+digit: kAltBase plus the upper-case letter or the digit.
inline constexpr ushort kAltBase = 0x0200;
inline constexpr ushort kbAltA = kAltBase + 'A';
inline constexpr ushort kbAltB = kAltBase + 'B';
inline constexpr ushort kbAltC = kAltBase + 'C';
inline constexpr ushort kbAltD = kAltBase + 'D';
inline constexpr ushort kbAltE = kAltBase + 'E';
inline constexpr ushort kbAltF = kAltBase + 'F';
inline constexpr ushort kbAltG = kAltBase + 'G';
inline constexpr ushort kbAltH = kAltBase + 'H';
inline constexpr ushort kbAltI = kAltBase + 'I';
inline constexpr ushort kbAltJ = kAltBase + 'J';
inline constexpr ushort kbAltK = kAltBase + 'K';
inline constexpr ushort kbAltL = kAltBase + 'L';
inline constexpr ushort kbAltM = kAltBase + 'M';
inline constexpr ushort kbAltN = kAltBase + 'N';
inline constexpr ushort kbAltO = kAltBase + 'O';
inline constexpr ushort kbAltP = kAltBase + 'P';
inline constexpr ushort kbAltQ = kAltBase + 'Q';
inline constexpr ushort kbAltR = kAltBase + 'R';
inline constexpr ushort kbAltS = kAltBase + 'S';
inline constexpr ushort kbAltT = kAltBase + 'T';
inline constexpr ushort kbAltU = kAltBase + 'U';
inline constexpr ushort kbAltV = kAltBase + 'V';
inline constexpr ushort kbAltW = kAltBase + 'W';
inline constexpr ushort kbAltX = kAltBase + 'X';
inline constexpr ushort kbAltY = kAltBase + 'Y';
inline constexpr ushort kbAltZ = kAltBase + 'Z';
inline constexpr ushort kbAlt0 = kAltBase + '0';
inline constexpr ushort kbAlt1 = kAltBase + '1';
inline constexpr ushort kbAlt2 = kAltBase + '2';
inline constexpr ushort kbAlt3 = kAltBase + '3';
inline constexpr ushort kbAlt4 = kAltBase + '4';
inline constexpr ushort kbAlt5 = kAltBase + '5';
inline constexpr ushort kbAlt6 = kAltBase + '6';
inline constexpr ushort kbAlt7 = kAltBase + '7';
inline constexpr ushort kbAlt8 = kAltBase + '8';
inline constexpr ushort kbAlt9 = kAltBase + '9';

inline constexpr ushort kbF1 = 0x0301;
inline constexpr ushort kbF2 = 0x0302;
inline constexpr ushort kbF3 = 0x0303;
inline constexpr ushort kbF4 = 0x0304;
inline constexpr ushort kbF5 = 0x0305;
inline constexpr ushort kbF6 = 0x0306;
inline constexpr ushort kbF7 = 0x0307;
inline constexpr ushort kbF8 = 0x0308;
inline constexpr ushort kbF9 = 0x0309;
inline constexpr ushort kbF10 = 0x030A;
inline constexpr ushort kbF11 = 0x030B;
inline constexpr ushort kbF12 = 0x030C;

inline constexpr ushort kbUp = 0x0401;
inline constexpr ushort kbDown = 0x0402;
inline constexpr ushort kbLeft = 0x0403;
inline constexpr ushort kbRight = 0x0404;
inline constexpr ushort kbPgUp = 0x0405;
inline constexpr ushort kbPgDn = 0x0406;
inline constexpr ushort kbHome = 0x0407;
inline constexpr ushort kbEnd = 0x0408;
inline constexpr ushort kbIns = 0x0409;
inline constexpr ushort kbDel = 0x040A;
inline constexpr ushort kbShiftTab = 0x040B;
inline constexpr ushort kbCtrlPgUp = 0x040C;
inline constexpr ushort kbCtrlPgDn = 0x040D;
inline constexpr ushort kbCtrlLeft = 0x040E;
inline constexpr ushort kbCtrlRight = 0x040F;
inline constexpr ushort kbCtrlHome = 0x0410;
inline constexpr ushort kbCtrlEnd = 0x0411;
inline constexpr ushort kbShiftIns = 0x0412;
inline constexpr ushort kbShiftDel = 0x0413;
inline constexpr ushort kbCtrlIns = 0x0414;
inline constexpr ushort kbCtrlDel = 0x0415;
// Alt-Backspace: ESC followed by the Backspace byte (DEL or BS), or that byte with the meta bit.
inline constexpr ushort kbAltBack = 0x0416;

// The Alt key code of a letter or digit (either case), kbNoKey for other characters.
ushort getAltCode(char c);
// The upper-case letter or digit of an Alt key code, 0 when the code is no Alt key.
char getAltChar(ushort keyCode);
