// Links, pipes and devices where an input or an output lies: each ends in
// the right line, with nothing lost and nothing written where it does not
// belong.

#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"
#include "platform/process.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "hostile_input.h"
#include "link_tree.h"
#include "snapshot.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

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
  EXPECT_EQ(run.output, piped_lines({kStageOne, kGzDescription, progress(1, 2, tree.path("a.GZ")),
                                     progress(2, 2, tree.path("out1/o.GZ")), "", kStageTwo,
                                     kElixirDescription, kNothingInTree, ""}));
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
      progress(1, 1, tree.path(std::string("game/") + c.input)), kCreateFailure};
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
  const std::string bytes =
      c.stage == 1 ? chunked_file_of({"over itself"}) : earc_archive({{"self", "over itself"}});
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
  EXPECT_EQ(run.output, lines({kCreateFailure}));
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
// is refused with kOpenFailure, at once, and nothing appears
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
    EXPECT_EQ(run.output, lines({kOpenFailure}));
    EXPECT_EQ(tree.listing(), before);
  }
  if (!links || test_platform::kListsOnlyFoldersAndRegularFiles) return;
  const Reported<int> run = run_tool_at(tree.path("game/"));
  EXPECT_EQ(run.result, 0);
  const std::vector<std::string> listed = {kStageOne, kGzDescription};
  EXPECT_EQ(run.output.substr(0, piped_lines(listed).size()), piped_lines(listed));
  EXPECT_NE(run.output.find(piped_lines({kOpenFailure})), std::string::npos);
}

// Devices linked as outputs, through the whole tool: on POSIX a full disk
// ends the run and /dev/null takes the data; Windows writes to no device.
TEST(HostileInput, DevicesAsOutputsGetTheirBuildsLine) {
  if (!file_links_can_be_made_to("/dev/full")) GTEST_SKIP() << "no /dev/full to link to here";
  const char* const refused = kCreateFailure;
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
    std::vector<std::string> expected = {kStageOne, kGzDescription,
                                         progress(1, 2, tree.path("a.GZ"))};
    if (!test_platform::kWritesToDevices) {
      expected.push_back(refused);
    } else if (full) {
      expected.push_back(kWriteFailure);
    } else {
      expected.insert(expected.end(), {progress(2, 2, tree.path("b.GZ")), "", kStageTwo,
                                       kElixirDescription, kNothingInTree, ""});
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
  tree.open_to_every_user();
  tree.write_file("a.GZ", chunked_file_of({"new"}));
  tree.write_file("a", "kept");
  std::string output;
  std::string errors;
  std::string reason;
  {
    const test_platform::ReadOnlyFile unwritable(tree.path("a"), immutable);
    if (!unwritable.active()) GTEST_SKIP() << unwritable.why_not();
    reason = unwritable.reason();
    // The system's own answer for the user the run has now, which it
    // would have given first had the process started as that user.
    TestRun run(platform::runs_elevated());
    ConsoleCapture console;
    EXPECT_FALSE(decode_gz_file(tree.path("a.GZ"), run));
    output = console.text();
    errors = console.errors();
  }
  const std::string remedy =
      immutable ? kRemedyFileImmutable
      : test_platform::kWindowsNames
          ? "the file is read-only: clear its Read-only box in its Properties, then run again"
          : "the file is protected: give this user the right to change it, or run the tool with "
            "sudo";
  EXPECT_EQ(output, lines({kCreateFailure}));
  EXPECT_EQ(errors, "elixir-unpack: " + tree.path("a") + ": " + reason +
                        "\nelixir-unpack: " + remedy + "\n");
  EXPECT_EQ(tree.read_file("a"), "kept");
}

TEST(HostileInput, ReadOnlyOutputIsNotReplaced) { expect_unwritable_output_kept(false); }

TEST(HostileInput, ImmutableOutputIsNotReplaced) { expect_unwritable_output_kept(true); }

}  // namespace
