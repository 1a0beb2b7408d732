#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tui/window.h"

class TReportViewer;

// Makes a window's report again from the league as it now is: fills `text` and returns true, or
// returns false when the report can no longer be made (the team of a Team Record is gone). The
// function and whatever it reaches must outlive the window's use of it (the application's league
// does).
using ReportSource = std::function<bool(std::string& text)>;

// A window showing one report: the standard frame, no number, tileable, a vertical and a
// horizontal scroll bar that answer the keyboard, and a TReportViewer filling the frame's inside.
// It keeps the window defaults (movable, resizable, closable, zoomable) and owns the viewer, which
// owns the lines, so closing the window releases them all. A window with a source shows a report
// of the league and follows it (remakeReports, closeReports); one without (the help) shows its
// text for good.
class TReportWindow : public TWindow {
 public:
  TReportWindow(const TRect& bounds, std::string_view aTitle, std::string text,
                ReportSource source = {});

  TReportViewer* viewer() const { return viewer_; }
  const ReportSource& source() const { return source_; }

  // Shows `text` in place of the report, keeping the window's place and size and, as far as the
  // new lines allow, the scroll position.
  void setText(std::string text);

 private:
  TReportViewer* viewer_;
  ReportSource source_;
};

// Opens a new report window titled fileName + " - " + title (e.g. "CITY - Standings") over the
// whole extent of `desktop` and inserts it in front of every other window, where it becomes the
// active one. Earlier report windows stay open. The window takes the text over.
void showReport(TGroup& desktop, std::string_view fileName, std::string text,
                std::string_view title, ReportSource source = {});

// Shows the text in a report window titled `title` over the whole desktop of the running program,
// modally, until Esc or the close icon ends it; then the window is gone. Nothing else can be done
// meanwhile, so it needs no source.
void viewReport(std::string_view title, std::string text);

// Every report window of `desktop` that has a source shows its report made again; a window whose
// report can no longer be made is closed. Windows without a source are left as they are.
void remakeReports(TGroup& desktop);
// Closes every report window of `desktop` that has a source (the league is gone).
void closeReports(TGroup& desktop);
