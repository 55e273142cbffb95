#pragma once

// The boundary between the tool's narrow text and the system's UTF-16: names
// and paths, lossless in WTF-8 (text/wtf8.h); other text, in a code page.

#include <string>
#include <string_view>

namespace platform {

// The path as the system's wide calls take it: the UTF-16 of its
// extended-length form, so that it is taken literally and at any length.
// Empty for a path that is no WTF-8, which every call then refuses as it
// refuses a name it cannot hold.
std::wstring extended_wide_path(std::string_view path);

// A name, or a piece of one, in the system's UTF-16; empty for one that is
// no WTF-8.
std::wstring wide_name(std::string_view name);

// Text for a console: `text` as WTF-8, or, where it is none, its bytes as
// UTF-8 with replacement characters.
std::wstring console_wide(std::string_view text);

// A name or path that the system gave, in the tool's narrow form (WTF-8).
std::string narrow_name(std::wstring_view wide);

// `text` read in `code_page`; bytes that it has no character for become its
// replacement characters. Empty for empty text or when it cannot be read.
std::wstring wide_from_code_page(std::string_view text, unsigned code_page);

// The ANSI code page that the user's default locale reports, which the
// process's own code page does not change: 1252 on a Western system, 932 on
// a Japanese one; 0 where the locale reports none.
unsigned user_legacy_code_page();

}  // namespace platform
