#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/rows.h"

// League bytes (code page 437) as HTML text in UTF-8: the characters they show, with &, <, >, "
// and ' written as character references.
void appendHtmlText(std::string& out, std::string_view leagueBytes);
std::string htmlText(std::string_view leagueBytes);

// What an HTML table shows of the rows it is given.
struct HtmlTableLayout {
  // Text columns whose values head a group: a new <h2> (the values joined by " - ", empty ones
  // left out) and a new table whenever one of them changes. They are not shown in the table.
  std::vector<std::string_view> groupBy;
  // The columns shown, in this order, each with its heading.
  struct Shown {
    std::string_view column;
    std::string_view heading;
    // The column holding the team number a text cell links to (a team page), or empty.
    std::string_view teamOf = {};
    // A column of numbers: its heading and cells right-aligned, as numbers are read.
    bool number = false;
    // A column of dates (readDateCell's texts), shown with their weekday: "Sat 4/11/26".
    bool weekday = false;
  };
  std::vector<Shown> shown;
  // Indexed by team number: whether the team has a page; teams without one are not linked.
  const std::vector<bool>* teamPages = nullptr;
  // A text column shown below each table rather than in it, one list item for each non-empty
  // value (the notes of its rows), or empty.
  std::string_view notes = {};
  // The level of the group headings: 2 for <h2>.
  int headingLevel = 2;
  // The class of the tables (for the stylesheet), or empty for none.
  std::string_view tableClass = {};
  bool hasTeamPage(std::int64_t number) const;
};

// A decimal with three places ("0.667"); empty for a value that is no number.
std::string decimalPlaces(float value);

// The name of a team's page: "team-7.html".
std::string teamPageName(std::int64_t number);

// The rows as HTML tables (within a page that the caller writes): texts escaped, the cells and
// headings of number columns of class "n" (right-aligned by the stylesheet), decimals with three
// places. Each cell carries its column's heading (data-label), which a narrow screen shows
// beside the value when the table becomes stacked rows. A table without rows is written with its
// heading only.
class HtmlFormat : public RowSink {
 public:
  HtmlFormat(std::ostream& out, HtmlTableLayout layout) : out_(out), layout_(std::move(layout)) {}
  void begin(std::span<const std::string_view> columns) override;
  void row(std::span<const Cell> cells) override;
  void end() override;

 private:
  void openTable();
  void closeTable();
  void appendCell(std::string& out, const Cell& cell) const;

  std::ostream& out_;
  HtmlTableLayout layout_;
  std::vector<std::size_t> groupIndex_;
  std::vector<std::size_t> shownIndex_;
  std::vector<std::size_t> linkIndex_;  // per shown column; npos for none
  std::size_t notesIndex_ = 0;          // npos for none
  // Per shown column: the start of its cells, for a text and for a number.
  std::vector<std::string> cellStart_;
  std::vector<std::string> numberCellStart_;
  std::vector<std::string> group_;  // the group's texts (league bytes)
  std::vector<std::string> notes_;  // the notes of the open table (HTML)
  std::string line_;                // the table row being written
  bool open_ = false;
};
