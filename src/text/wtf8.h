#pragma once

// WTF-8: the narrow form of any sequence of UTF-16 units, paired or not.
// Windows names are UTF-16 that need not be well-formed: NTFS keeps a name
// with a lone surrogate, which no UTF-8 can spell. WTF-8 is UTF-8 wherever
// the units are well-formed, and writes a lone surrogate as the three bytes
// UTF-8 would give its code point, so every name the system lists has
// exactly one narrow form and comes back to the same units.

#include <string>
#include <string_view>

std::string wtf8_of_utf16(std::u16string_view units);

// False, leaving `units` alone, for bytes that are no WTF-8: a byte that
// opens or continues nothing, a sequence cut short, an overlong form, a
// value above U+10FFFF, and a surrogate pair written as two three-byte
// forms (WTF-8 writes a pair as the four bytes of its character).
bool utf16_of_wtf8(std::string_view bytes, std::u16string& units);
