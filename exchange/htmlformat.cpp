/*
 * Streams rows of cells as HTML tables. begin() turns the layout's column names into indexes and
 * prepares the start of each cell; row() opens a new heading and table when a group text changes,
 * then writes one table row; end() closes what is open. Notes gather while a table is open and are
 * written once it closes. A column name that is not found becomes kNone, which is larger than any
 * row, so the checks against cells.size() treat it as an absent cell.
 */
#include "exchange/htmlformat.h"

#include <charconv>
#include <cmath>

#include "exchange/cellformats.h"
#include "terminal/codepage437.h"

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::size_t indexOf(std::span<const std::string_view> columns, std::string_view name) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == name) return i;
  }
  return kNone;
}

bool isNumber(const Cell& cell) {
  return cell.kind == Cell::Kind::integer || cell.kind == Cell::Kind::decimal;
}

}  // namespace

void appendHtmlText(std::string& out, std::string_view leagueBytes) {
  for (const char c : leagueBytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Code page 437 matches ASCII only from 0x20 to 0x7E; the other bytes show characters of their
    // own, control codes included. Byte 0x81, for example, is a u with two dots and becomes the
    // two bytes C3 BC.
    if (byte < 0x20 || byte >= 0x7F) {
      appendUtf8(out, cp437ToUnicode(byte));
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

std::string htmlText(std::string_view leagueBytes) {
  std::string out;
  appendHtmlText(out, leagueBytes);
  return out;
}

std::string decimalPlaces(float value) {
  if (!std::isfinite(value)) return "";
  char digits[64];
  // The largest float has 39 digits before the point, so with a sign, the point and three places
  // it takes 44 characters and the buffer cannot run out. to_chars ignores the locale, so the
  // point stays a point.
  const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::fixed, 3);
  return std::string(digits, result.ptr);
}

std::string teamPageName(std::int64_t number) { return "team-" + std::to_string(number) + ".html"; }

bool HtmlTableLayout::hasTeamPage(std::int64_t number) const {
  return teamPages != nullptr && number >= 0 &&
         static_cast<std::size_t>(number) < teamPages->size() &&
         (*teamPages)[static_cast<std::size_t>(number)];
}

// Can start another set of rows, but only after end(): open_ is reset here without writing closing
// tags, and notes_ is emptied only by closeTable().
void HtmlFormat::begin(std::span<const std::string_view> columns) {
  groupIndex_.clear();
  shownIndex_.clear();
  linkIndex_.clear();
  for (const std::string_view name : layout_.groupBy) groupIndex_.push_back(indexOf(columns, name));
  for (const HtmlTableLayout::Shown& shown : layout_.shown) {
    shownIndex_.push_back(indexOf(columns, shown.column));
    linkIndex_.push_back(shown.teamOf.empty() ? kNone : indexOf(columns, shown.teamOf));
  }
  notesIndex_ = layout_.notes.empty() ? kNone : indexOf(columns, layout_.notes);
  cellStart_.clear();
  numberCellStart_.clear();
  for (const HtmlTableLayout::Shown& shown : layout_.shown) {
    const std::string label = " data-label=\"" + htmlText(shown.heading) + "\">";
    cellStart_.push_back("<td" + label);
    numberCellStart_.push_back("<td class=\"n\"" + label);
  }
  group_.clear();
  open_ = false;
}

void HtmlFormat::appendCell(std::string& out, const Cell& cell) const {
  switch (cell.kind) {
    case Cell::Kind::text:
      appendHtmlText(out, cell.text);
      return;
    case Cell::Kind::integer:
      out += std::to_string(cell.integer);
      return;
    case Cell::Kind::decimal:
      out += decimalPlaces(cell.decimal);
      return;
    case Cell::Kind::boolean:
      out += cell.flag ? "yes" : "no";
      return;
    case Cell::Kind::empty:
      return;
  }
}

void HtmlFormat::openTable() {
  out_ << "<div class=\"scroll\"><table";
  if (!layout_.tableClass.empty()) out_ << " class=\"" << htmlText(layout_.tableClass) << '"';
  out_ << ">\n<thead><tr>";
  for (const HtmlTableLayout::Shown& shown : layout_.shown) {
    out_ << (shown.number ? "<th class=\"n\">" : "<th>") << htmlText(shown.heading) << "</th>";
  }
  out_ << "</tr></thead>\n<tbody>\n";
  open_ = true;
}

void HtmlFormat::closeTable() {
  // Lets row() call this before the first table and end() call it at any time.
  if (!open_) return;
  out_ << "</tbody>\n</table></div>\n";
  if (!notes_.empty()) {
    out_ << "<ul class=\"notes\">\n";
    for (const std::string& note : notes_) out_ << "<li>" << note << "</li>\n";
    out_ << "</ul>\n";
  }
  notes_.clear();
  open_ = false;
}

void HtmlFormat::row(std::span<const Cell> cells) {
  // Starting from open_ makes the first row begin a table, and keeps group_[g] from being read
  // before group_ has been filled. Without group columns the loop does not run and all rows share
  // one table.
  bool sameGroup = open_;
  for (std::size_t g = 0; g < groupIndex_.size() && sameGroup; ++g) {
    const std::size_t index = groupIndex_[g];
    sameGroup = index < cells.size() && cells[index].kind == Cell::Kind::text &&
                cells[index].text == group_[g];
  }
  if (!sameGroup) {
    // Must come before the new heading, since it also writes the notes of the group that ends
    // here.
    closeTable();
    group_.clear();
    std::string heading;
    for (const std::size_t index : groupIndex_) {
      // Kept as league bytes, not as HTML, because the next row's raw cell texts are compared with
      // them.
      group_.emplace_back(index < cells.size() ? cells[index].text : std::string_view());
      std::string part;
      if (index < cells.size()) appendCell(part, cells[index]);
      if (part.empty()) continue;
      if (!heading.empty()) heading += " - ";
      heading += part;
    }
    if (!groupIndex_.empty()) {
      out_ << "<h" << layout_.headingLevel << '>' << heading << "</h" << layout_.headingLevel
           << ">\n";
    }
    openTable();
  }
  line_.assign("<tr>");
  for (std::size_t i = 0; i < shownIndex_.size(); ++i) {
    static const Cell kEmpty;
    const std::size_t index = shownIndex_[i];
    const Cell& cell = index < cells.size() ? cells[index] : kEmpty;
    line_.append(layout_.shown[i].number || isNumber(cell) ? numberCellStart_[i] : cellStart_[i]);
    const std::size_t link = linkIndex_[i];
    // An absent link column, a cell that is no integer and a team without a page all leave the
    // cell as plain text.
    const bool linked = link < cells.size() && cells[link].kind == Cell::Kind::integer &&
                        layout_.hasTeamPage(cells[link].integer);
    if (linked) {
      // Must give the same name as teamPageName(), or the links miss their pages.
      line_.append("<a href=\"team-")
          .append(std::to_string(cells[link].integer))
          .append(".html\">");
    }
    Date date;
    if (layout_.shown[i].weekday && cell.kind == Cell::Kind::text &&
        readDateCell(cell.text, date)) {
      appendHtmlText(line_, dayText(date));
    } else {
      appendCell(line_, cell);
    }
    if (linked) line_.append("</a>");
    line_.append("</td>");
  }
  line_.append("</tr>\n");
  out_ << line_;
  if (notesIndex_ < cells.size() && cells[notesIndex_].kind == Cell::Kind::text &&
      !cells[notesIndex_].text.empty()) {
    // Escaped here, so closeTable() writes the notes as they are.
    notes_.push_back(htmlText(cells[notesIndex_].text));
  }
}

void HtmlFormat::end() {
  // Without rows, an ungrouped layout still gets a table with its heading; a grouped one gets
  // nothing.
  if (!open_ && groupIndex_.empty()) openTable();
  closeTable();
}
