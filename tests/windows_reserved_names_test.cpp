// The names Windows gives a meaning of its own are refused by their text,
// not by what the running version of Windows makes of them.

#include "platform/windows/reserved_names.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The steps to try, given in UTF-16: as the tool's names are, in UTF-8 under
// its manifest, or else in the legacy ANSI code page where that has an exact
// form of the step (a best fit would turn a superscript four into a plain 4).
std::vector<std::string> in_the_code_page(std::initializer_list<const wchar_t*> steps) {
  const UINT code_page = GetACP();
  std::vector<std::string> converted;
  for (const wchar_t* step : steps) {
    char bytes[32] = {};
    BOOL inexact = FALSE;
    const int length =
        code_page == CP_UTF8
            ? WideCharToMultiByte(CP_UTF8, 0, step, -1, bytes, sizeof bytes, nullptr, nullptr)
            : WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, step, -1, bytes, sizeof bytes,
                                  nullptr, &inexact);
    if (length > 1 && !inexact) converted.emplace_back(bytes, static_cast<std::size_t>(length - 1));
  }
  return converted;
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
  if (GetACP() == CP_UTF8) {
    // U+00B9, U+00B2 and U+00B3, spelt out: what the tool's names hold.
    for (const std::string step : {"COM\xC2\xB9", "com\xC2\xB2.txt", "LPT\xC2\xB3"}) {
      EXPECT_TRUE(platform::is_reserved_step(step)) << step;
    }
  }
  const std::vector<std::string> steps =
      in_the_code_page({L"COM\u00B9", L"com\u00B2.txt", L"LPT\u00B3"});
  if (steps.size() != 3) GTEST_SKIP() << "code page " << GetACP() << " has no superscript digits";
  for (const std::string& step : steps) EXPECT_TRUE(platform::is_reserved_step(step)) << step;
}

TEST(ReservedNames, OrdinaryStepsAreNot) {
  for (const std::string step :
       {"", ".", "CONSOLE", "CON1", "COM10", "COM", "LPT", "NULL.txt", "xCON", "CO N", "COMa",
        "a.CON", "con_", "a..b", ".hidden", "x.", "caf\xE9", "sound.pak"}) {
    EXPECT_FALSE(platform::is_reserved_step(step)) << step;
  }
  for (const std::string& superscript_four : in_the_code_page({L"COM\u2074"})) {
    EXPECT_FALSE(platform::is_reserved_step(superscript_four));
  }
}

}  // namespace
