#include "exchange/htmlformat.h"

#include <charconv>
#include <cmath>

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

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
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
  return out;
}

std::string decimalPlaces(float value) {
  if (!std::isfinite(value)) return "";
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::fixed, 3);
  return std::string(digits, result.ptr);
}

std::string teamPageName(std::int64_t number) { return "team-" + std::to_string(number) + ".html"; }

void HtmlFormat::begin(std::span<const std::string_view> columns) {
  groupIndex_.clear();
  shownIndex_.clear();
  linkIndex_.clear();
  for (const std::string_view name : layout_.groupBy) groupIndex_.push_back(indexOf(columns, name));
  for (const HtmlTableLayout::Shown& shown : layout_.shown) {
    shownIndex_.push_back(indexOf(columns, shown.column));
    linkIndex_.push_back(shown.teamOf.empty() ? kNone : indexOf(columns, shown.teamOf));
  }
  group_.clear();
  open_ = false;
}

std::string HtmlFormat::cellText(const Cell& cell) const {
  switch (cell.kind) {
    case Cell::Kind::text:
      return escapeHtml(cp437ToUtf8(cell.text));
    case Cell::Kind::integer:
      return std::to_string(cell.integer);
    case Cell::Kind::decimal:
      return decimalPlaces(cell.decimal);
    case Cell::Kind::boolean:
      return cell.flag ? "yes" : "no";
    case Cell::Kind::empty:
      break;
  }
  return "";
}

void HtmlFormat::openTable() {
  out_ << "<div class=\"scroll\"><table>\n<thead><tr>";
  for (const HtmlTableLayout::Shown& shown : layout_.shown) {
    out_ << "<th>" << escapeHtml(shown.heading) << "</th>";
  }
  out_ << "</tr></thead>\n<tbody>\n";
  open_ = true;
}

void HtmlFormat::closeTable() {
  if (open_) out_ << "</tbody>\n</table></div>\n";
  open_ = false;
}

void HtmlFormat::row(std::span<const Cell> cells) {
  std::vector<std::string> group;
  for (const std::size_t index : groupIndex_) {
    group.push_back(index < cells.size() ? cellText(cells[index]) : "");
  }
  if (!open_ || group != group_) {
    closeTable();
    if (!groupIndex_.empty()) {
      std::string heading;
      for (const std::string& part : group) {
        if (part.empty()) continue;
        if (!heading.empty()) heading += " - ";
        heading += part;
      }
      out_ << "<h2>" << heading << "</h2>\n";
    }
    group_ = std::move(group);
    openTable();
  }
  out_ << "<tr>";
  for (std::size_t i = 0; i < shownIndex_.size(); ++i) {
    const std::size_t index = shownIndex_[i];
    static const Cell kEmpty;
    const Cell& cell = index < cells.size() ? cells[index] : kEmpty;
    out_ << (isNumber(cell) ? "<td class=\"n\">" : "<td>");
    const std::size_t link = linkIndex_[i];
    const bool linked = link < cells.size() && cells[link].kind == Cell::Kind::integer &&
                        layout_.hasTeamPage && layout_.hasTeamPage(cells[link].integer);
    if (linked) out_ << "<a href=\"" << teamPageName(cells[link].integer) << "\">";
    out_ << cellText(cell);
    if (linked) out_ << "</a>";
    out_ << "</td>";
  }
  out_ << "</tr>\n";
}

void HtmlFormat::end() {
  if (!open_ && groupIndex_.empty()) openTable();
  closeTable();
}
