/*
 * Builds a framed window around a report's text and puts it on the desktop.
 */
#include "reports/reportwindow.h"

#include "reports/reportviewer.h"
#include "tui/group.h"
#include "tui/scrollbar.h"

TReportWindow::TReportWindow(const TRect& bounds, std::string_view aTitle, const std::string& text)
    : TWindow(bounds, aTitle, wnNoNumber) {
  options |= ofTileable;
  // The bars are made before the viewer because its constructor takes both.
  TScrollBar* vertical = standardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* horizontal = standardScrollBar(sbHorizontal | sbHandleKeyboard);
  TRect interior = getExtent();
  // One cell off each side, so the viewer leaves the frame uncovered: 80 by 23 becomes 78 by 21.
  interior.grow(-1, -1);
  viewer_ = new TReportViewer(interior, horizontal, vertical, text);
  insert(viewer_);
}

void showReport(TGroup& desktop, std::string_view fileName, const std::string& text,
                std::string_view title) {
  std::string windowTitle(fileName);
  windowTitle += " - ";
  windowTitle += title;
  desktop.insert(new TReportWindow(desktop.getExtent(), windowTitle, text));
}
