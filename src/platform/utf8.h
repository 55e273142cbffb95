#pragma once

#include <string_view>

// True when the bytes are well-formed UTF-8: shortest forms only, no
// surrogate halves, nothing above U+10FFFF. ASCII, and the empty string,
// are UTF-8.
bool is_valid_utf8(std::string_view bytes);
