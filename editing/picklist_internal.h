#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/orderedlist.h"
#include "terminal/types.h"

// How a pick list ended: cmOK with the 0-based position of the chosen line (-1 when the list had
// no line), cmYes or cmNo (its other buttons, when it has them) with no line, or cmCancel
// (Cancel, Esc or the close icon) with no line.
struct PickChoice {
  ushort command;
  int line;
};

// Runs a TPickListDialog of the given width over the lines (each ended by a new-line) on the
// desktop and destroys it.
PickChoice runPickList(short width, std::string_view title, std::string_view heading,
                       std::string_view action, const std::string& lines,
                       std::initializer_list<std::string_view> others = {});

// The element of a pick list's line: the one at that 0-based position among the elements of the
// list that `listed` accepts, in list order. 0 and `element` filled with a copy of it, or 1 when
// there is none there (and `element` is as it was).
template <typename T, typename Listed>
std::int16_t elementAtLine(const OrderedList<T>& list, int line, T& element, Listed listed) {
  if (line < 0) {
    return 1;
  }
  int position = 0;
  for (const T& candidate : list) {
    if (!listed(candidate)) {
      continue;
    }
    if (position == line) {
      element = candidate;
      return 0;
    }
    ++position;
  }
  return 1;
}
