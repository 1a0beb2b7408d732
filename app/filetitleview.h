#pragma once

#include <string>
#include <string_view>

#include "tui/view.h"

// The name of the open league file at the right end of the menu-bar line, drawn in the normal
// colour of that line. It takes no input and cannot be selected.
class TFileTitleView : public TView {
 public:
  static constexpr std::size_t kMaxText = 15;

  explicit TFileTitleView(const TRect& bounds);

  // Shows the text, cut to kMaxText characters.
  void setText(std::string_view text);
  const std::string& text() const { return titleText_; }

  void draw() override;

 private:
  std::string titleText_;
};
