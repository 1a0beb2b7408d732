/*
 * Keeps the text, cursor and selection of an input field in step. Every edit goes through the
 * selection first: insert(), backspace() and erase() remove it when there is one, and otherwise
 * work at the cursor. Editing does not scroll, so scrollToCursor() has to be called before
 * firstShown() is used for drawing.
 */
#include "tui/lineeditor.h"

#include <algorithm>

LineEditor::LineEditor(int maxLength) : maxLength_(std::max(maxLength, 0)) {}

void LineEditor::setText(std::string_view text) {
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  text_.assign(text.substr(0, static_cast<std::size_t>(maxLength_)));
  first_ = 0;
  selectAll();
}

void LineEditor::selectAll() {
  selStart_ = 0;
  selEnd_ = static_cast<int>(text_.size());
  cursor_ = selEnd_;
}

bool LineEditor::insert(unsigned char byte) {
  if (byte < 0x20 || refused_.find(static_cast<char>(byte)) != std::string::npos) return false;
  // A selection makes room for the byte, so a full text still accepts one that replaces it: "abc"
  // selected with maximum 3 becomes "z".
  if (!hasSelection() && static_cast<int>(text_.size()) >= maxLength_) return false;
  deleteSelection();
  text_.insert(static_cast<std::size_t>(cursor_), 1, static_cast<char>(byte));
  ++cursor_;
  return true;
}

void LineEditor::left() {
  dropSelection();
  if (cursor_ > 0) --cursor_;
}

void LineEditor::right() {
  dropSelection();
  if (cursor_ < static_cast<int>(text_.size())) ++cursor_;
}

void LineEditor::home() {
  dropSelection();
  cursor_ = 0;
}

void LineEditor::end() {
  dropSelection();
  cursor_ = static_cast<int>(text_.size());
}

void LineEditor::backspace() {
  if (hasSelection()) {
    deleteSelection();
  } else if (cursor_ > 0) {
    --cursor_;
    text_.erase(static_cast<std::size_t>(cursor_), 1);
  }
}

void LineEditor::erase() {
  if (hasSelection()) {
    deleteSelection();
  } else if (cursor_ < static_cast<int>(text_.size())) {
    text_.erase(static_cast<std::size_t>(cursor_), 1);
  }
}

void LineEditor::deleteSelection() {
  if (!hasSelection()) return;
  text_.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
  // Must come before dropSelection(), which sets selStart_ to 0.
  cursor_ = selStart_;
  dropSelection();
}

void LineEditor::scrollToCursor(int columns) {
  columns = std::max(columns, 1);
  if (cursor_ < first_) first_ = cursor_;
  if (cursor_ >= first_ + columns) first_ = cursor_ - columns + 1;
  // Leaves one column after the text for a cursor at its end: 10 bytes in 4 columns give at most
  // 7, showing bytes 7 to 9 and the cursor. It also scrolls back when the text has become shorter.
  first_ = std::clamp(first_, 0, std::max(0, static_cast<int>(text_.size()) - columns + 1));
  first_ = std::min(first_, cursor_);
}
