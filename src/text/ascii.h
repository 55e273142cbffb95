#pragma once

#include <string>
#include <string_view>

// Case-insensitive comparisons that fold only the ASCII letters, whatever the
// locale or code page: bytes 0x80-0xFF compare as they are.
bool ascii_equal_nocase(std::string_view a, std::string_view b);

bool ascii_ends_with_nocase(std::string_view text, std::string_view suffix);
// The text with its ASCII letters in lower case, as the two above compare it.
std::string ascii_folded(std::string_view text);
