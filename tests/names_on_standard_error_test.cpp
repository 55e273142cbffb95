// Names that hold controls: standard output carries their bytes, as the
// run's lines always have; standard error shows them written out, so that
// no name steers the terminal a cause is shown on.

#include "driver/run_stages.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  std::string name;
  std::string shown;  // on standard error
  bool windows_name;  // a Windows file may bear it: no C0 control
  bool utf8;          // else a name of bytes, which only POSIX has
};

const NameCase kNames[] = {
    {"\x1b]2;PWNED-TITLE\x07\x1b[31m red", "<U+001B>]2;PWNED-TITLE<U+0007><U+001B>[31m red", false,
     true},
    {"\x1b[2J\r", "<U+001B>[2J<U+000D>", false, true},
    {"bell\x07", "bell<U+0007>", false, true},
    {"del\x7f", "del<U+007F>", true, true},
    {"c1 \xc2\x9b"
     "31m",
     "c1 <U+009B>31m", true, true},
    {"right\xe2\x80\xaeKCP.exe", "right<U+202E>KCP.exe", true, true},
    {"byte\x9b"
     "31m",
     "byte<0x9B>31m", false, false},
};

bool can_bear(const NameCase& test) {
  if (!test.utf8 && !test_platform::takes_names_as_bytes()) return false;
  return test.windows_name || !test_platform::kWindowsNames;
}

// A damaged .GZ file of each name, in a run of its own.
TEST(NamesOnStandardError, FileNamesAreRawOnOutputAndWrittenOutInCauses) {
  for (const NameCase& test : kNames) {
    if (!can_bear(test)) continue;  // checked as an entry's name below
    SCOPED_TRACE(test.shown);
    TempTree tree;
    const std::string damaged = with_wrong_check(zlib_stream(std::string(1000, 'x')));
    tree.write_file(test.name + ".GZ", chunked_file({damaged}));
    ConsoleCapture console;
    EXPECT_FALSE(run_production_stages(tree.root()));
    EXPECT_EQ(console.text(),
              "STAGE 1\nProcessing .GZ files...\nProcessing file 1 of 1: " + tree.root() +
                  test.name + ".GZ.\n total_in = " + std::to_string(damaged.size()) +
                  "\nZLIB data error.\nZLIB failure.\n");
    EXPECT_EQ(console.errors(),
              "elixir-unpack: " + tree.root() + test.shown +
                  ".GZ: damaged data: chunk 1 at byte 0: zlib: incorrect data check\n"
                  "elixir-unpack: " +
                  kRemedyRepair +
                  "\n"
                  "elixir-unpack: " +
                  tree.root() + test.shown +
                  ": the file stays incomplete, holding 0 B; delete it before you start the game, "
                  "or run the tool again once the game's files are repaired\n");
  }
}

// An entry's name is bytes on every build, so every row is shown here, also
// where no file may bear the name.
TEST(NamesOnStandardError, EntryNamesAreWrittenOutInCauses) {
  for (const NameCase& test : kNames) {
    if (!test.utf8 && !test_platform::takes_names_as_bytes()) continue;  // a legacy code page's
    SCOPED_TRACE(test.shown);
    TempTree tree;
    tree.write_file("a.ELIXIR", earc_archive({{"../" + test.name, "data"}}));
    ConsoleCapture console;
    EXPECT_FALSE(run_production_stages(tree.root()));
    EXPECT_EQ(console.errors(), "elixir-unpack: " + tree.root() + "a.ELIXIR: entry 1's name \"../" +
                                    test.shown + "\": the name leads out of its folder\n" +
                                    "elixir-unpack: " + kRemedyEntryClimbsOut + "\n");
  }
}

}  // namespace
