// The width of the terminal that standard error shows on, read anew at each
// call: a pseudo-terminal of a set size, resized, and a pipe, which has none.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>

#include "platform/console.h"

namespace {

// Runs `action` with standard error on `replacement`, then puts it back.
void with_standard_error_on(int replacement, const std::function<void()> &action) {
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

TEST(StandardErrorColumns, AreTheTerminalsAtEachCall) {
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(controller, 0);
  ASSERT_EQ(grantpt(controller), 0);
  ASSERT_EQ(unlockpt(controller), 0);
  const int terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  set_columns(terminal, 37);
  with_standard_error_on(terminal, [&] {
    EXPECT_EQ(platform::standard_error_columns(), 37u);
    set_columns(terminal, 120);
    EXPECT_EQ(platform::standard_error_columns(), 120u);
  });
  close(terminal);
  close(controller);
}

TEST(StandardErrorColumns, AreUnknownForAPipe) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  with_standard_error_on(pipe_ends[1], [] { EXPECT_EQ(platform::standard_error_columns(), 0u); });
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

}  // namespace
