/*
 * Draws a control's caption and hands the focus on to that control. Clicks and the hot key go
 * through focusLink(), while focus broadcasts set light_, from which draw() picks its colour pair.
 */
#include "tui/label.h"

#include "tui/group.h"

namespace {
// Low byte: palette entry of the plain text and the fill; high byte: that of the hot letter.
constexpr ushort kLabelColors = 0x0907;
constexpr ushort kLabelLightColors = 0x0908;
}  // namespace

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), link_(link) {
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

void TLabel::draw() {
  const TAttrPair colors = getColor(light_ ? kLabelLightColors : kLabelColors);
  TDrawBuffer b;
  b.moveChar(0, ' ', static_cast<uchar>(colors), size.x);
  b.moveCStr(1, text_, colors);
  writeLine(0, 0, size.x, 1, b);
  if (size.y > 1) {
    TDrawBuffer blank;
    blank.moveChar(0, ' ', static_cast<uchar>(colors), size.x);
    writeLine(0, 1, size.x, size.y - 1, blank);
  }
}

void TLabel::focusLink(TEvent& event) {
  if (link_ != nullptr && (link_->options & ofSelectable) != 0 && !link_->getState(sfDisabled)) {
    link_->focus();
  }
  // The event is used up even when the link is null, disabled or not selectable.
  clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
  TStaticText::handleEvent(event);
  if (event.what == evMouseDown) {
    focusLink(event);
  } else if (event.what == evKeyDown) {
    const char hot = hotKey(text_);
    if (hot != 0 && event.keyDown.keyCode == getAltCode(hot)) focusLink(event);
  } else if (event.what == evBroadcast && (event.message.command == cmReceivedFocus ||
                                           event.message.command == cmReleasedFocus)) {
    // The link's own state is asked, not the message, so focus changes among other views leave
    // light_ alone and cause no redraw.
    const bool lit = link_ != nullptr && link_->getState(sfFocused);
    if (lit != light_) {
      light_ = lit;
      drawView();
    }
  }
}
