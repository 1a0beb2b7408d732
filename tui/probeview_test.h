#pragma once

#include <cstring>

#include "tui/view.h"

// A selectable control for the framework's tests: shows its value as a digit, keeps it as a 16-bit
// word of the transfer record, and (as a default button would) answers cmDefault with cmOK when
// asked to.
class TProbe : public TView {
 public:
  TProbe(const TRect& bounds, ushort aValue, bool answersDefault = false)
      : TView(bounds), value(aValue), answersDefault_(answersDefault) {
    options |= ofSelectable;
    eventMask |= evBroadcast;
  }

  void draw() override {
    TDrawBuffer b;
    const uchar color = static_cast<uchar>(getColor((state & sfFocused) ? 20 : 19));
    b.moveChar(0, static_cast<char>('0' + value % 10), color, size.x);
    writeLine(0, 0, size.x, size.y, b);
  }

  void handleEvent(TEvent& event) override {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmDefault && answersDefault_) {
      clearEvent(event);
      TEvent ok;
      ok.what = evCommand;
      ok.message.command = cmOK;
      putEvent(ok);
    }
  }

  ushort dataSize() override { return sizeof value; }
  void getData(void* rec) override { std::memcpy(rec, &value, sizeof value); }
  void setData(const void* rec) override { std::memcpy(&value, rec, sizeof value); }

  ushort value;

 private:
  bool answersDefault_;
};

// A view that is not selectable and holds three bytes of the transfer record.
class TTextProbe : public TView {
 public:
  explicit TTextProbe(const TRect& bounds) : TView(bounds) {}

  ushort dataSize() override { return sizeof text; }
  void getData(void* rec) override { std::memcpy(rec, text, sizeof text); }
  void setData(const void* rec) override { std::memcpy(text, rec, sizeof text); }

  char text[3] = {};
};
