// The wait at the end of a run in a console window of the tool's own. The
// window that Windows opens for a double-click closes when the process ends,
// taking the run's lines with it.

#include "platform/platform.h"

#include "common/messages.h"

#include <windows.h>

namespace platform {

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
BOOL WINAPI end_at_once(DWORD) {
  ExitProcess(0);
}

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
