#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One character as UTF-8 spells it: its code point and the bytes it took.
// A length of 0 where the bytes at that place spell none.
struct Utf8Character {
  char32_t value = 0;
  std::size_t length = 0;

  // U+D800 to U+DFFF: no character of its own, but the three bytes in which
  // WTF-8 writes a lone surrogate of a Windows name.
  bool is_surrogate() const { return value >= 0xD800 && value <= 0xDFFF; }
};

// The character that starts at `at`, in its shortest form and no higher
// than U+10FFFF. A surrogate's three bytes decode, marked as one; a byte
// that opens or continues nothing, a sequence cut short, an overlong form
// and a value above U+10FFFF decode to a length of 0.
Utf8Character decode_at(std::string_view bytes, std::size_t at);

// True when the bytes are well-formed UTF-8: shortest forms only, no
// surrogate halves, nothing above U+10FFFF. ASCII, and the empty string,
// are UTF-8.
bool is_valid_utf8(std::string_view bytes);

// The bytes as UTF-8 to be shown: well-formed UTF-8 as it is; in place of
// a surrogate's three bytes, as WTF-8 writes a lone one in a Windows name,
// and of each other byte that is no part of well-formed UTF-8, U+FFFD, the
// replacement character.
std::string utf8_for_showing(std::string_view bytes);

// The bytes as they may be shown on a terminal, every character that could
// steer it or change what it shows written out visibly instead, as
// "<U+001B>": the C0 controls, DEL, the C1 controls (U+0080 to U+009F), the
// characters that show as nothing (the soft hyphen U+00AD, the zero-width
// U+200B to U+200D, U+2060 to U+2064 and U+FEFF, the tags U+E0000 to
// U+E007F), those that break a line (U+2028, U+2029) or annotate
// (U+FFF9 to U+FFFB), and every bidirectional control and mark (U+061C,
// U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069, U+206A to U+206F).
// Each byte that is no part of well-formed UTF-8 (a lone 0x9B is a control
// on terminals that read bytes) shows as "<0x9B>". A '<' that begins what
// reads as either form ("<U+1B>", "<0x9b>") is itself written out, as
// "<U+003C>", so that no name can pass for another: no name on Windows holds
// '<', but one on Linux may.
std::string escaped_for_terminal(std::string_view bytes);
// The same, appended to `shown`: a caller that escapes a line for every file
// keeps one string's room for it.
void append_escaped_for_terminal(std::string_view bytes, std::string& shown);
