// Text between code pages on Windows. The manifest makes UTF-8 the
// process's ANSI code page where the system allows it (Windows 10 1903 and
// later); GetACP() says whether it did.

#include "platform/platform.h"

#include "platform/utf8.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace platform {

namespace {

// The user's legacy code page. A locale without one (a Unicode-only locale)
// gets 1252, which still gives every byte a character of its own, so that
// distinct names stay distinct.
UINT legacy_ansi_code_page() {
  const unsigned code_page = user_legacy_code_page();
  return code_page != CP_ACP && code_page != CP_UTF8 ? code_page : 1252;
}

}  // namespace

// Bytes the legacy code page has no character for become its replacement
// characters; the caller checks the converted name, which is what the
// system will open.
std::string system_name_of(const std::string& entry_name) {
  if (GetACP() != CP_UTF8 || is_valid_utf8(entry_name)) return entry_name;
  return narrow_of(wide_of(entry_name, legacy_ansi_code_page()), CP_UTF8);
}

std::string as_utf8(const std::string& narrow) {
  if (GetACP() == CP_UTF8) return narrow;
  return narrow_of(wide_of(narrow, CP_ACP), CP_UTF8);
}

// The lines are in the process's ANSI code page: UTF-8 under the manifest,
// the legacy one where the system ignores it. The console's own code page
// is left alone, as it outlives the run in the user's window.
bool write_console_line(std::string_view line) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (output == INVALID_HANDLE_VALUE || !GetConsoleMode(output, &mode)) return false;
  const std::wstring text = wide_of(line, CP_ACP) + L"\r\n";
  DWORD written = 0;
  return WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
         FALSE;
}

}  // namespace platform
