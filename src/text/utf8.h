#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True when the bytes are well-formed UTF-8: shortest forms only, no
// surrogate halves, nothing above U+10FFFF. ASCII, and the empty string,
// are UTF-8.
bool is_valid_utf8(std::string_view bytes);

// The length of the well-formed UTF-8 sequence that starts at `at`, as
// is_valid_utf8 takes it; 0 where none does.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at);

// The bytes as UTF-8 to be shown: well-formed UTF-8 as it is; in place of
// a surrogate's three bytes, as WTF-8 writes a lone one in a Windows name,
// and of each other byte that is no part of well-formed UTF-8, U+FFFD, the
// replacement character.
std::string utf8_for_showing(std::string_view bytes);
