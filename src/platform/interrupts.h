#pragma once

// An interrupted run: Ctrl+C, Ctrl+Break or the console window closed on
// Windows; SIGINT, SIGTERM or SIGHUP on POSIX. The handler writes to
// standard error only what the main flow prepared before (the meter's
// erasing and the line that names the output left incomplete), then ends
// the process as the interruption would have ended it.

#include <string_view>

namespace platform {

// Installs the handler, once, first thing in main. A signal that the
// process was started with ignored (nohup's SIGHUP) stays ignored.
void handle_interrupts();

// What an interruption writes from now on: `erase`, text without a line end
// that takes the meter off the terminal or console (empty elsewhere), then
// `line`, the rows of one line joined by line feeds, with its line end
// added here; no line where it is empty. The handler writes it as it is,
// with no formatting of its own. The run's console (console/run_console.h)
// prepares it whenever the meter or the output in work changes. This text,
// and the lock of ConsoleTurn, are the only state of the process kept
// outside the run: the handler runs at a signal, or on a thread that the
// system starts, and has no way to be handed the run, so the bodies keep
// them at namespace scope.
void prepare_interrupt_text(std::string_view erase, std::string_view line);

// Held by the console around each whole line and each meter draw.
// Where the handler runs beside the main flow (Windows, on a thread of its
// own) it takes the same lock, so that its line never lands inside another.
// A POSIX signal can come between any two writes: each line goes out in one
// write, and the handler's text starts by erasing the meter's row, so at
// worst its line follows a meter or a line on the same row. The turn costs
// nothing there.
class ConsoleTurn {
 public:
  ConsoleTurn();
  ~ConsoleTurn();
  ConsoleTurn(const ConsoleTurn&) = delete;
  ConsoleTurn& operator=(const ConsoleTurn&) = delete;
};

}  // namespace platform
