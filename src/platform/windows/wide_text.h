#pragma once

// Text between a Windows code page and UTF-16, the form the system's wide
// services take.

#include <string>
#include <string_view>

namespace platform {

// `text` read in `code_page`; bytes that it has no character for become its
// replacement characters. Empty for empty text or when it cannot be read.
std::wstring wide_of(std::string_view text, unsigned code_page);

// The ANSI code page that the user's default locale reports, which the
// manifest does not change: 1252 on a Western system, 932 on a Japanese one;
// 0 where the locale reports none.
unsigned user_legacy_code_page();

// `wide` written in `code_page`; empty for empty text or when it cannot be
// written.
std::string narrow_of(std::wstring_view wide, unsigned code_page);

}  // namespace platform
