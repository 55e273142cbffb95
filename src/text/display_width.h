#pragma once

#include <cstddef>
#include <string_view>

// The columns a UTF-8 text takes on a terminal or console: one for each code
// point, two for an East Asian wide or fullwidth one (CJK, kana, Hangul,
// fullwidth forms, most emoji), none for a combining mark or a zero-width
// character. A byte that is no part of well-formed UTF-8 takes one column,
// as the U+FFFD shown in its place does.
std::size_t display_width(std::string_view text);

// The length in bytes of the character that starts at `at`: its code point
// and the zero-width ones after it, which show in its column. Never 0 for
// `at` inside `text`.
std::size_t character_length(std::string_view text, std::size_t at);
