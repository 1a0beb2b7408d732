#include "reportviews/reportwindow.h"

#include <utility>
#include <vector>

#include "reportviews/reportviewer.h"
#include "terminal/keys.h"
#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/group.h"
#include "tui/program.h"
#include "tui/scrollbar.h"

TReportWindow::TReportWindow(const TRect& bounds, std::string_view aTitle, std::string text,
                             ReportSource source)
    : TWindow(bounds, aTitle, wnNoNumber), source_(std::move(source)) {
  options |= ofTileable;
  TScrollBar* vertical = standardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* horizontal = standardScrollBar(sbHorizontal | sbHandleKeyboard);
  TRect interior = getExtent();
  interior.grow(-1, -1);
  viewer_ = new TReportViewer(interior, horizontal, vertical, std::move(text));
  insert(viewer_);
}

void TReportWindow::setText(std::string text) {
  // The viewer's lines and limits are made once, so a new viewer takes the old one's place.
  // Building it resets the shared bars, which the old viewer follows: its offset is read first.
  TReportViewer* old = viewer_;
  const TPoint delta = old->delta;
  viewer_ = new TReportViewer(old->getBounds(), old->hScrollBar, old->vScrollBar, std::move(text));
  destroy(old);
  insert(viewer_);
  viewer_->scrollTo(delta.x, delta.y);
}

void showReport(TGroup& desktop, std::string_view fileName, std::string text,
                std::string_view title, ReportSource source) {
  std::string windowTitle(fileName);
  windowTitle += " - ";
  windowTitle += title;
  desktop.insert(
      new TReportWindow(desktop.getExtent(), windowTitle, std::move(text), std::move(source)));
}

namespace {

// A report window run modally: Esc ends it as the close icon does.
class TModalReportWindow : public TReportWindow {
 public:
  using TReportWindow::TReportWindow;

  void handleEvent(TEvent& event) override {
    TReportWindow::handleEvent(event);
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc && (state & sfModal)) {
      clearEvent(event);
      endModal(cmCancel);
    }
  }
};

}  // namespace

void viewReport(std::string_view title, std::string text) {
  TModalReportWindow window(TProgram::deskTop->getExtent(), title, std::move(text));
  TProgram::deskTop->execView(&window);
}

namespace {

// The desktop's report windows that show a report of the league.
std::vector<TReportWindow*> leagueReports(TGroup& desktop) {
  std::vector<TReportWindow*> windows;
  for (TView* view : desktop.subviews()) {
    auto* window = dynamic_cast<TReportWindow*>(view);
    if (window != nullptr && window->source()) windows.push_back(window);
  }
  return windows;
}

}  // namespace

void remakeReports(TGroup& desktop) {
  for (TReportWindow* window : leagueReports(desktop)) {
    std::string text;
    if (window->source()(text)) {
      window->setText(std::move(text));
    } else {
      desktop.destroy(window);
    }
  }
}

void closeReports(TGroup& desktop) {
  for (TReportWindow* window : leagueReports(desktop)) desktop.destroy(window);
}
