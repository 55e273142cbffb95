#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Continuation lines of wrapped prose start with this, so that a reader sees
// where one message ends and the next begins.
inline constexpr std::string_view kContinuationIndent = "  ";

// One line of prose (UTF-8, control characters already escaped) as the lines
// that show it in `width` columns (display_width): broken at blanks, every
// line after the first starting with kContinuationIndent. A word wider than
// a line, such as a path, breaks after its separators ('/' and '\'), and
// where a part between them is still too wide, between two characters. The
// blanks at a break are dropped; all others stay as they are. A text that
// fits, or a width of 0 (unknown) or too narrow for the indent and one
// column, gives the text itself as the one line.
std::vector<std::string> wrap_words(std::string_view text, std::size_t width);
