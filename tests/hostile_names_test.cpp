// Names that come from anywhere: entry names that climb, archive names
// that give no folder, names beyond ASCII, the longest names, many names.

#include "discovery/collect_files.h"
#include "gz/decode_gz_file.h"

#include "console_capture.h"
#include "console_lines.h"
#include "deep_folder.h"
#include "fixtures.h"
#include "hostile_input.h"
#include "snapshot.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using test_platform::kWindowsNames;

// Whatever an entry is called, its file lands strictly inside the archive's
// folder or is refused. The archive lies deeper below the test's own folder
// than any name climbs, so that a file that escapes shows in the listing;
// once in an ordinary folder, once in one whose path passes 1,000 bytes and
// MAX_PATH, where Windows takes every path literally.
TEST(HostileInput, NoEntryNameEscapesTheFolder) {
  std::vector<std::string> names = {"..",
                                    "../x",
                                    "..\\x",
                                    "a/../../x",
                                    "/abs",
                                    "\\abs",
                                    "./../x",
                                    "../../../../x",
                                    "x/../../../../../x",
                                    "a/./../../x",
                                    std::string(47, '/') + "x"};
  if (kWindowsNames) {
    for (const char* name : {"C:\\x", "\\\\server\\share\\x", "CON", "nul.txt", "COM1", "LPT1.log",
                             "aux", "...", "x/ ../y", "a:b", "x/.. /y", "COM\xC2\xB9",
                             "sub/nul.tar.gz", "x::$DATA", ". .", "sub/ "}) {
      names.push_back(name);
    }
  }
  for (const bool deep : {false, true}) {
    for (const std::string& name : names) {
      SCOPED_TRACE((deep ? "deep: " : "") + name);
      const TempTree tree;
      const std::string data =
          (deep ? folder_names_of_length(tree, tree.root().size() + 1100) : "") + "1/2/3/4/5/data/";
      const std::string folder = data + "game/";
      tree.make_directory(data);
      tree.write_file(data + "game.ELIXIR", earc_archive({{"first", "1"}, {name, "escaped"}}));
      const Snapshot before = snapshot(tree);
      const Reported<bool> extracted = extract(tree.path(data + "game.ELIXIR"));
      EXPECT_EQ(extracted.output, extracted.result ? "" : lines({kCreateFailure}));
      EXPECT_EQ(tree.read_file(folder + "first"), "1");
      Snapshot expected = before;
      expected[folder] = "";
      EXPECT_EQ(outside_of(snapshot(tree), folder), expected);
    }
  }
}

// An entry name whose last step is empty or "." names a folder and no file:
// it is refused on both builds alike, and no file of the name before it (as
// Windows would shorten "new\\" to "new") is made. The run stops there.
TEST(HostileInput, EntryNamesOfAFolderMakeNoFile) {
  for (const char* name : {"new\\", "new/", "new/."}) {
    SCOPED_TRACE(name);
    const TempTree tree;
    tree.make_directory("outer/");
    tree.write_file("outer/game.ELIXIR",
                    earc_archive({{"first", "1"}, {name, "a folder's"}, {"after", "2"}}));
    const Snapshot before = snapshot(tree);
    const Reported<bool> extracted = extract(tree.path("outer/game.ELIXIR"));
    EXPECT_FALSE(extracted.result);
    EXPECT_EQ(extracted.output, lines({"Failed to create output file."}));
    Snapshot expected = before;
    expected["outer/game/"] = "";
    expected["outer/game/first"] = "1";
    EXPECT_EQ(snapshot(tree), expected);
  }
}

// An archive's folder is a new folder strictly inside the archive's own
// directory. Names whose stem is empty, "." or ".." (on Windows, any stem of
// dots and spaces) give none: no folder is made, and the first entry fails.
// The game folder lies two levels below the test's own folder, and nothing
// in all of that folder may appear or change but what the case names.
TEST(HostileInput, ArchiveNamesThatGiveNoFolderOfTheirOwn) {
  struct NameCase {
    const char* label;
    Snapshot files;       // below the game folder
    const char* decoded;  // the one file stage 1 finds, or none
    const char* archive;  // the one file stage 2 finds
    const char* failure;  // the line that ends the run in stage 2, or none where it ends well
    Snapshot added;       // below the game folder
  };
  const std::string entries = earc_archive({{"a", "1"}});
  const char* const refused = kCreateFailure;
  const char* const dots_folder_refused = kWindowsNames ? refused : nullptr;
  const std::vector<NameCase> cases = {
      {"stem .. at the top", {{"...ELIXIR", entries}}, nullptr, "...ELIXIR", refused, {}},
      {"stem .. in a subfolder",
       {{"sub/", ""}, {"sub/...ELIXIR", entries}},
       nullptr,
       "sub/...ELIXIR",
       refused,
       {}},
      {"stem . with an entry named like the archive",
       {{"..ELIXIR", earc_archive({{"..ELIXIR", "over itself"}})}},
       nullptr,
       "..ELIXIR",
       refused,
       {}},
      {"empty stem beside a file of an entry's name",
       {{".ELIXIR", earc_archive({{"notes.txt", "over the user's file"}})},
        {"notes.txt", "the user's own"}},
       nullptr,
       ".ELIXIR",
       refused,
       {}},
      {"stem ...",
       {{"....ELIXIR", entries}},
       nullptr,
       "....ELIXIR",
       dots_folder_refused,
       kWindowsNames ? Snapshot{} : Snapshot{{".../", ""}, {".../a", "1"}}},
      {"stem .. made by stage 1",
       {{"...ELIXIR.GZ", chunked_file_of({entries})}},
       "...ELIXIR.GZ",
       "...ELIXIR",
       refused,
       {{"...ELIXIR", entries}}},
      {"stem .. without entries",
       {{"...ELIXIR", earc_header(0, 0)}},
       nullptr,
       "...ELIXIR",
       nullptr,
       {}},
      {"stem .. with another magic",
       {{"...ELIXIR", earc_header(0, 1, "CRAE")}},
       nullptr,
       "...ELIXIR",
       kInvalidArchive,
       {}},
  };
  const std::string game = "outer/game/";
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    tree.make_directory(game);
    for (const auto& [name, bytes] : c.files) {
      if (name.back() == '/') {
        tree.make_directory(game + name);
      } else {
        tree.write_file(game + name, bytes);
      }
    }
    test_platform::copy_executable(test_platform::tool_executable(),
                                   tree.path(game + tool_file_name()));
    const Snapshot before = snapshot(tree);

    const Reported<int> run = run_tool_at(tree.path(game));
    EXPECT_EQ(run.result, 0);
    const std::string stage_one =
        c.decoded ? progress(1, 1, tree.path(game + c.decoded)) : kNothingInTree;
    // A run that ends well closes stage 2 with an empty line.
    EXPECT_EQ(run.output,
              piped_lines({kStageOne, kGzDescription, stage_one, "", kStageTwo, kElixirDescription,
                           progress(1, 1, tree.path(game + c.archive)),
                           c.failure ? c.failure : ""}));

    Snapshot after = before;
    for (const auto& [name, bytes] : c.added) after[game + name] = bytes;
    EXPECT_EQ(snapshot(tree), after);
  }
}

// Names in UTF-8, which both the tool and the tests use on Linux and on
// Windows, where the tool's names reach the system as UTF-16.
TEST(HostileInput, NamesBeyondAscii) {
  const TempTree tree;
  tree.make_directory(
      "donn\xC3\xA9"
      "es");
  tree.write_file(
      "donn\xC3\xA9"
      "es/musique \xC3\xA0 \xC3\xA9t\xC3\xA9.GZ",
      chunked_file_of({"la"}));
  tree.write_file("\xC3\xA9t\xC3\xA9.ELIXIR", earc_archive({{"caf\xC3\xA9.txt", "noir"}}));
  const Reported<int> run = run_tool_in(tree);
  EXPECT_EQ(run.result, 0);
  const std::string gz = tree.path(
      "donn\xC3\xA9"
      "es/musique \xC3\xA0 \xC3\xA9t\xC3\xA9.GZ");
  EXPECT_EQ(run.output, piped_lines({kStageOne, kGzDescription, progress(1, 1, gz), "", kStageTwo,
                                     kElixirDescription,
                                     progress(1, 1, tree.path("\xC3\xA9t\xC3\xA9.ELIXIR")), ""}));
  EXPECT_EQ(tree.read_file("donn\xC3\xA9"
                           "es/musique \xC3\xA0 \xC3\xA9t\xC3\xA9"),
            "la");
  EXPECT_EQ(tree.read_file("\xC3\xA9t\xC3\xA9/caf\xC3\xA9.txt"), "noir");
}

// A file whose name is the longest a file system takes (255 bytes) is found
// and decoded; names up to the splitter's capacities pass through whole.
TEST(HostileInput, LongestFileNames) {
  const TempTree tree;
  const std::string stem(255 - 3, 's');
  tree.write_file(stem + ".GZ", chunked_file_of({"long"}));
  PathList paths;
  ConsoleCapture console;
  TestRun run;
  ASSERT_TRUE(collect_files(".GZ", tree.root(), paths, run));
  ASSERT_EQ(paths, PathList{tree.path(stem + ".GZ")});
  EXPECT_TRUE(decode_gz_file(paths.front()));
  EXPECT_EQ(tree.read_file(stem), "long");
}

TEST(HostileInput, TenThousandFilesInOneFolderComeSortedByByte) {
  const TempTree tree;
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i) {
    // Mixed case and digits, created in an order unrelated to the sorted one.
    char name[32];
    std::snprintf(name, sizeof name, "%c%05d.GZ", "aZbY"[i % 4], (i * 7919) % 10000);
    names.push_back(name);
    tree.write_file(name, "");
  }
  std::sort(names.begin(), names.end());
  PathList expected;
  for (const std::string& name : names) expected.push_back(tree.path(name));
  PathList paths;
  ConsoleCapture console;
  TestRun run;
  EXPECT_TRUE(collect_files(".GZ", tree.root(), paths, run));
  EXPECT_TRUE(paths == expected) << "the 10,000 paths differ from their byte order";
}

}  // namespace
