// Files that come from anywhere: damaged downloads, hand-made archives, odd
// trees. Each must end in the right line, with nothing lost and nothing
// written where it does not belong.

#include "discovery/collect_files.h"
#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"
#include "paths/path_pieces.h"
#include "platform/names.h"

#include "console_capture.h"
#include "console_lines.h"
#include "deep_folder.h"
#include "fixtures.h"
#include "link_tree.h"
#include "snapshot.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kNothingInTree = "No files found in current directory or subdirectories.";
using test_platform::kWindowsNames;

// The lines of a run that ends in `stage` (1 decodes, 2 unpacks) with the
// lines `last`; a run that reaches stage 2 found nothing in stage 1.
std::vector<std::string> run_ending_in_stage(int stage, const std::vector<std::string>& last) {
  std::vector<std::string> all = {"STAGE 1", "Processing .GZ files..."};
  if (stage == 2) {
    all.insert(all.end(), {kNothingInTree, "", "STAGE 2", "Processing .ELIXIR files..."});
  }
  all.insert(all.end(), last.begin(), last.end());
  return all;
}

// Length fields that ask for up to 4 GiB must be checked against the file
// before any memory is asked for: the tool runs in 256 MiB of address space.
TEST(HostileInput, HugeLengthFieldsAskForNoMemory) {
  if (!test_platform::kCanLimitMemory) GTEST_SKIP() << "no memory limit for a child here";
#ifdef ELIXIR_SANITIZED
  GTEST_SKIP() << "sanitizers reserve far more address space than the limit";
#endif
  constexpr std::size_t kLimit = std::size_t{256} << 20;
  struct HugeCase {
    const char* label;
    int stage;  // the stage that reads the file
    const char* file;
    std::string bytes;
  };
  const HugeCase cases[] = {
      {"chunk length 0xFFFFFFFF in 20 bytes", 1, "big.GZ",
       be32(0xFFFFFFFFu) + std::string(16, 'x')},
      {"entry size 0xFFFFFFFF", 2, "big.ELIXIR",
       earc_header(56, 1) + earc_row(0xFFFFFFFFu, "huge") + "abc"},
      {"entry count 0xFFFFFFFF", 2, "big.ELIXIR", earc_header(56, 0xFFFFFFFFu) + earc_row(1, "a")},
  };
  for (const HugeCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    tree.write_file(c.file, c.bytes);
    const Reported<int> run = run_tool_in(tree, {}, kLimit);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output, piped_lines(run_ending_in_stage(
                              c.stage, {progress(1, 1, tree.path(c.file)), "Read failure."})));
  }
}

// An archive of `length` bytes that begins with `head`; the rest is a hole
// that takes no room on disk. False where it cannot be written.
bool write_sparse_archive(const TempTree& tree, const std::string& name, const std::string& head,
                          std::uint64_t length) {
  test_platform::create_sparse_file(tree.path(name));
  std::fstream file(test_platform::file_path(tree.path(name)),
                    std::ios::in | std::ios::out | std::ios::binary);
  file.write(head.data(), static_cast<std::streamsize>(head.size()));
  file.seekp(static_cast<std::streamoff>(length - 1));
  file.put('\0');
  return static_cast<bool>(file.flush());
}

// An archive of 1 GiB whose table cannot fit in it is refused before any
// memory is taken for its rows. One whose table fits takes its rows' memory
// (1 GiB less 36 bytes here, of zeros): where there is none, the run ends
// with its line and status 0. The tool runs in 200 MiB of address space.
TEST(HostileInput, AnEntryCountTakesNoMoreMemoryThanItsArchiveHolds) {
  if (!test_platform::kCanLimitMemory) GTEST_SKIP() << "no memory limit for a child here";
#ifdef ELIXIR_SANITIZED
  GTEST_SKIP() << "sanitizers reserve far more address space than the limit";
#endif
  constexpr std::size_t kLimit = std::size_t{200} << 20;
  constexpr std::uint64_t kLength = std::uint64_t{1} << 30;
  constexpr std::uint32_t kRowsThatFit = 19173960;  // 28 + 56 x 19,173,960 = 1,073,741,788
  struct CountCase {
    const char* label;
    std::uint32_t count;
    const char* line;
  };
  const CountCase cases[] = {
      {"count 0xFFFFFFFF", 0xFFFFFFFFu, "Read failure."},
      {"one row more than fit", kRowsThatFit + 1, "Read failure."},
      {"a count that fits", kRowsThatFit, "Out of memory."},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    ASSERT_TRUE(write_sparse_archive(tree, "big.ELIXIR", earc_header(0, c.count), kLength))
        << "cannot write a 1 GiB sparse archive here";
    const Reported<int> run = run_tool_in(tree, {}, kLimit);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output, piped_lines(run_ending_in_stage(
                              2, {progress(1, 1, tree.path("big.ELIXIR")), c.line})));
  }
}

Reported<bool> extract(const std::string& archive) {
  return run_reported([&] { return extract_earc_archive(archive); });
}

TEST(HostileInput, DataOffsetNearTheTopDoesNotWrapAround) {
  // 0xFFFFFFF0 + 28 wraps to 12 in 32 bits, which would read the header.
  const TempTree tree;
  const std::string archive = earc_header(0xFFFFFFF0u, 1) + earc_row(4, "far");
  tree.write_file("a.ELIXIR", archive);
  const Reported<bool> extracted = extract(tree.path("a.ELIXIR"));
  EXPECT_FALSE(extracted.result);
  EXPECT_EQ(extracted.output, lines({"Read failure."}));
  EXPECT_EQ(tree.read_file("a/far"), "");
}

// Whatever an entry is called, its file lands strictly inside the archive's
// folder or is refused. The archive lies deeper below the test's own folder
// than any name climbs, so that a file that escapes shows in the listing;
// once in an ordinary folder, once in one whose path passes 1,000 bytes and
// MAX_PATH, where Windows takes every path literally.
TEST(HostileInput, NoEntryNameEscapesTheFolder) {
  std::vector<std::string> names = {"..",          "../x",           "..\\x",
                                    "a/../../x",   "/abs",           "\\abs",
                                    "./../x",      "../../../../x",  "x/../../../../../x",
                                    "a/./../../x", std::string(47, '/') + "x"};
  if (kWindowsNames) {
    for (const char* name : {"C:\\x", "\\\\server\\share\\x", "CON", "nul.txt", "COM1",
                             "LPT1.log", "aux", "...", "x/ ../y", "a:b", "x/.. /y", "COM\xC2\xB9",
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
      EXPECT_EQ(extracted.output,
                extracted.result ? "" : lines({"Failed to create output file."}));
      EXPECT_EQ(tree.read_file(folder + "first"), "1");
      Snapshot expected = before;
      expected[folder] = "";
      EXPECT_EQ(outside_of(snapshot(tree), folder), expected);
    }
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
  const char* const refused = "Failed to create output file.";
  const char* const dots_folder_refused = kWindowsNames ? refused : nullptr;
  const std::vector<NameCase> cases = {
      {"stem .. at the top", {{"...ELIXIR", entries}}, nullptr, "...ELIXIR", refused, {}},
      {"stem .. in a subfolder", {{"sub/", ""}, {"sub/...ELIXIR", entries}}, nullptr,
       "sub/...ELIXIR", refused, {}},
      {"stem . with an entry named like the archive",
       {{"..ELIXIR", earc_archive({{"..ELIXIR", "over itself"}})}}, nullptr, "..ELIXIR", refused,
       {}},
      {"empty stem beside a file of an entry's name",
       {{".ELIXIR", earc_archive({{"notes.txt", "over the user's file"}})},
        {"notes.txt", "the user's own"}},
       nullptr, ".ELIXIR", refused, {}},
      {"stem ...", {{"....ELIXIR", entries}}, nullptr, "....ELIXIR", dots_folder_refused,
       kWindowsNames ? Snapshot{} : Snapshot{{".../", ""}, {".../a", "1"}}},
      {"stem .. made by stage 1", {{"...ELIXIR.GZ", chunked_file_of({entries})}}, "...ELIXIR.GZ",
       "...ELIXIR", refused, {{"...ELIXIR", entries}}},
      {"stem .. without entries", {{"...ELIXIR", earc_header(0, 0)}}, nullptr, "...ELIXIR",
       nullptr, {}},
      {"stem .. with another magic", {{"...ELIXIR", earc_header(0, 1, "CRAE")}}, nullptr,
       "...ELIXIR", "Invalid EARC file.", {}},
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
    EXPECT_EQ(run.output, piped_lines({"STAGE 1", "Processing .GZ files...", stage_one, "",
                                       "STAGE 2", "Processing .ELIXIR files...",
                                       progress(1, 1, tree.path(game + c.archive)),
                                       c.failure ? c.failure : ""}));

    Snapshot after = before;
    for (const auto& [name, bytes] : c.added) after[game + name] = bytes;
    EXPECT_EQ(snapshot(tree), after);
  }
}

// The whole tool on the link tree (see make_link_tree): each folder is
// walked once, so each file is decoded once, the one outside through one of
// the two links that lead there. The inside file lies at the root, whose
// files come before any folder's, so the order of the lines does not rest on
// the order in which the system lists the root's folders.
TEST(HostileInput, LinkCycleAndLinkOutOfTheTreeEndTheWalk) {
  const TempTree tree;
  const TempTree outside;
  const std::string root = make_link_tree(tree, outside);
  if (root.empty()) GTEST_SKIP() << "folder links cannot be made by this process";
  tree.rename("sub/a.GZ", "a.GZ");
  tree.write_file("a.GZ", chunked_file_of({"inside"}));
  outside.write_file("o.GZ", chunked_file_of({"outside"}));
  const Reported<int> run = run_tool_in(tree);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.output, piped_lines({"STAGE 1", "Processing .GZ files...",
                                     progress(1, 2, tree.path("a.GZ")),
                                     progress(2, 2, tree.path("out1/o.GZ")), "", "STAGE 2",
                                     "Processing .ELIXIR files...", kNothingInTree, ""}));
  EXPECT_EQ(tree.read_file("a"), "inside");
  EXPECT_EQ(outside.listing(), (std::vector<std::string>{"o", "o.GZ"}));
  EXPECT_EQ(outside.read_file("o"), "outside");
}

struct PipeCase {
  const char* label;
  int stage;  // the stage that writes the output
  const char* input;
  std::string bytes;
  const char* pipe;
};

void expect_pipe_refused(const PipeCase& c) {
  SCOPED_TRACE(c.label);
  const TempTree tree;
  tree.make_directory("game/b");
  tree.write_file(std::string("game/") + c.input, c.bytes);
  ASSERT_TRUE(test_platform::make_pipe(tree.path(std::string("game/") + c.pipe)));
  const Reported<int> run = run_tool_at(tree.path("game/"));
  EXPECT_EQ(run.result, 0);
  const std::vector<std::string> failing = {
      progress(1, 1, tree.path(std::string("game/") + c.input)), "Failed to create output file."};
  EXPECT_EQ(run.output, piped_lines(run_ending_in_stage(c.stage, failing)));
}

// An output that is its own input (a link or a hard link to it) is refused
// before anything is changed: truncating it would destroy the input before
// it is read.
struct OwnInputCase {
  const char* label;
  int stage;           // 1: x.GZ, whose output is x; 2: a.ELIXIR, whose entry is a/self
  const char* output;  // the link, below the game folder
  bool hard;
};

void expect_own_input_refused(const OwnInputCase& c) {
  SCOPED_TRACE(c.label);
  const TempTree tree;
  tree.make_directory("game/a");
  const std::string name = c.stage == 1 ? "game/x.GZ" : "game/a.ELIXIR";
  const std::string bytes = c.stage == 1 ? chunked_file_of({"over itself"})
                                         : earc_archive({{"self", "over itself"}});
  tree.write_file(name, bytes);
  const std::string input = tree.path(name);
  const std::string link = tree.path("game/" + std::string(c.output));
  const bool made = c.hard ? test_platform::create_hard_link(input, link)
                           : test_platform::create_file_link(input, link);
  ASSERT_TRUE(made) << "links to files cannot be made here";
  const Snapshot before = snapshot(tree);
  const Reported<bool> run = run_reported(
      [&] { return c.stage == 1 ? decode_gz_file(input) : extract_earc_archive(input); });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.output, lines({"Failed to create output file."}));
  EXPECT_EQ(tree.read_file(name), bytes);
  EXPECT_EQ(snapshot(tree), before);
}

TEST(HostileInput, AnOutputThatIsItsOwnInputIsRefused) {
  for (const OwnInputCase& c : {OwnInputCase{"stage 1, a link", 1, "x", false},
                                OwnInputCase{"stage 1, a hard link", 1, "x", true},
                                OwnInputCase{"stage 2, a link", 2, "a/self", false},
                                OwnInputCase{"stage 2, a hard link", 2, "a/self", true}}) {
    expect_own_input_refused(c);
  }
}

// A named pipe where an output goes would hold the run in its open until
// something reads it: the output is refused instead, and the run ends.
TEST(HostileInput, OutputsHeldByPipesAreRefused) {
  const TempTree probe;
  if (!test_platform::make_pipe(probe.path("pipe"))) GTEST_SKIP() << "no named pipes here";
  const PipeCase cases[] = {
      {"decoded file", 1, "a.GZ", chunked_file_of({"decoded"}), "a"},
      {"entry file", 2, "b.ELIXIR", earc_archive({{"first", "1"}, {"e", "entry"}}), "b/e"},
  };
  for (const PipeCase& c : cases) expect_pipe_refused(c);
}

// Only a file on disk is read: a link to /dev/zero would feed the run for
// ever, and a named pipe would hold it in its open or read as empty. Each
// is refused with "Failed to open file.", at once, and nothing appears
// around it. (On POSIX the search never lists them; Windows lists them as
// files, and the whole tool then ends its run with the line.)
TEST(HostileInput, InputsThatAreNoFilesAreRefused) {
  const TempTree tree;
  tree.make_directory("game");
  const bool pipes = test_platform::make_pipe(tree.path("game/pipe.GZ")) &&
                     test_platform::make_pipe(tree.path("game/pipe.ELIXIR"));
  const bool links = test_platform::create_file_link("/dev/zero", tree.path("game/zero.GZ")) &&
                     test_platform::create_file_link("/dev/zero", tree.path("game/zero.ELIXIR"));
  if (!pipes && !links) GTEST_SKIP() << "neither named pipes nor links to devices here";
  // Listed, not read: neither a pipe nor /dev/zero ends.
  const std::vector<std::string> before = tree.listing();
  std::vector<std::string> inputs;
  if (pipes) inputs.insert(inputs.end(), {"game/pipe.GZ", "game/pipe.ELIXIR"});
  if (links) inputs.insert(inputs.end(), {"game/zero.GZ", "game/zero.ELIXIR"});
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    const std::string path = tree.path(input);
    const bool gz = input.find(".GZ") != std::string::npos;
    const Reported<bool> run =
        run_reported([&] { return gz ? decode_gz_file(path) : extract_earc_archive(path); });
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.output, lines({"Failed to open file."}));
    EXPECT_EQ(tree.listing(), before);
  }
  if (!links || test_platform::kListsOnlyFoldersAndRegularFiles) return;
  const Reported<int> run = run_tool_at(tree.path("game/"));
  EXPECT_EQ(run.result, 0);
  const std::vector<std::string> listed = {"STAGE 1", "Processing .GZ files..."};
  EXPECT_EQ(run.output.substr(0, piped_lines(listed).size()), piped_lines(listed));
  EXPECT_NE(run.output.find(piped_lines({"Failed to open file."})), std::string::npos);
}

// Devices linked as outputs, through the whole tool: on POSIX a full disk
// ends the run and /dev/null takes the data; Windows writes to no device.
TEST(HostileInput, DevicesAsOutputsGetTheirBuildsLine) {
  if (!file_links_can_be_made_to("/dev/full")) GTEST_SKIP() << "no /dev/full to link to here";
  const char* const refused = "Failed to create output file.";
  for (const char* device : {"/dev/full", "/dev/null"}) {
    SCOPED_TRACE(device);
    const TempTree tree;
    tree.write_file("a.GZ", chunked_file_of({"lost"}));
    tree.write_file("b.GZ", chunked_file_of({"decoded"}));
    if (!test_platform::create_file_link(device, tree.path("a"))) {
      ADD_FAILURE() << "no link to " << device << " could be made";
      continue;
    }
    const bool full = std::string(device) == "/dev/full";
    const Reported<int> run = run_tool_in(tree);
    EXPECT_EQ(run.result, 0);
    std::vector<std::string> expected = {"STAGE 1", "Processing .GZ files...",
                                         progress(1, 2, tree.path("a.GZ"))};
    if (!test_platform::kWritesToDevices) {
      expected.push_back(refused);
    } else if (full) {
      expected.push_back("Write failure.");
    } else {
      expected.insert(expected.end(), {progress(2, 2, tree.path("b.GZ")), "", "STAGE 2",
                                       "Processing .ELIXIR files...", kNothingInTree, ""});
    }
    EXPECT_EQ(run.output, piped_lines(expected));
    EXPECT_EQ(tree.exists("b"), test_platform::kWritesToDevices && !full);
  }
}

// An output the user may not write is refused with its cause, and stays as
// it was. `immutable` binds root too; otherwise, as root, the stage runs
// with the rights of a user who is not root.
void expect_unwritable_output_kept(bool immutable) {
  const TempTree tree;
  // Open to the unprivileged user that a root run takes on.
  namespace fs = std::filesystem;
  fs::permissions(test_platform::file_path(tree.root()),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec);
  tree.write_file("a.GZ", chunked_file_of({"new"}));
  tree.write_file("a", "kept");
  std::string output;
  std::string errors;
  std::string reason;
  {
    const test_platform::ReadOnlyFile unwritable(tree.path("a"), immutable);
    if (!unwritable.active()) GTEST_SKIP() << unwritable.why_not();
    reason = unwritable.reason();
    ConsoleCapture console;
    EXPECT_FALSE(decode_gz_file(tree.path("a.GZ")));
    output = console.text();
    errors = console.errors();
  }
  EXPECT_EQ(output, lines({"Failed to create output file."}));
  EXPECT_EQ(errors, "elixir-unpack: " + tree.path("a") + ": " + reason +
                        "\nelixir-unpack: The folder is protected: copy the game folder to a "
                        "folder you own, or run the tool as administrator.\n");
  EXPECT_EQ(tree.read_file("a"), "kept");
}

TEST(HostileInput, ReadOnlyOutputIsNotReplaced) { expect_unwritable_output_kept(false); }

TEST(HostileInput, ImmutableOutputIsNotReplaced) { expect_unwritable_output_kept(true); }

// Names in UTF-8, which both the tool and the tests use on Linux and on
// Windows, where the tool's names reach the system as UTF-16.
TEST(HostileInput, NamesBeyondAscii) {
  const TempTree tree;
  tree.make_directory("donn\xC3\xA9" "es");
  tree.write_file(
      "donn\xC3\xA9"
      "es/musique \xC3\xA0 \xC3\xA9t\xC3\xA9.GZ",
      chunked_file_of({"la"}));
  tree.write_file("\xC3\xA9t\xC3\xA9.ELIXIR", earc_archive({{"caf\xC3\xA9.txt", "noir"}}));
  const Reported<int> run = run_tool_in(tree);
  EXPECT_EQ(run.result, 0);
  const std::string gz = tree.path("donn\xC3\xA9" "es/musique \xC3\xA0 \xC3\xA9t\xC3\xA9.GZ");
  EXPECT_EQ(run.output, piped_lines({"STAGE 1", "Processing .GZ files...", progress(1, 1, gz), "",
                                     "STAGE 2", "Processing .ELIXIR files...",
                                     progress(1, 1, tree.path("\xC3\xA9t\xC3\xA9.ELIXIR")), ""}));
  EXPECT_EQ(tree.read_file("donn\xC3\xA9" "es/musique \xC3\xA0 \xC3\xA9t\xC3\xA9"), "la");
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
  ASSERT_TRUE(collect_files(".GZ", tree.root(), paths));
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
  EXPECT_TRUE(collect_files(".GZ", tree.root(), paths));
  EXPECT_TRUE(paths == expected) << "the 10,000 paths differ from their byte order";
}

// 100,000 entries natively; fewer where creating a file is slow.
TEST(HostileInput, ArchiveOfAHundredThousandEntries) {
  const int count = static_cast<int>(test_platform::kManyFiles);
  std::vector<EarcEntryFixture> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back({"e" + std::to_string(i), i % 3 == 0 ? "" : std::to_string(i)});
  }
  const TempTree tree;
  tree.write_file("many.ELIXIR", earc_archive(entries));
  const Reported<bool> extracted = extract(tree.path("many.ELIXIR"));
  EXPECT_TRUE(extracted.result);
  EXPECT_EQ(extracted.output, "");
  EXPECT_EQ(tree.read_file("many/e0"), "");
  EXPECT_EQ(tree.read_file("many/e1"), "1");
  const int last = count - 1;
  EXPECT_EQ(tree.read_file("many/e" + std::to_string(last)),
            last % 3 == 0 ? "" : std::to_string(last));
  EXPECT_EQ(tree.listing().size(), 2u + test_platform::kManyFiles);
}

// Searches a tree whose one file lies `below` (relative, ending in '/') a
// folder whose full path holds `length` bytes: the file is found where the
// whole path fits, or the search ends with its line.
void expect_search_of_folder_of_length(std::size_t length, bool fits,
                                       const std::string& below = "") {
  SCOPED_TRACE(length);
  const TempTree tree;
  const std::string folder = folder_names_of_length(tree, length);
  ASSERT_FALSE(folder.empty());
  const DeepFolder deep(tree, folder, [&](const std::string& staging) {
    if (!below.empty()) tree.make_directory(staging + below);
    tree.write_file(staging + below + "f.GZ", "");
  });
  ASSERT_TRUE(deep.made());
  PathList paths;
  const Reported<bool> reported =
      run_reported([&] { return collect_files(".GZ", tree.root(), paths); });
  if (fits) {
    EXPECT_TRUE(reported.result);
    EXPECT_EQ(paths, PathList{tree.path(folder + below + "f.GZ")});
    EXPECT_EQ(reported.output, "");
  } else {
    EXPECT_FALSE(reported.result);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(reported.output, lines({"Could not build wildcard path."}));
  }
}

// Folders that fill the directory piece, which the search finds, and one
// character more, which ends the search with its line: it never crashes or
// lists a path that was cut. On Windows the directory piece is as long as
// the system's own paths, longer than any folder the tests can make; see
// FoldersPastWhatTheSystemListsEndTheSearch.
TEST(HostileInput, FoldersAtAndOverTheDirectoryCapacity) {
  const std::size_t capacity = platform::kPieceCapacities.directory;
  {
    const TempTree probe;
    if (folder_names_of_length(probe, capacity).empty()) {
      GTEST_SKIP() << "the temporary folder's path is too long";
    }
    const DeepFolder longest(probe, folder_names_of_length(probe, capacity + 1),
                             [](const std::string&) {});
    if (!longest.made()) GTEST_SKIP() << "the system refuses paths that long";
  }
  expect_search_of_folder_of_length(capacity, true);
  expect_search_of_folder_of_length(capacity + 1, false);
}

// A folder far past MAX_PATH is found; one past the longest path the
// system lists (under Wine, Linux's PATH_MAX) ends the search with its
// line, and a system that lists it (Windows itself) has it found. The
// deepest folders are named only inside the short folder they are made in.
TEST(HostileInput, FoldersPastWhatTheSystemListsEndTheSearch) {
  expect_search_of_folder_of_length(1500, true);
  const std::string below = std::string(150, 'x') + "/" + std::string(150, 'y') + "/";
  const TempTree tree;
  const std::string folder = folder_names_of_length(tree, 4000);
  ASSERT_FALSE(folder.empty());
  bool listed = false;
  {
    const DeepFolder deep(tree, folder, [&](const std::string& staging) {
      tree.make_directory(staging + below);
    });
    if (!deep.made()) GTEST_SKIP() << "the system refuses paths that long";
    listed = test_platform::can_list(tree.path(folder + below));
  }
  expect_search_of_folder_of_length(4000, listed, below);
}

// Linux: a link to the tool that the user put in a game folder unpacks that
// game folder when it is started by its path, from any folder, and nothing
// of the folder where the tool's real file lies; the lines name the game
// folder's canonical path. A name found through PATH (no '/') tells nothing
// of its folder, nor does /proc/self/exe, which names the running tool from
// a folder of /proc: the tool's real folder is unpacked.
TEST(HostileInput, ALinkToTheToolUnpacksTheFolderItWasStartedIn) {
  if (kWindowsNames) GTEST_SKIP() << "Windows starts the tool by its own path, whatever its name";
  const TempTree tree;
  tree.make_directory("bin");
  tree.make_directory("game");
  tree.make_directory("elsewhere");
  const std::string tool = tree.path("bin/" + tool_file_name());
  test_platform::copy_executable(test_platform::tool_executable(), tool);
  tree.write_file("bin/own.GZ", chunked_file_of({"the tool's folder"}));
  tree.write_file("game/g.GZ", chunked_file_of({"the game's folder"}));
  ASSERT_TRUE(test_platform::create_file_link(tool, tree.path("game/" + tool_file_name())));
  const std::string canonical_root =
      test_platform::narrow_path(std::filesystem::canonical(tree.root())) + "/";
  const auto lines_for = [&](const std::string& input) {
    return piped_lines({"STAGE 1", "Processing .GZ files...", progress(1, 1, canonical_root + input),
                        "", "STAGE 2", "Processing .ELIXIR files...", kNothingInTree, ""});
  };

  std::string output;
  // By its path, with ".." in it, from another folder.
  EXPECT_EQ(test_platform::run_program("../game/" + tool_file_name(), {}, tree.path("elsewhere"),
                                       output),
            0);
  EXPECT_EQ(output, lines_for("game/g.GZ"));
  EXPECT_EQ(tree.read_file("game/g"), "the game's folder");
  EXPECT_FALSE(tree.exists("bin/own"));

  // Through PATH.
  EXPECT_EQ(test_platform::run_program("/bin/sh",
                                       {"-c", "PATH=\"$1\" exec " + tool_file_name(), "sh",
                                        tree.path("game")},
                                       tree.path("elsewhere"), output),
            0);
  EXPECT_EQ(output, lines_for("bin/own.GZ"));
  EXPECT_EQ(tree.read_file("bin/own"), "the tool's folder");

  // By the link, under the name /proc/self/exe.
  std::filesystem::remove(test_platform::file_path(tree.path("bin/own")));
  if (!std::filesystem::exists("/bin/bash")) {
    GTEST_SKIP() << "no bash here to start a program under another name";
  }
  EXPECT_EQ(test_platform::run_program("/bin/bash",
                                       {"-c", "exec -a /proc/self/exe \"$1\"", "bash",
                                        tree.path("game/" + tool_file_name())},
                                       tree.path("elsewhere"), output),
            0);
  EXPECT_EQ(output, lines_for("bin/own.GZ"));
  EXPECT_EQ(tree.read_file("bin/own"), "the tool's folder");
}

// Linux: the tool started through the dynamic loader, as a program on a
// noexec mount is started (ld-linux-x86-64.so.2 ./elixir-unpack), unpacks
// the folder it lies in, never the loader's. A copy of the loader lies in a
// folder of its own beside a .GZ, which stays as it was. The tool is named
// by its full path from another folder, by ./ from its own folder, by its
// full path in a folder with a newline in its name, and by a link in the
// game folder to its file elsewhere, which unpacks the game folder as a
// direct start does. Then, once that holds, through the
// system's own loader, whose folder holds the system's libraries.
TEST(HostileInput, AStartThroughTheLoaderUnpacksTheToolsFolder) {
  if (kWindowsNames) GTEST_SKIP() << "Windows starts the tool by its own path, whatever its name";
  const std::string tool = test_platform::tool_executable();
  const std::string system_loader = test_platform::dynamic_loader_of(tool);
  if (system_loader.empty()) GTEST_SKIP() << "the tool is static: no loader starts it";
  struct LoaderCase {
    const char* label;
    std::string game;      // the game folder, in the tree
    std::string tool_in;   // the folder of the tool's file; a link to it lies in the game folder
    bool from_own_folder;  // started from the game folder as ./elixir-unpack
  };
  const LoaderCase cases[] = {
      {"by its path", "game/", "game/", false},
      {"by ./ from its own folder", "game/", "game/", true},
      {"a newline in the game folder's name", "a game\nwith two lines/", "a game\nwith two lines/",
       false},
      {"by a link in the game folder", "game/", "bin/", false},
  };
  for (const LoaderCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    tree.make_directory(c.game);
    tree.make_directory("loader");
    tree.make_directory("elsewhere");
    const std::string loader =
        tree.path("loader/" + std::filesystem::path(system_loader).filename().string());
    test_platform::copy_executable(system_loader, loader);
    if (c.tool_in != c.game) {
      tree.make_directory(c.tool_in);
      tree.write_file(c.tool_in + "own.GZ", chunked_file_of({"the tool's folder"}));
    }
    test_platform::copy_executable(tool, tree.path(c.tool_in + tool_file_name()));
    if (c.tool_in != c.game) {
      ASSERT_TRUE(test_platform::create_file_link(tree.path(c.tool_in + tool_file_name()),
                                                  tree.path(c.game + tool_file_name())));
    }
    tree.write_file("loader/beside.GZ", chunked_file_of({"the loader's folder"}));
    tree.write_file(c.game + "g.GZ", chunked_file_of({"the game's folder"}));
    std::vector<std::string> listed = tree.listing();
    const std::string canonical_root =
        test_platform::narrow_path(std::filesystem::canonical(tree.root())) + "/";

    std::string output;
    const int status =
        c.from_own_folder
            ? test_platform::run_program(loader, {"./" + tool_file_name()}, tree.path(c.game),
                                         output)
            : test_platform::run_program(loader, {tree.path(c.game + tool_file_name())},
                                         tree.path("elsewhere"), output);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, piped_lines(run_ending_in_stage(
                          1, {progress(1, 1, canonical_root + c.game + "g.GZ"), "", "STAGE 2",
                              "Processing .ELIXIR files...", kNothingInTree, ""})));
    listed.push_back(c.game + "g");
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(tree.listing(), listed);
    EXPECT_EQ(tree.read_file("loader/beside.GZ"), chunked_file_of({"the loader's folder"}));
    if (tree.exists(c.game + "g")) {
      EXPECT_EQ(tree.read_file(c.game + "g"), "the game's folder");
    }
  }
  // A start that searched the system loader's folder would work on the
  // system's own files.
  if (HasFailure()) return;

  const TempTree tree;
  tree.make_directory("game");
  test_platform::copy_executable(tool, tree.path("game/" + tool_file_name()));
  tree.write_file("game/g.GZ", chunked_file_of({"the game's folder"}));
  std::string output;
  EXPECT_EQ(test_platform::run_program(system_loader, {"./" + tool_file_name()}, tree.path("game"),
                                       output),
            0);
  const std::string canonical_game =
      test_platform::narrow_path(std::filesystem::canonical(tree.path("game"))) + "/";
  EXPECT_EQ(output, piped_lines(run_ending_in_stage(
                        1, {progress(1, 1, canonical_game + "g.GZ"), "", "STAGE 2",
                            "Processing .ELIXIR files...", kNothingInTree, ""})));
  EXPECT_EQ(tree.read_file("game/g"), "the game's folder");
}

// An executable far down a tree. On POSIX, where the system cannot give
// the executable's own path (longer than it reports), there is no tree to
// work on: the tool does not fall back to the folder it was started from,
// each stage ends with the search's line, and nothing is read or written
// there. On Windows the system gives the path at any length it can start,
// and the tool unpacks its own folder.
//
// The folders are named in kana, three bytes a character in UTF-8. On
// Windows the folder's own path passes MAX_PATH (260) in bytes while its
// UTF-16 form stays short enough to be started. On POSIX the tool is
// started through a short link to a folder that can still be named, by a
// name that leads on into a subfolder whose path passes PATH_MAX: neither
// that folder's canonical path nor the executable's own can be had.
TEST(HostileInput, ExecutableBeyondThePathLimit) {
  const TempTree tree;
  const std::string kana = "\xE3\x81\x82";  // HIRAGANA LETTER A
  const std::size_t limit = test_platform::kPathLimit;
  const std::string folder =
      folder_names_of_length(tree, kWindowsNames ? limit + 40 : limit - 8, kana);
  if (folder.empty()) GTEST_SKIP() << "the temporary folder's path is too long";
  const std::string beyond = kWindowsNames ? "" : std::string(100, 'b') + "/";
  const DeepFolder deep(tree, folder, [&](const std::string& staging) {
    if (!beyond.empty()) tree.make_directory(staging + beyond);
    test_platform::copy_executable(test_platform::tool_executable(),
                                   tree.path(staging + beyond + tool_file_name()));
    tree.write_file(staging + beyond + "own.GZ", chunked_file_of({"own folder"}));
  });
  if (!deep.made()) GTEST_SKIP() << "the system refuses paths that long";
  std::string start = tree.path(folder);
  if (!kWindowsNames) {
    ASSERT_TRUE(test_platform::create_folder_link(tree.path(deep.path()), tree.path("short")));
    start = tree.path("short/" + beyond);
  }

  const TempTree started_from;
  started_from.write_file("a.GZ", chunked_file_of({earc_archive({{"x", "1"}})}));
  started_from.write_file("b.ELIXIR", earc_archive({{"y", "2"}}));
  const Snapshot before = snapshot(started_from);
  std::string output;
  const int status = test_platform::run_program(start + tool_file_name(), {},
                                                started_from.root(), output);
  // Wine starts no program whose path is MAX_PATH characters or longer.
  if (status == -1) GTEST_SKIP() << "programs cannot be started by so long a path here";
  EXPECT_EQ(status, 0);
  if (kWindowsNames) {
    EXPECT_EQ(output, piped_lines({"STAGE 1", "Processing .GZ files...",
                                   progress(1, 1, tree.path(folder + "own.GZ")), "", "STAGE 2",
                                   "Processing .ELIXIR files...",
                                   "No files found in current directory or subdirectories.", ""}));
    EXPECT_EQ(tree.read_file(folder + "own"), "own folder");
  } else {
    EXPECT_EQ(output, piped_lines({"STAGE 1", "Processing .GZ files...",
                                   "Could not build wildcard path.", "", "STAGE 2",
                                   "Processing .ELIXIR files...",
                                   "Could not build wildcard path.", ""}));
  }
  EXPECT_EQ(snapshot(started_from), before);
}

}  // namespace
