#pragma once

#include <string>
#include <string_view>

#include "tui/window.h"

class TReportViewer;

// A window showing one report: the standard frame, no number, tileable, a vertical and a
// horizontal scroll bar that answer the keyboard, and a TReportViewer filling the frame's inside.
// It keeps the window defaults (movable, resizable, closable, zoomable) and owns the viewer, which
// owns the lines, so closing the window releases them all.
class TReportWindow : public TWindow {
 public:
  TReportWindow(const TRect& bounds, std::string_view aTitle, const std::string& text);

  TReportViewer* viewer() const { return viewer_; }

 private:
  TReportViewer* viewer_;
};

// Opens a new report window titled fileName + " - " + title (e.g. "CITY - Standings") over the
// whole extent of `desktop` and inserts it in front of every other window, where it becomes the
// active one. Earlier report windows stay open. The window holds its own copy of the text's lines.
void showReport(TGroup& desktop, std::string_view fileName, const std::string& text,
                std::string_view title);
