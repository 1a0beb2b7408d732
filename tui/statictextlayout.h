#pragma once

#include <string>
#include <string_view>
#include <vector>

// The byte that, at the start of a line of a static or message text, centres that line.
inline constexpr char kCentreMark = '\x03';

// Lays out a static text in rows of at most `width` columns, the way TStaticText shows it and
// messageBox sizes itself: the text is split at new-lines (a new-line that ends the text adds no
// empty row); a line longer than the width is wrapped after the last blank that fits (the blanks
// at the break are dropped), or cut hard when it has no such blank; a line led by kCentreMark is
// centred (each of its rows) and the mark itself is not shown. Each returned row holds its leading
// blanks, never trailing ones beyond what the text holds, and is at most `width` bytes long. A
// width below 1 gives no rows.
std::vector<std::string> layoutStaticText(std::string_view text, int width);

// Width of the widest row the text needs when nothing is wrapped (centre marks not counted).
int staticTextNaturalWidth(std::string_view text);
