// Text on Windows: the tool's strings are UTF-8 (WTF-8 for names the system
// gave) on every version, whatever the process's ANSI code page.

#include "platform/platform.h"

#include "platform/utf8.h"
#include "platform/windows/system_path.h"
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
  if (is_valid_utf8(entry_name)) return entry_name;
  return narrow_of(wide_of(entry_name, legacy_ansi_code_page()), CP_UTF8);
}

std::string shown_text(std::string_view line) { return utf8_for_showing(line); }

// The console's own code page is left alone, as it outlives the run in the
// user's window. A line that is no WTF-8 shows its bytes' replacement
// characters.
bool write_console_line(std::string_view line) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (output == INVALID_HANDLE_VALUE || !GetConsoleMode(output, &mode)) return false;
  std::wstring text = wide_name(line);
  if (text.empty() && !line.empty()) text = wide_of(line, CP_UTF8);
  text += L"\r\n";
  DWORD written = 0;
  return WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
         FALSE;
}

}  // namespace platform
