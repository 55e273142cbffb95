// The console: lines written as UTF-16 text, whatever the console's code
// page, and the wait at the end of a run in a console window of the tool's
// own. The window that Windows opens for a double-click closes when the
// process ends, taking the run's lines with it.

#include "platform/console.h"

#include "common/messages.h"
#include "platform/windows/console_handle.h"
#include "platform/windows/wide_conversion.h"
#include "text/utf8.h"

#include <fmt/format.h>

#include <algorithm>

#include <windows.h>

namespace platform {

std::string_view shown_text(std::string_view line, std::string& room) {
  if (is_valid_utf8(line)) return line;
  room = utf8_for_showing(line);
  return room;
}

namespace {

HANDLE handle_of(StandardStream stream) {
  return GetStdHandle(stream == StandardStream::error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

// The console's own code page is left alone, as it outlives the run in the
// user's window. Text that is no WTF-8 shows its bytes' replacement
// characters.
bool write_console(HANDLE console, std::string_view text, const wchar_t* line_end) {
  if (!is_console(console)) return false;
  std::wstring wide = console_wide(text) + line_end;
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

namespace {

WORD foreground_of(Colour colour) {
  switch (colour) {
    case Colour::green:
      return FOREGROUND_GREEN | FOREGROUND_INTENSITY;
    case Colour::yellow:
      return FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY;
    case Colour::red:
      return FOREGROUND_RED | FOREGROUND_INTENSITY;
    case Colour::none:
      break;
  }
  return FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
}

}  // namespace

// The attributes work on every console from Windows 7 on, and the
// background the user chose stays.
bool write_coloured_error_rows(const std::vector<std::string>& rows, std::size_t coloured,
                               Colour colour) {
  const HANDLE console = handle_of(StandardStream::error);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!is_console(console) || !GetConsoleScreenBufferInfo(console, &info)) return false;
  const std::string text = fmt::format(FMT_STRING("{}"), fmt::join(rows, "\r\n"));
  coloured = std::min(coloured, text.size());
  const WORD found = info.wAttributes;
  SetConsoleTextAttribute(console, static_cast<WORD>((found & ~0x0F) | foreground_of(colour)));
  const bool head = write_console(console, std::string_view(text).substr(0, coloured), L"");
  SetConsoleTextAttribute(console, found);
  return head && write_console(console, std::string_view(text).substr(coloured), L"\r\n");
}

bool person_watches() {
  const HANDLE output = handle_of(StandardStream::output);
  const bool output_is_pipe =
      output != INVALID_HANDLE_VALUE && output != nullptr && GetFileType(output) == FILE_TYPE_PIPE;
  return is_console(handle_of(StandardStream::error)) && !output_is_pipe;
}

std::size_t standard_error_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(handle_of(StandardStream::error), &info)) return 0;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  return columns > 0 ? static_cast<std::size_t>(columns) : 0;
}

// A console reflows its buffer's lines, which are as wide as the buffer
// (dwSize), not its visible window. The cursor of one that has reflowed the
// line stands where the line's end went, some rows down.
bool erase_reflowed_line(std::size_t drawn) {
  const HANDLE console = handle_of(StandardStream::error);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(console, &info) || info.dwSize.X <= 0) return false;
  const auto columns = static_cast<std::size_t>(info.dwSize.X);
  if (drawn <= columns || drawn % columns == 0) return false;
  const std::size_t rows_above = drawn / columns;
  const COORD cursor = info.dwCursorPosition;
  if (static_cast<std::size_t>(cursor.X) != drawn % columns ||
      static_cast<std::size_t>(cursor.Y) < rows_above) {
    return false;
  }
  const COORD start{0, static_cast<SHORT>(cursor.Y - rows_above)};
  DWORD filled = 0;
  FillConsoleOutputCharacterW(console, L' ', static_cast<DWORD>(columns * (rows_above + 1)), start,
                              &filled);
  return SetConsoleCursorPosition(console, start) != FALSE;
}

namespace {

// The console is the process's own when no other process is attached to it,
// and standard input and output both are that console.
bool console_is_own(HANDLE input, HANDLE output) {
  DWORD processes[2] = {};
  if (GetConsoleProcessList(processes, 2) != 1) return false;
  DWORD mode = 0;
  return GetConsoleMode(input, &mode) && GetConsoleMode(output, &mode);
}

// The window closed, Ctrl+C or Ctrl+Break: the run is over already.
BOOL WINAPI end_at_once(DWORD) { ExitProcess(0); }

// A key that goes down, other than one that only modifies the next.
bool is_key_press(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return false;
  switch (record.Event.KeyEvent.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return false;
    default:
      return true;
  }
}

}  // namespace

void wait_for_key_on_own_console() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!console_is_own(input, output)) return;
  SetConsoleCtrlHandler(end_at_once, TRUE);
  write_console_line("");
  write_console_line(message::kPressAnyKey);
  // Keys pressed during the run do not close the window before it is read.
  FlushConsoleInputBuffer(input);
  INPUT_RECORD record{};
  DWORD read = 0;
  while (ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
    if (is_key_press(record)) return;
  }
}

}  // namespace platform
