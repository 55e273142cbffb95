// The console control handler runs on a thread of its own, which the system
// starts in the process for each event, beside the main flow.

#include "platform/interrupts.h"

#include "platform/console.h"
#include "platform/windows/console_handle.h"
#include "platform/windows/wide_conversion.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace platform {

namespace {

// Held around each whole line and meter draw, and from the handler's line
// on until the process ends. One thread may take it again while it holds it.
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
// ends. Never destroyed, so that an event that comes while the program's
// statics are torn down after main still finds them.
struct PreparedText {
  std::wstring console;
  std::string stream;
};
PreparedText* const prepared = new PreparedText;

// Takes the turn and keeps it: the thread ends with the turn held, so that
// no line of the main flow follows the handler's.
DWORD WINAPI write_prepared_text(void*) {
  EnterCriticalSection(&turn());
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  if (is_console(error)) {
    WriteConsoleW(error, prepared->console.data(), static_cast<DWORD>(prepared->console.size()),
                  &written, nullptr);
  } else if (error != INVALID_HANDLE_VALUE && error != nullptr) {
    WriteFile(error, prepared->stream.data(), static_cast<DWORD>(prepared->stream.size()), &written,
              nullptr);
  }
  return 0;
}

// How long the handler waits for its line. A pipe that nobody reads takes
// no write, and the main flow may hold the turn in a write to it: the line
// is then given up, and the run ends without it.
constexpr DWORD kLineWaitMilliseconds = 1000;

bool wrote_prepared_text() {
  const HANDLE writer = CreateThread(nullptr, 0, write_prepared_text, nullptr, 0, nullptr);
  if (writer == nullptr) return false;
  const bool written = WaitForSingleObject(writer, kLineWaitMilliseconds) == WAIT_OBJECT_0;
  CloseHandle(writer);
  return written;
}

// A key press ends the prompt on the tool's own console, where a Ctrl+C or
// Ctrl+Break leaves the run's lines to be read; a closed window, a log-off
// or a shutdown leaves nothing to read them on.
BOOL WINAPI on_console_event(DWORD event) {
  const bool written = wrote_prepared_text();
  if (written && (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)) {
    wait_for_key_on_own_console();
  }
  // Not ExitProcess: that would run the run-time's exit work while the main
  // thread may hold its locks. Every line is out already, or given up.
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

// The line's rows go over whole, each line feed after a carriage return.
void append_with_crlf(std::string_view text, std::string& crlf) {
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    crlf.append(text.substr(at, end - at));
    crlf.append("\r\n");
    at = end + 1;
  }
}

}  // namespace

void handle_interrupts() { SetConsoleCtrlHandler(on_console_event, TRUE); }

// Made under the turn, which the handler takes before it reads, into the
// room of the texts before.
void prepare_interrupt_text(std::string_view erase, std::string_view line) {
  const ConsoleTurn held;
  prepared->stream.clear();
  if (!line.empty()) append_with_crlf(line, prepared->stream);
  prepared->console.clear();
  if (!erase.empty()) prepared->console.append(console_wide(erase));
  if (!line.empty()) prepared->console.append(console_wide(prepared->stream));
}

ConsoleTurn::ConsoleTurn() { EnterCriticalSection(&turn()); }
ConsoleTurn::~ConsoleTurn() { LeaveCriticalSection(&turn()); }

}  // namespace platform
