// The width of the terminal that standard error shows on, read anew at each
// call: a pseudo-terminal of a set size, resized, and a pipe, which has none.
// Whether a line that a narrowed terminal has reflowed is erased: only in
// tmux, told by its variables.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/console.h"

namespace {

// Runs `action` with standard error on `replacement`, then puts it back.
void with_standard_error_on(int replacement, const std::function<void()>& action) {
  const int standard_error = dup(STDERR_FILENO);
  ASSERT_GE(standard_error, 0);
  dup2(replacement, STDERR_FILENO);
  action();
  dup2(standard_error, STDERR_FILENO);
  close(standard_error);
}

void set_columns(int terminal, unsigned short columns) {
  struct winsize size {};
  size.ws_row = 24;
  size.ws_col = columns;
  ASSERT_EQ(ioctl(terminal, TIOCSWINSZ, &size), 0);
}

// A pseudo-terminal: the controller reads what is written to the terminal.
struct PseudoTerminal {
  int controller = -1;
  int terminal = -1;
  PseudoTerminal() {
    controller = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) return;
    terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    close(terminal);
    close(controller);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  // What has reached the controller so far.
  std::string written() const {
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(controller, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }
};

TEST(StandardErrorColumns, AreTheTerminalsAtEachCall) {
  const PseudoTerminal pseudo;
  const int terminal = pseudo.terminal;
  ASSERT_GE(terminal, 0);
  set_columns(terminal, 37);
  with_standard_error_on(terminal, [&] {
    EXPECT_EQ(platform::standard_error_columns(), 37u);
    set_columns(terminal, 120);
    EXPECT_EQ(platform::standard_error_columns(), 120u);
  });
}

TEST(StandardErrorColumns, AreUnknownForAPipe) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  with_standard_error_on(pipe_ends[1], [] { EXPECT_EQ(platform::standard_error_columns(), 0u); });
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

// Sets an environment variable, or removes it, for the test's time.
class VariableSet {
 public:
  VariableSet(const char* name, const char* value) : name_(name) {
    if (const char* const old = getenv(name)) old_ = old;
    value != nullptr ? setenv(name, value, 1) : unsetenv(name);
  }
  ~VariableSet() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct ReflowCase {
  const char* name;
  const char* tmux;  // TMUX, or nullptr where it is not set
  const char* term;
  bool erased;
};

class ReflowedLine : public testing::TestWithParam<ReflowCase> {};

// A line of 50 columns on a terminal narrowed to 20, which tmux has put on
// three rows: tmux's are erased, and nothing is written anywhere else.
TEST_P(ReflowedLine, IsErasedInTmuxAlone) {
  const ReflowCase& reflow = GetParam();
  const VariableSet tmux("TMUX", reflow.tmux);
  const VariableSet term("TERM", reflow.term);
  const PseudoTerminal pseudo;
  ASSERT_GE(pseudo.terminal, 0);
  set_columns(pseudo.terminal, 20);
  with_standard_error_on(pseudo.terminal,
                         [&] { EXPECT_EQ(platform::erase_reflowed_line(50), reflow.erased); });
  EXPECT_EQ(pseudo.written(), reflow.erased ? "\r\033[2K\033[A\033[2K\033[A\033[2K" : "");
}

// TMUX as tmux sets it: its socket, its process id, the session.
constexpr const char* kTmuxSocket = "tmux-0/default,1234,0";

INSTANTIATE_TEST_SUITE_P(
    Table, ReflowedLine,
    testing::Values(ReflowCase{"TmuxPane", kTmuxSocket, "tmux-256color", true},
                    ReflowCase{"TmuxPaneAsScreen", kTmuxSocket, "screen-256color", true},
                    ReflowCase{"XtermStartedFromATmuxPane", kTmuxSocket, "xterm-256color", false},
                    ReflowCase{"TmuxVariableWithoutTerm", kTmuxSocket, nullptr, false},
                    ReflowCase{"GnuScreenWithoutTmux", nullptr, "screen-256color", false},
                    ReflowCase{"Xterm", nullptr, "xterm-256color", false}),
    [](const testing::TestParamInfo<ReflowCase>& param_info) {
      return std::string(param_info.param.name);
    });

}  // namespace
