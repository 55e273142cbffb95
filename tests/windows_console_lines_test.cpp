// Where standard output is no console, the console call refuses the line and
// writes nothing, so that the caller writes the bytes. POSIX has no such call:
// every line goes out as bytes.

#include "platform/console.h"

#include "test_platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConsoleLines, APipeIsNoConsole) {
  const std::string text = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 caf\xC3\xA9";  // ゲーム café
  bool taken = true;
  const std::string written = test_platform::written_to_standard_output(
      [&] { taken = platform::write_console_line(text); });
  EXPECT_FALSE(taken);
  EXPECT_EQ(written, "");
}

}  // namespace
