#pragma once

#include <string>
#include <string_view>

#include "tui/view.h"

// One item of the status line: text with a ~hot~ part ("~F2~ Save"), the key that triggers it and
// its command. An item with an empty text shows nothing but still answers its key.
struct TStatusItem {
  TStatusItem(std::string_view aText, ushort aKeyCode, ushort aCommand,
              TStatusItem* aNext = nullptr);
  ~TStatusItem();
  TStatusItem(const TStatusItem&) = delete;
  TStatusItem& operator=(const TStatusItem&) = delete;

  TStatusItem* next;
  std::string text;
  ushort keyCode;
  ushort command;
};

// The items shown while the focused view's help context lies in min..max.
struct TStatusDef {
  TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems = nullptr,
             TStatusDef* aNext = nullptr);
  ~TStatusDef();
  TStatusDef(const TStatusDef&) = delete;
  TStatusDef& operator=(const TStatusDef&) = delete;

  TStatusDef* next;
  ushort min;
  ushort max;
  TStatusItem* items;
};

// Builder chains: *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~F2~ Save", kbF2, cmSave) + ...
TStatusDef& operator+(TStatusDef& d, TStatusItem& i);
TStatusDef& operator+(TStatusDef& d1, TStatusDef& d2);
TStatusItem& operator+(TStatusItem& i1, TStatusItem& i2);

// The bottom line. Each item is drawn as " text " (tildes hidden, the hot part highlighted), the
// items side by side from the left. An item whose command is disabled is greyed and neither its
// key nor a click does anything. Keys are seen before any other view (the program passes key
// events here first), so they work while a menu is closed, a window is focused or a dialog runs.
// Palette: as the menu views (1 normal, 2 disabled, 3 hot, 4 selected, 5 selected disabled,
// 6 selected hot).
class TStatusLine : public TView {
 public:
  // Takes ownership of the definitions.
  TStatusLine(const TRect& bounds, TStatusDef& aDefs);
  ~TStatusLine() override;

  void draw() override;
  void handleEvent(TEvent& event) override;
  const TPalette& getPalette() const override;
  // Picks the definition for the focused view's help context; redraws when it changed.
  void update();

  TStatusDef* defs;
  TStatusItem* items = nullptr;

 private:
  TStatusItem* itemAt(int x) const;
  void findItems();
  // Turns the event into the item's command, or clears it when the command is disabled.
  void choose(TEvent& event, const TStatusItem* item);
  // The help context the items were picked for; 0xFFFF until the first update().
  ushort helpCtx_ = 0xFFFF;
  TStatusItem* pressed_ = nullptr;
};
