// Text on Windows: the tool's strings are UTF-8 (WTF-8 for names the system
// gave) on every version, whatever the process's ANSI code page.

#include "platform/platform.h"

#include "text/utf8.h"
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

namespace {

HANDLE handle_of(StandardStream stream) {
  return GetStdHandle(stream == StandardStream::error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// The console's own code page is left alone, as it outlives the run in the
// user's window. Text that is no WTF-8 shows its bytes' replacement
// characters.
bool write_console(HANDLE console, std::string_view text, const wchar_t* line_end) {
  if (!is_console(console)) return false;
  std::wstring wide = wide_name(text);
  if (wide.empty() && !text.empty()) wide = wide_of(text, CP_UTF8);
  wide += line_end;
  DWORD written = 0;
  return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
         FALSE;
}

}  // namespace

bool write_console_line(std::string_view line, StandardStream stream) {
  return write_console(handle_of(stream), line, L"\r\n");
}

bool write_console_text(std::string_view text) {
  return write_console(handle_of(StandardStream::error), text, L"");
}

bool person_watches() {
  const HANDLE output = handle_of(StandardStream::output);
  const bool output_is_pipe = output != INVALID_HANDLE_VALUE && output != nullptr &&
                              GetFileType(output) == FILE_TYPE_PIPE;
  return is_console(handle_of(StandardStream::error)) && !output_is_pipe;
}

}  // namespace platform
