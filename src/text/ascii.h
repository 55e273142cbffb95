#pragma once

#include <string_view>

// Case-insensitive comparisons that fold only the ASCII letters, whatever the
// locale or code page: bytes 0x80-0xFF compare as they are.
int ascii_compare_nocase(std::string_view a, std::string_view b);

inline bool ascii_equal_nocase(std::string_view a, std::string_view b) {
  return ascii_compare_nocase(a, b) == 0;
}

bool ascii_ends_with_nocase(std::string_view text, std::string_view suffix);
