// An output that a failure leaves incomplete is named on standard error,
// after the failure's cause, with what it holds and what to do with it, and
// the run keeps it for the verdict; a file that was there and that the
// failure left as it was is no such output. Standard output stays as it is.

#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kCause = "elixir-unpack: ";
const std::string kRepair = kCause + kRemedyRepair;

std::string left_by_damage(const std::string& output, const std::string& amount) {
  return kCause + output + ": the file stays incomplete, holding " + amount +
         "; delete it before you start the game, or run the tool again once the game's files are "
         "repaired";
}

// One case: the lines it prints, the files it leaves and the outputs the
// run keeps as incomplete.
struct Expected {
  std::vector<std::string> output;
  std::vector<std::string> errors;
  std::vector<std::pair<std::string, std::string>> files;  // path in the tree, content
  std::vector<std::string> incomplete;
};
struct Case {
  std::string name;
  std::function<Operation(const TempTree& tree, Expected& expected)> set_up;
};

// A chunk of 1000 bytes whose check is wrong, after `first`.
std::string damaged_after(const std::string& first) {
  return chunked_file({zlib_stream(first), with_wrong_check(zlib_stream(std::string(1000, 'x')))});
}

std::vector<std::string> data_error_lines() {
  const std::string damaged = with_wrong_check(zlib_stream(std::string(1000, 'x')));
  return {" total_in = " + std::to_string(damaged.size()), kZlibDataError, kZlibFailure};
}

std::string data_error_cause(const TempTree& tree, const std::string& input,
                             const std::string& first) {
  return kCause + tree.path(input) + ": damaged data: chunk 2 at byte " +
         std::to_string(4 + zlib_stream(first).size()) + ": zlib: incorrect data check";
}

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      // More than one block of the output reaches the file before the
      // failure, and what was decoded of it after that block too.
      {"DamagedChunkAfterSeveralBlocks",
       [](const TempTree& tree, Expected& expected) {
         const std::string first = sample_bytes(600000);
         tree.write_file("bgm 音楽.pak.GZ", damaged_after(first));
         expected = {data_error_lines(),
                     {data_error_cause(tree, "bgm 音楽.pak.GZ", first), kRepair,
                      left_by_damage(tree.path("bgm 音楽.pak"), "600.0 kB")},
                     {{"bgm 音楽.pak", first}},
                     {tree.path("bgm 音楽.pak")}};
         return decoding(tree.path("bgm 音楽.pak.GZ"));
       }},
      // The next run would read it before its input: it is to go first.
      {"OutputThatTheToolReads",
       [](const TempTree& tree, Expected& expected) {
         tree.write_file("a.GZ.GZ", damaged_after("abc"));
         expected = {data_error_lines(),
                     {data_error_cause(tree, "a.GZ.GZ", "abc"), kRepair,
                      kCause + tree.path("a.GZ") +
                          ": the file stays incomplete, holding 3 B; delete it before you run "
                          "the tool again, which would read it first"},
                     {{"a.GZ", "abc"}},
                     {tree.path("a.GZ")}};
         return decoding(tree.path("a.GZ.GZ"));
       }},
      // Chunk 1 decodes to nothing: the file that was there is not emptied.
      {"OutputThatWasThereAndIsUnchanged",
       [](const TempTree& tree, Expected& expected) {
         const std::string first = zlib_stream("");
         tree.write_file("k", "kept");
         tree.write_file("k.GZ", chunked_file({first}) + be32(100) + "short");
         expected = {{kReadFailure},
                     {kCause + tree.path("k.GZ") + ": the file ends early: chunk 2 at byte " +
                          std::to_string(4 + first.size()) +
                          " claims more bytes than the file holds: 100 bytes, of which 5 are left",
                      kRepair},
                     {{"k", "kept"}},
                     {}};
         return decoding(tree.path("k.GZ"));
       }},
      // Entry 2's file is made before its data are found missing: it is
      // left empty, of the size the table gives it.
      {"EntryPastTheEndAfterAnEntryWritten",
       [](const TempTree& tree, Expected& expected) {
         tree.write_file("m.ELIXIR", earc_header(112, 2) + earc_row(4, "one.bin") +
                                         earc_row(3000, "map.bin") + "data");
         expected = {{kReadFailure},
                     {kCause + tree.path("m.ELIXIR") +
                          ": the file ends early: entry 2's data run to byte 3144, past the "
                          "archive's 144 bytes",
                      kRepair, left_by_damage(tree.path("m/map.bin"), "0 B of 3.0 kB")},
                     {{"m/one.bin", "data"}, {"m/map.bin", ""}},
                     {tree.path("m/map.bin")}};
         return extracting(tree.path("m.ELIXIR"));
       }},
      {"EntryPastTheEndOverAFileThatWasThere",
       [](const TempTree& tree, Expected& expected) {
         tree.make_directory("m");
         tree.write_file("m/map.bin", "old map");
         tree.write_file("m.ELIXIR", earc_header(56, 1) + earc_row(3000, "map.bin") + "data");
         expected = {{kReadFailure},
                     {kCause + tree.path("m.ELIXIR") +
                          ": the file ends early: entry 1's data run to byte 3084, past the "
                          "archive's 88 bytes",
                      kRepair},
                     {{"m/map.bin", "old map"}},
                     {}};
         return extracting(tree.path("m.ELIXIR"));
       }},
  };
  return table;
}

class IncompleteOutputs : public testing::TestWithParam<Case> {};

// A write that fails for another reason than a full disk: the cause says
// why, and the line after it names the file, for the failure to be put
// right. The limit lets the first of the decoded blocks and part of the
// second reach the file.
TEST(IncompleteOutputs, AWriteThatFailsLeavesTheFileNamed) {
  const TempTree tree;
  tree.write_file("big.GZ", chunked_file({zlib_stream(std::string(1 << 20, 'z'))}));
  TestRun test_run;
  Reported<bool> run;
  {
    const test_platform::FileSizeLimit limit(300000);
    if (!limit.active()) GTEST_SKIP() << "Windows sets no limit on the size of a file";
    run = run_reported([&] { return decode_gz_file(tree.path("big.GZ"), test_run); });
  }
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.output, lines({"ZLIB error writing data.", kZlibFailure}));
  EXPECT_EQ(run.errors,
            lines({kCause + tree.path("big") + ": File too large",
                   kCause + tree.path("big") +
                       ": the file stays incomplete, holding 300.0 kB; delete it before you start "
                       "the game, or run the tool again once the failure above is put right"}));
  EXPECT_EQ(tree.read_file("big"), std::string(300000, 'z'));
  EXPECT_EQ(test_run.incomplete_outputs(), std::vector<std::string>{tree.path("big")});
}

TEST_P(IncompleteOutputs, NamedAfterTheCauseAndKeptForTheVerdict) {
  const TempTree tree;
  Expected expected;
  const Operation operation = GetParam().set_up(tree, expected);
  TestRun test_run;
  const Reported<bool> run = run_reported([&] { return operation(test_run); });
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.output, lines(expected.output));
  EXPECT_EQ(run.errors, lines(expected.errors));
  for (const auto& [name, content] : expected.files) EXPECT_EQ(tree.read_file(name), content);
  EXPECT_EQ(test_run.incomplete_outputs(), expected.incomplete);
}

INSTANTIATE_TEST_SUITE_P(Table, IncompleteOutputs, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

}  // namespace
