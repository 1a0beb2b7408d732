#pragma once

#include <string_view>

#include "tui/statictext.h"

// The caption of a control. It shows its text from its second column on, with the ~hot~ letter
// highlighted, and is drawn highlighted while the linked control has the focus. A click on the
// label or Alt+its hot letter focuses the linked control. The link is not owned; it must live as
// long as the label (both normally belong to the same dialog). Colours: dialog palette entries 7
// (normal), 8 (link focused) and 9 (hot letter).
class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string_view text, TView* link);

  void draw() override;
  void handleEvent(TEvent& event) override;

  TView* link() const { return link_; }
  bool light() const { return light_; }

 private:
  void focusLink(TEvent& event);

  TView* link_;
  bool light_ = false;
};
