// The names Windows gives a meaning of its own are refused by their text,
// not by what the running version of Windows makes of them.

#include "platform/windows/reserved_names.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The text as the process's ANSI code page writes it; empty where the code
// page has no exact form of it (a best fit would turn a superscript four
// into a plain 4).
std::string ansi(const wchar_t* text) {
  char bytes[16] = {};
  BOOL inexact = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, bytes,
                                         sizeof bytes, nullptr, &inexact);
  if (length <= 1 || inexact) return {};
  return std::string(bytes, static_cast<std::size_t>(length - 1));
}

TEST(ReservedNames, DeviceDriveAndStreamStepsAreReserved) {
  for (const std::string step :
       {"CON", "con", "Con.txt", "NUL.tar.gz", "AUX ", "PRN.", "COM1", "com9.log", "COM0", "LPT0",
        "lpt9", "CONIN$", "conout$.x", "CON .txt", "NUL. . ", "CON  ", "a:b", "C:", ":", "x:$DATA",
        "...", " ", ". .", "..", " .."}) {
    EXPECT_TRUE(platform::is_reserved_step(step)) << step;
  }
}

TEST(ReservedNames, SuperscriptDigitsOfComAndLptAreReserved) {
  for (const wchar_t* name : {L"COM\u00B9", L"com\u00B2.txt", L"LPT\u00B3"}) {
    const std::string step = ansi(name);
    if (step.empty()) continue;  // the code page has no such digit
    EXPECT_TRUE(platform::is_reserved_step(step)) << step;
  }
}

TEST(ReservedNames, OrdinaryStepsAreNot) {
  for (const std::string step :
       {"", ".", "CONSOLE", "CON1", "COM10", "COM", "LPT", "NULL.txt", "xCON", "CO N", "COMa",
        "a.CON", "con_", "a..b", ".hidden", "x.", "caf\xE9", "sound.pak"}) {
    EXPECT_FALSE(platform::is_reserved_step(step)) << step;
  }
  const std::string superscript_four = ansi(L"COM\u2074");
  if (!superscript_four.empty()) {
    EXPECT_FALSE(platform::is_reserved_step(superscript_four));
  }
}

}  // namespace
