// Lines on a console. Where standard output is a console, each line goes to
// it as UTF-16 text, so that it shows right whatever the console's code page;
// anywhere else the caller writes the bytes.

#include "platform/console.h"
#include "platform/platform.h"

#include "test_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

const std::string kText = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 caf\xC3\xA9";  // ゲーム café

TEST(ConsoleLines, APipeIsNoConsole) {
  bool taken = true;
  const std::string written = test_platform::written_to_standard_output(
      [&] { taken = platform::write_console_line(kText); });
  EXPECT_FALSE(taken);
  EXPECT_EQ(written, "");
}

// CTest runs this under a pseudo-terminal, which Wine makes the process's
// console, and checks there that these lines reach the terminal in this
// order with the text in UTF-8 (tests/wine/console-output.sh).
TEST(ConsoleLines, AConsoleTakesTheLinesAsText) {
  if (std::getenv("ELIXIR_EXPECT_CONSOLE") == nullptr) {
    GTEST_SKIP() << "standard output is meant to be a console only under a terminal";
  }
  write_line("1 through write_line: " + kText);
  std::cout << "2 through std::cout" << std::endl;
  EXPECT_TRUE(platform::write_console_line("3 through the console: " + kText));
  std::cout << "4 through std::cout" << std::endl;
}

}  // namespace
