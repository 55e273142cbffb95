// A terminal takes the lines as bytes, a name's own: there is no console
// call to write them through.

#include "platform/console.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string_view shown_text(std::string_view line, std::string&) { return line; }

bool write_console_line(std::string_view, StandardStream) { return false; }

bool write_console_text(std::string_view) { return false; }

namespace {

const char* colour_sequence(Colour colour) {
  switch (colour) {
    case Colour::green:
      return "\033[1;32m";
    case Colour::yellow:
      return "\033[1;33m";
    case Colour::red:
      return "\033[1;31m";
    case Colour::none:
      break;
  }
  return "";
}

// A terminal may take a write in pieces. Once a piece has gone, the rest is
// this call's to write: the caller would write the line again.
bool write_all(int descriptor, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t piece = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (piece > 0) {
      written += static_cast<std::size_t>(piece);
    } else if (piece < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  return written > 0;
}

}  // namespace

bool write_coloured_error_rows(const std::vector<std::string>& rows, std::size_t coloured,
                               Colour colour) {
  if (isatty(STDERR_FILENO) != 1) return false;
  const std::string text = fmt::format(FMT_STRING("{}"), fmt::join(rows, "\n"));
  coloured = std::min(coloured, text.size());
  return write_all(STDERR_FILENO, colour_sequence(colour) + text.substr(0, coloured) + "\033[0m" +
                                      text.substr(coloured) + "\n");
}

bool person_watches() {
  struct stat output {};
  const bool output_is_pipe =
      fstat(STDOUT_FILENO, &output) == 0 && (S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode));
  return isatty(STDERR_FILENO) == 1 && !output_is_pipe;
}

std::size_t standard_error_columns() {
  struct winsize size {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

namespace {

// tmux reflows: it sets TMUX in its panes, and a TERM of its own ("tmux-*",
// or "screen-*" where it is set up so). Nothing tells of another terminal
// that reflows, and on one that does not, a cursor moved up would erase
// lines of the run's own: an xterm started from a tmux pane inherits TMUX,
// and sets TERM to its own name.
bool terminal_is_tmux() {
  const char* const term_variable = std::getenv("TERM");
  if (std::getenv("TMUX") == nullptr || term_variable == nullptr) return false;
  const std::string_view term = term_variable;
  return term.substr(0, 4) == "tmux" || term.substr(0, 6) == "screen";
}

}  // namespace

bool erase_reflowed_line(std::size_t drawn) {
  const std::size_t columns = standard_error_columns();
  if (!terminal_is_tmux() || columns == 0 || drawn <= columns) return false;
  std::string erase = "\r\033[2K";
  for (std::size_t row = (drawn - 1) / columns; row > 0; --row) erase += "\033[A\033[2K";
  return write(STDERR_FILENO, erase.data(), erase.size()) == static_cast<ssize_t>(erase.size());
}

// A terminal outlives the run: there is no window to hold.
void wait_for_key_on_own_console() {}

}  // namespace platform
