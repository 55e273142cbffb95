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

// The bytes as they may be shown on a terminal, every character that could
// steer it or change what it shows written out visibly instead: the C0
// controls, DEL, the C1 controls (U+0080 to U+009F) and the bidirectional
// controls (U+202A to U+202E, U+2066 to U+2069) as "<U+001B>", and each
// byte that is no part of well-formed UTF-8 (a lone 0x9B is a control on
// terminals that read bytes) as "<0x9B>". No name on Windows holds '<' or
// '>', so neither form reads as a piece of a path there.
std::string escaped_for_terminal(std::string_view bytes);
