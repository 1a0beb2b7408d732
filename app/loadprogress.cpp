/*
 * Shows how far a long load has come and lets Esc end it. Calls of advance() before the delay is
 * over only look at the clock; the first one after it builds the dialog. From then on a call
 * redraws the text from boxText() and empties the event queue, and the destructor takes the dialog
 * down.
 */
#include "app/loadprogress.h"

#include <algorithm>
#include <utility>

#include "terminal/codepage437.h"
#include "terminal/keys.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/program.h"
#include "tui/statictext.h"

namespace {

// The box is 40 by 9, so the text view inside is 36 by 5: room for the 35 characters of bar and
// percentage, and for five lines.
constexpr int kBoxWidth = LoadProgressBox::kBarWidth + 10;
constexpr int kBoxHeight = 9;

// A static text whose text can be replaced.
class TProgressText : public TStaticText {
 public:
  using TStaticText::TStaticText;
  void setText(std::string text) {
    text_ = std::move(text);
    drawView();
  }
};

}  // namespace

// start_ calls the member now_, which is declared before it; the parameter has been moved from by
// then.
LoadProgressBox::LoadProgressBox(std::string name, std::function<Clock::time_point()> now)
    : name_(std::move(name)), now_(std::move(now)), start_(now_()) {}

LoadProgressBox::~LoadProgressBox() {
  if (box_ == nullptr) return;
  TProgram::deskTop->destroy(box_);
  TProgram::application->updateScreen();
}

std::string LoadProgressBox::boxText(const std::string& name, std::uint64_t done,
                                     std::uint64_t total) {
  const std::uint64_t shown = total == 0 ? 0 : std::min(done, total);
  const int filled = total == 0 ? 0 : static_cast<int>(shown * kBarWidth / total);
  const int percent = total == 0 ? 0 : static_cast<int>(shown * 100 / total);
  std::string text = "\x03Reading '" + utf8ToCp437(name) + "' ...\n\n\x03";
  text.append(static_cast<std::size_t>(filled), '\xdb');
  text.append(static_cast<std::size_t>(kBarWidth - filled), '\xb0');
  const std::string number = std::to_string(percent);
  // Padding to four places keeps the length of the line fixed, so the centred bar does not shift.
  // The literal is split because \x03E would be read as one escape.
  text += std::string(4 - number.size(), ' ') + number + "%\n\n\x03" + "Esc Cancels";
  return text;
}

LoadStep LoadProgressBox::advance(std::uint64_t done, std::uint64_t total) {
  TProgram* program = TProgram::application;
  if (program == nullptr || TProgram::deskTop == nullptr) return LoadStep::goOn;
  if (box_ == nullptr) {
    // Returns before polling, so keys typed during a short load stay queued.
    if (now_() - start_ < kShowAfter) return LoadStep::goOn;
    box_ = new TDialog(TRect(0, 0, kBoxWidth, kBoxHeight), "Loading");
    box_->options |= ofCentered;
    text_ = new TProgressText(TRect(2, 2, kBoxWidth - 2, kBoxHeight - 2), "");
    box_->insert(text_);
    TProgram::deskTop->insert(box_);
  }
  static_cast<TProgressText*>(text_)->setText(boxText(name_, done, total));
  program->invalidate();
  program->updateScreen();
  LoadStep step = LoadStep::goOn;
  TEvent event;
  while (program->pollEvent(event)) {
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) step = LoadStep::cancelled;
  }
  return step;
}
