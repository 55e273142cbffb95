// Lines on a console. Where standard output is a console, each line goes to
// it as UTF-16 text, so that it shows right whatever the console's code page;
// anywhere else the caller writes the bytes.

#include "platform/console.h"
#include "console/run_console.h"

#include "console_capture.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

const std::string kText = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 caf\xC3\xA9";  // ゲーム café
const std::string kLoneSurrogate = "\xED\xA0\x80";  // U+D800 as WTF-8 writes it in a name
const std::string kReplacement = "\xEF\xBF\xBD";    // U+FFFD

// What a line shows in redirected output, where it goes through std::cout.
// On Windows a name's WTF-8 is shown as UTF-8: each lone surrogate, and each
// byte that is no UTF-8, as U+FFFD. On POSIX a name's bytes are shown as
// they are.
TEST(ConsoleLines, RedirectedLinesAreUtf8OnWindowsAndTheNamesBytesOnPosix) {
  struct ShownCase {
    const char* label;
    std::string text;
    std::string on_windows;
  };
  const std::vector<ShownCase> cases = {
      {"UTF-8", kText, kText},
      {"a lone high surrogate", "a" + kLoneSurrogate + "b.GZ", "a" + kReplacement + "b.GZ"},
      {"a lone low surrogate at the end", "x\xED\xBF\xBF", "x" + kReplacement},
      {"two halves that WTF-8 would write as one character", kLoneSurrogate + "\xED\xB0\x80",
       kReplacement + kReplacement},
      {"a character beyond U+FFFF", "\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},
      {"bytes that are no UTF-8", "\xFF\xC3", kReplacement + kReplacement},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.label);
    const ConsoleCapture capture;
    console::Console console;
    console.write_line("Processing file 1 of 1: " + c.text + ".");
    EXPECT_EQ(capture.text(), "Processing file 1 of 1: " +
                                  (test_platform::kWindowsNames ? c.on_windows : c.text) + ".\n");
  }
}

// CTest runs this under a pseudo-terminal, which Wine makes the process's
// console, and checks there that these lines reach the terminal in this
// order with the text in UTF-8, a lone surrogate as U+FFFD
// (tests/wine/console-output.sh).
TEST(ConsoleLines, AConsoleTakesTheLinesAsText) {
  if (std::getenv("ELIXIR_EXPECT_CONSOLE") == nullptr) {
    GTEST_SKIP() << "standard output is meant to be a console only under a terminal";
  }
  console::Console console;
  console.write_line("1 through write_line: " + kText);
  std::cout << "2 through std::cout" << std::endl;
  EXPECT_TRUE(platform::write_console_line("3 through the console: " + kText));
  std::cout << "4 through std::cout" << std::endl;
  console.write_line("5 through write_line: a" + kLoneSurrogate + "b");
}

}  // namespace
