#pragma once

#include "terminal/geometry.h"
#include "terminal/types.h"

// Event classes, tested as bits of TEvent::what.
inline constexpr ushort evNothing = 0x0000;
inline constexpr ushort evMouseDown = 0x0001;
inline constexpr ushort evMouseUp = 0x0002;
inline constexpr ushort evMouseMove = 0x0004;
// Sent at intervals while a mouse button is held down and nothing else happens.
inline constexpr ushort evMouseAuto = 0x0008;
inline constexpr ushort evKeyDown = 0x0010;
inline constexpr ushort evCommand = 0x0100;
inline constexpr ushort evBroadcast = 0x0200;

// Masks.
inline constexpr ushort evMouse = 0x000F;
inline constexpr ushort evKeyboard = 0x0010;
inline constexpr ushort evMessage = 0xFF00;

// Mouse buttons (TEvent::mouse.buttons).
inline constexpr uchar mbLeftButton = 0x01;
inline constexpr uchar mbRightButton = 0x02;
inline constexpr uchar mbMiddleButton = 0x04;

// Keyboard shift state reported with mouse events (TEvent::mouse.controlKeyState).
inline constexpr ushort kbShiftState = 0x0001;
inline constexpr ushort kbCtrlState = 0x0004;
inline constexpr ushort kbAltState = 0x0008;

struct MouseEventType {
  TPoint where;  // screen coordinates; views turn them into their own with makeLocal
  uchar buttons;
  bool doubleClick;
  ushort controlKeyState;
};

struct KeyDownEvent {
  ushort keyCode;  // see terminal/keys.h
  // The code page 437 byte of a typed character, of Tab, Enter, Backspace, Esc and Ctrl+letter;
  // 0 for other keys, and for a typed character the code page does not have.
  uchar charCode;
  // The Unicode character typed, 0 for keys that are no character. A typed character that code
  // page 437 lacks arrives with charCode 0 and keyCode kbNoKey: text fields refuse it.
  char32_t unicode;
};

struct MessageEvent {
  ushort command;
  void* infoPtr;  // whatever the sender passes along; never owned by the event
};

struct TEvent {
  ushort what = evNothing;
  MouseEventType mouse{};
  KeyDownEvent keyDown{};
  MessageEvent message{};
};

// A command or broadcast event (what: evCommand or evBroadcast) carrying command and infoPtr.
inline TEvent messageEvent(ushort what, ushort command, void* infoPtr = nullptr) {
  TEvent event;
  event.what = what;
  event.message = MessageEvent{command, infoPtr};
  return event;
}
