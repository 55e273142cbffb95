// The legacy code pages, in a process that runs in one: a Windows system
// that ignores the UTF-8 manifest (before Windows 10 1903), or POSIX.

#include "common/path_list.h"
#include "discovery/collect_files.h"
#include "gz/decode_gz_file.h"
#include "paths/entry_path.h"
#include "paths/path_pieces.h"
#include "platform/platform.h"

#include "console_capture.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Without the UTF-8 code page the bytes of an entry's name are the name, in
// whatever code page the system has.
TEST(LegacyCodePage, EntryNamesAreTheirBytes) {
  for (const std::string name : {"\x83\x51\x81\x5B\x83\x80.txt", "caf\xE9.txt", "x\x83",
                                 "caf\xC3\xA9.txt", "plain.txt"}) {
    EXPECT_EQ(platform::system_name_of(name), name);
  }
}

// Without the UTF-8 code page, a name is checked as the text it stands
// for: in code page 1252 the bytes B9, B2 and B3 are the superscript digits
// that make COM and LPT device names.
TEST(LegacyCodePage, NamesAreCheckedAsTheTextTheyStandFor) {
  if (!test_platform::kWindowsNames) GTEST_SKIP() << "POSIX names have no device names";
  if (test_platform::reported_legacy_code_page() != 1252) {
    GTEST_SKIP() << "written for code page 1252, which has the superscript digits";
  }
  const TempTree tree;
  for (const std::string name : {"COM\xB9", "com\xB2.txt", "LPT\xB3", "sub\\lpt\xB9.log"}) {
    EXPECT_FALSE(path_below(tree.root(), name)) << name;
  }
  for (const std::string name : {"caf\xE9.txt", "COM\xBC", "LPT\xB9x"}) {
    EXPECT_TRUE(path_below(tree.root(), name)) << name;
  }
}

// In a double-byte code page (Windows with Shift-JIS) the second byte of a
// character may be 0x5C, the backslash: "\x83\x5C" is one character. CTest
// runs these under Wine with such a code page; elsewhere they are skipped.
class ShiftJis : public testing::Test {
 protected:
  void SetUp() override {
    if (!platform::is_lead_byte(0x83)) {
      if (std::getenv("ELIXIR_EXPECT_DOUBLE_BYTE_CODE_PAGE") != nullptr) {
        FAIL() << "the process was meant to run in a double-byte code page";
      }
      GTEST_SKIP() << "the code page has no double-byte characters";
    }
  }
};

TEST_F(ShiftJis, TrailByteIsNoSeparator) {
  EXPECT_EQ(directory_of("C:\\dir\\\x83\\.GZ"), "C:\\dir\\");
  EXPECT_EQ(stem_of("C:\\dir\\\x83\\.GZ"), "\x83\\");
  EXPECT_EQ(extension_of("C:\\dir\\\x83\\.GZ"), ".GZ");
}

TEST_F(ShiftJis, FileNamedWithTrailBackslashIsDecoded) {
  const TempTree tree;
  tree.write_file("\x83\x5C.GZ", chunked_file_of({"katakana so"}));
  PathList paths;
  ConsoleCapture console;
  EXPECT_TRUE(collect_files(".GZ", tree.root(), paths));
  EXPECT_EQ(paths, PathList{tree.root() + "\x83\x5C.GZ"});
  EXPECT_TRUE(decode_gz_file(paths.front()));
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(tree.read_file("\x83\x5C"), "katakana so");
}

}  // namespace
