// The legacy code pages, in a process whose ANSI code page is the user's
// legacy one (this test has no manifest to make it UTF-8), or on POSIX. The
// tool's names are UTF-8 (WTF-8) all the same: they reach Windows through
// its wide calls, as UTF-16.

#include "discovery/collect_files.h"
#include "gz/decode_gz_file.h"
#include "paths/found_path.h"
#include "paths/path_below.h"
#include "paths/path_pieces.h"
#include "platform/names.h"

#include "console_capture.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The tool's names are UTF-8 (WTF-8) on every Windows version, so a process
// whose code page is a legacy one does what one with the UTF-8 code page
// does: an entry name that is not UTF-8 is read in the user's legacy code
// page. On POSIX the bytes are the name.
TEST(LegacyCodePage, EntryNamesAreReadAsUnderTheUtf8CodePage) {
  for (const std::string name : {"caf\xC3\xA9.txt", "plain.txt"}) {
    EXPECT_EQ(platform::entry_name_to_open(name), name);
  }
  for (const std::string name : {"\x83\x51\x81\x5B\x83\x80.txt", "caf\xE9.txt"}) {
    if (test_platform::kWindowsNames) {
      EXPECT_NE(platform::entry_name_to_open(name), name);
    } else {
      EXPECT_EQ(platform::entry_name_to_open(name), name);
    }
  }
  if (test_platform::kWindowsNames && test_platform::reported_legacy_code_page() == 1252) {
    EXPECT_EQ(platform::entry_name_to_open("caf\xE9.txt"), "caf\xC3\xA9.txt");
  }
}

// An entry name in the legacy code page is checked as the text it stands
// for: in code page 1252 the bytes B9, B2 and B3 are the superscript digits
// that make COM and LPT device names.
TEST(LegacyCodePage, EntryNamesAreCheckedAsTheTextTheyStandFor) {
  if (!test_platform::kWindowsNames) GTEST_SKIP() << "POSIX names have no device names";
  if (test_platform::reported_legacy_code_page() != 1252) {
    GTEST_SKIP() << "written for code page 1252, which has the superscript digits";
  }
  const TempTree tree;
  for (const std::string name : {"COM\xB9", "com\xB2.txt", "LPT\xB3", "sub\\lpt\xB9.log"}) {
    EXPECT_FALSE(path_below(tree.root(), platform::entry_name_to_open(name))) << name;
  }
  for (const std::string name : {"caf\xE9.txt", "COM\xBC", "LPT\xB9x"}) {
    EXPECT_TRUE(path_below(tree.root(), platform::entry_name_to_open(name))) << name;
  }
}

// In code page 932 (Shift-JIS) the second byte of a character may be 0x5C,
// the backslash: the katakana so is 83 5C. The tool's names are UTF-8, where
// no byte of a character is a separator. CTest runs this under Wine with
// that code page.
TEST(LegacyCodePage, AJapaneseNameWhoseShiftJisHoldsABackslashIsDecoded) {
  const bool japanese = test_platform::reported_legacy_code_page() == 932;
  if (std::getenv("ELIXIR_EXPECT_DOUBLE_BYTE_CODE_PAGE") != nullptr && !japanese) {
    FAIL() << "the process was meant to run in code page 932";
  }
  const std::string so = "\xE3\x82\xBD";  // U+30BD
  const TempTree tree;
  tree.write_file(so + ".GZ", chunked_file_of({"katakana so"}));
  PathList paths;
  ConsoleCapture console;
  TestRun run;
  EXPECT_TRUE(collect_files(".GZ", tree.root(), paths, run));
  EXPECT_EQ(paths, PathList{tree.root() + so + ".GZ"});
  ASSERT_FALSE(paths.empty());
  EXPECT_TRUE(decode_gz_file(paths.front()));
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(tree.read_file(so), "katakana so");
}

}  // namespace
