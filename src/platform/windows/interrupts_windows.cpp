// The console control handler runs on a thread of its own, which the system
// starts in the process for each event, beside the main flow.

#include "platform/interrupts.h"

#include "platform/console.h"
#include "platform/windows/console_handle.h"
#include "platform/windows/wide_conversion.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

// Held around each whole line and meter draw, and by the handler until the
// process ends. One thread may take it again while it holds it.
struct Turn {
  CRITICAL_SECTION section;
  Turn() { InitializeCriticalSection(&section); }
};

CRITICAL_SECTION& turn() {
  static Turn made;
  return made.section;
}

// What the handler writes: on a console as UTF-16 text, erasing the meter
// first; to a file or pipe, the line's bytes with the C run-time's line
// ends.
std::wstring console_text;
std::string stream_text;

void write_prepared_text() {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  if (is_console(error)) {
    WriteConsoleW(error, console_text.data(), static_cast<DWORD>(console_text.size()), &written,
                  nullptr);
  } else if (error != INVALID_HANDLE_VALUE && error != nullptr) {
    WriteFile(error, stream_text.data(), static_cast<DWORD>(stream_text.size()), &written,
              nullptr);
  }
}

// A key press ends the prompt on the tool's own console, where a Ctrl+C or
// Ctrl+Break leaves the run's lines to be read; a closed window, a log-off
// or a shutdown leaves nothing to read them on.
BOOL WINAPI on_console_event(DWORD event) {
  EnterCriticalSection(&turn());
  write_prepared_text();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) wait_for_key_on_own_console();
  // Not ExitProcess: that would run the run-time's exit work while the main
  // thread may hold its locks. Every line is out already.
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

std::string with_crlf(std::string_view text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf.push_back('\r');
    crlf.push_back(c);
  }
  return crlf;
}

}  // namespace

void handle_interrupts() { SetConsoleCtrlHandler(on_console_event, TRUE); }

void prepare_interrupt_text(std::string_view erase, std::string_view line) {
  const std::string line_text = line.empty() ? std::string() : with_crlf(line) + "\r\n";
  std::wstring console = console_wide(erase) + console_wide(line_text);
  const ConsoleTurn held;
  console_text = std::move(console);
  stream_text = line_text;
}

ConsoleTurn::ConsoleTurn() { EnterCriticalSection(&turn()); }
ConsoleTurn::~ConsoleTurn() { LeaveCriticalSection(&turn()); }

}  // namespace platform
