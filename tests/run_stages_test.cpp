/*
 * Runs stages over temporary trees and checks the console lines, the order in which files are
 * handled, the tally a run leaves and the verdict worded from it. Recording stages, which do no
 * work, show order and stopping apart from any decoding; the production stages then run over small
 * real inputs. run_stages fills a RunTally while the run object gathers shortfalls, incomplete
 * outputs and bytes written, and verdict_of and verdict_colour read these afterwards. A tally and
 * a run object therefore belong to a single run, and the cases make new ones.
 */
#include "driver/run_stages.h"
#include "driver/program_directory.h"
#include "paths/path_pieces.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// Stages that run over ".AAA" and then ".BBB" files, recording every path
// they are handed and failing on the one named `failing`.
struct RecordingStages {
  // Holds the failing path as well, since a path is recorded before it is compared. Both stages
  // write to this one list, so it also shows the order across stages.
  std::vector<std::string> calls;
  // Left empty, it matches no file, and each operation succeeds.
  std::string failing;

  // The operations keep a pointer to this object, so it must stay in place and outlive the stages
  // it gives out.
  std::vector<Stage> stages() {
    auto operation = [this](const FoundPath& file, io::Run& run) {
      const std::string& path = file.path();
      calls.push_back(path);
      // The failure's result is handed straight back, and that false is what ends the run; the
      // message goes to standard output and the cause to standard error.
      return path == failing ? run.report_failure("Operation failed.", Cause{path, "it failed"})
                             : true;
    };
    return {{kStageOne, ".AAA", operation}, {kStageTwo, ".BBB", operation}};
  }
};

// Runs the recording stages with a new tally and run object and returns the result with the
// captured output. Both objects are gone afterwards, so a test that checks the tally calls
// run_stages itself.
Reported<bool> run(RecordingStages& recording, const std::string& root) {
  return run_reported([&] {
    RunTally tally;
    TestRun run;
    return run_stages(root, recording.stages(), tally, run);
  });
}

// Finding nothing is no failure: the first stage ends with its empty line, the second still runs,
// and the result is true.
TEST(RunStages, EmptyTreeWritesHeadingsMessagesAndEmptyLines) {
  TempTree tree;
  RecordingStages recording;
  const Reported<bool> r = run(recording, tree.root());
  EXPECT_TRUE(r.result);
  EXPECT_EQ(r.output, lines({kStageOne, "Processing .AAA files...", kNothingInTree, "", kStageTwo,
                             "Processing .BBB files...", kNothingInTree, ""}));
  EXPECT_TRUE(recording.calls.empty());
}

// Numbers and counts start again with each stage: 1 of 2 and 2 of 2, then 1 of 1, not 3 of 3. The
// empty line closes a stage that succeeded.
TEST(RunStages, EveryFileOfBothStagesInOrder) {
  TempTree tree;
  tree.write_file("1.AAA", "");
  tree.write_file("2.AAA", "");
  tree.write_file("x.BBB", "");
  RecordingStages recording;
  const Reported<bool> r = run(recording, tree.root());
  EXPECT_TRUE(r.result);
  EXPECT_EQ(r.output,
            lines({kStageOne, "Processing .AAA files...", progress(1, 2, tree.path("1.AAA")),
                   progress(2, 2, tree.path("2.AAA")), "", kStageTwo, "Processing .BBB files...",
                   progress(1, 1, tree.path("x.BBB")), ""}));
  EXPECT_EQ(recording.calls,
            (std::vector<std::string>{tree.path("1.AAA"), tree.path("2.AAA"), tree.path("x.BBB")}));
}

TEST(RunStages, FailureInStageOneEndsTheRunBeforeStageTwo) {
  TempTree tree;
  for (const char* name : {"1.AAA", "2.AAA", "3.AAA", "x.BBB"}) tree.write_file(name, "");
  RecordingStages recording;
  recording.failing = tree.path("2.AAA");
  const Reported<bool> r = run(recording, tree.root());
  EXPECT_FALSE(r.result);
  // The count stays 3, as the files are found before the first is handled, though 3.AAA is never
  // reached. No empty line and no second heading follow the failure.
  EXPECT_EQ(r.output,
            lines({kStageOne, "Processing .AAA files...", progress(1, 3, tree.path("1.AAA")),
                   progress(2, 3, tree.path("2.AAA")), "Operation failed."}));
  EXPECT_EQ(recording.calls, (std::vector<std::string>{tree.path("1.AAA"), tree.path("2.AAA")}));
}

// With no file left to skip, only the result, the message and the missing empty line tell this
// failure from a success.
TEST(RunStages, FailureOfTheLastFileOfStageTwoWritesNoEmptyLine) {
  TempTree tree;
  tree.write_file("a.BBB", "");
  tree.write_file("b.BBB", "");
  RecordingStages recording;
  recording.failing = tree.path("b.BBB");
  const Reported<bool> r = run(recording, tree.root());
  EXPECT_FALSE(r.result);
  EXPECT_EQ(r.output, lines({kStageOne, "Processing .AAA files...", kNothingInTree, "", kStageTwo,
                             "Processing .BBB files...", progress(1, 2, tree.path("a.BBB")),
                             progress(2, 2, tree.path("b.BBB")), "Operation failed."}));
}

TEST(RunStages, ThousandFilesAreCountedWithoutGrouping) {
  TempTree tree;
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    // Four padded digits make the order of the names the order of the numbers, so 0999.AAA is the
    // thousandth file, counting from 0000.
    std::snprintf(name, sizeof name, "%04d.AAA", i);
    tree.write_file(name, "");
  }
  RecordingStages recording;
  const Reported<bool> r = run(recording, tree.root());
  EXPECT_TRUE(r.result);
  EXPECT_EQ(recording.calls.size(), 1000u);
  // The whole progress line is looked for, so a count written with a separator, such as 1,000,
  // would not be found.
  EXPECT_NE(r.output.find(lines({progress(1000, 1000, tree.path("0999.AAA"))})), std::string::npos);
  EXPECT_NE(r.output.find(lines({progress(1, 1000, tree.path("0000.AAA"))})), std::string::npos);
}

// What ends a run that no operation's own failure ends: the run's result
// passes through; an exception becomes one last line. A stage whose file
// finds no memory ends there, as a failing file does.
TEST(RunStages, AnExceptionEndsTheRunWithOneLine) {
  struct ExceptionCase {
    const char* label;
    std::function<bool(io::Run&)> run;
    bool result;
    std::string output;
    // Empty for two reasons: the run succeeded and writes nothing, or the words are the library's
    // own and only their presence is checked.
    std::string errors;
    bool stopped;  // by the exception: a failure that returns is the run's own to tell
  };
  // The lambdas that only throw spell out their return type, since they would otherwise return
  // void and not fit the function type. The vector row asks for one element more than max_size(),
  // which throws std::length_error, an exception other than bad_alloc; the last row throws an int,
  // which has no what() to quote.
  const std::vector<ExceptionCase> cases = {
      {"a run that ends", [](io::Run&) { return true; }, true, "", "", false},
      {"a run that failed",
       [](io::Run& run) {
         return run.report_failure("Operation failed.", Cause{"x", "why"});
       },
       false, lines({"Operation failed."}), "elixir-unpack: x: why\n", false},
      {"no memory", [](io::Run&) -> bool { throw std::bad_alloc(); }, false, lines({kOutOfMemory}),
       "elixir-unpack: not enough memory\n", true},
      {"a vector longer than it can be",
       [](io::Run&) { return std::vector<char>(std::vector<char>().max_size() + 1).empty(); },
       false, lines({kUnexpectedFailure}), "", true},
      {"any other exception", [](io::Run&) -> bool { throw 7; }, false, lines({kUnexpectedFailure}),
       "elixir-unpack: an error that the tool has no words for\n", true},
  };
  for (const ExceptionCase& c : cases) {
    SCOPED_TRACE(c.label);
    ConsoleCapture console;
    RunTally tally;
    TestRun run;
    EXPECT_EQ(run_reporting_exceptions([&] { return c.run(run); }, tally, run), c.result);
    EXPECT_EQ(console.text(), c.output);
    // The standard library's words for a vector too long are its own.
    if (!c.errors.empty()) {
      EXPECT_EQ(console.errors(), c.errors);
    }
    // Holds for each row: a run that fails says something on standard error, and one that succeeds
    // says nothing. For the vector row this is the only check of that stream.
    EXPECT_EQ(console.errors().empty(), c.result);
    EXPECT_EQ(tally.stopped, c.stopped);
  }

  // The same exception, now thrown inside a stage. The wrapper and run_stages share one tally, so
  // what the stage had counted before the throw has to survive it: two files found, none handled,
  // and no entry for the second stage, which never began.
  TempTree tree;
  tree.write_file("a.AAA", "");
  tree.write_file("b.AAA", "");
  const std::vector<Stage> stages = {
      {kStageOne, ".AAA", [](const FoundPath&, io::Run&) -> bool { throw std::bad_alloc(); }},
      {kStageTwo, ".BBB", [](const FoundPath&, io::Run&) { return true; }}};
  RunTally tally;
  TestRun run;
  const Reported<bool> r = run_reported([&] {
    return run_reporting_exceptions([&] { return run_stages(tree.root(), stages, tally, run); },
                                    tally, run);
  });
  EXPECT_FALSE(r.result);
  EXPECT_EQ(r.output, lines({kStageOne, "Processing .AAA files...",
                             progress(1, 2, tree.path("a.AAA")), kOutOfMemory}));
  // The verdict tells the run as stopped at its first file.
  EXPECT_EQ(tally.stages, (std::vector<StageTally>{{2, 0}}));
  EXPECT_TRUE(tally.stopped);
}

TEST(RunStages, TheProgramDirectoryIsTheRootOfTheTestsTree) {
  // A file of an extension no other test uses, beside the test executable.
  const std::string probe = program_directory() + "run-stages-probe.AAA";
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  RecordingStages recording;
  const Reported<bool> r = run(recording, program_directory());
  // Removed before the checks, so that no later run meets the probe whatever they find.
  std::remove(probe.c_str());
  EXPECT_TRUE(r.result);
  // The exact comparison also demands that no other .AAA or .BBB file lies in the program's folder
  // or below it while this test runs.
  EXPECT_EQ(recording.calls, std::vector<std::string>{probe});
}

// The tally a run leaves, and the verdict a person then reads.
TEST(RunStages, TallyAndVerdict) {
  TempTree tree;
  tree.write_file("1.AAA", "");
  tree.write_file("2.AAA", "");
  tree.write_file("x.BBB", "");
  tree.write_file("y.BBB", "");
  tree.write_file("z.BBB", "");
  struct Row {
    // Serves twice: as the file to fail on, and as the input the tally must name. It is empty for
    // a run that reaches its end.
    std::string failing;
    std::vector<StageTally> stages;  // found, handled
    bool stopped;
  };
  // A file that fails counts as found but not as handled. Failing on 2.AAA gives {2, 1} and no
  // second entry, because stage two never starts; failing on y.BBB gives {3, 1} after a full {2,
  // 2}.
  for (const Row& row : std::vector<Row>{{"", {{2, 2}, {3, 3}}, false},
                                         {tree.path("2.AAA"), {{2, 1}}, true},
                                         {tree.path("y.BBB"), {{2, 2}, {3, 1}}, true}}) {
    SCOPED_TRACE(row.failing);
    RecordingStages recording;
    recording.failing = row.failing;
    RunTally tally;
    TestRun run;
    run_reported([&] { return run_stages(tree.root(), recording.stages(), tally, run); });
    EXPECT_EQ(tally.stages, row.stages);
    EXPECT_EQ(tally.stopped, row.stopped);
    // The input that stopped the run, for the verdict to name.
    EXPECT_EQ(tally.failed_input, row.failing);
    EXPECT_EQ(tally.root, tree.root());
  }

  // The production stages' words: .GZ files decoded, .ELIXIR archives unpacked.
  const std::vector<Stage>& stages = production_stages();
  const Shortfalls none;
  // One folder noted twice, as when the searches of both stages meet it. The verdict has to name
  // it once.
  Shortfalls folder_twice;
  folder_twice.add(Shortfall::folder_not_searched, "/game/locked/", "Permission denied");
  folder_twice.add(Shortfall::folder_not_searched, "/game/locked/", "Permission denied");
  Shortfalls two_folders;
  two_folders.add(Shortfall::folder_not_searched, "/game/a/", "Permission denied");
  two_folders.add(Shortfall::folder_not_searched, "/game/b/", "No such file or directory");
  // No path, only a reason: the verdict then gives the reason alone, with no folder and no remedy.
  Shortfalls no_root;
  no_root.add(Shortfall::folder_not_searched, "", "the folder of the tool's executable is unknown");
  no_root.add(Shortfall::folder_not_searched, "", "the folder of the tool's executable is unknown");
  // Three chunks in two files: the count is of chunks, while a.GZ is named once although it lost
  // two.
  Shortfalls several;
  several.add(Shortfall::chunk_passed_over, "/game/a.GZ");
  several.add(Shortfall::chunk_passed_over, "/game/a.GZ");
  several.add(Shortfall::chunk_passed_over, "/game/b.GZ");
  several.add(Shortfall::stream_cut_short, "/game/b.GZ");
  several.add(Shortfall::second_stream, "/game/c.GZ");
  several.add(Shortfall::entry_replaced, "/game/x.ELIXIR");
  // Five files, more than the verdict lists: it names the first three and sums up the rest as 2
  // more.
  Shortfalls in_many_files;
  for (const char* name : {"/g/1.GZ", "/g/2.GZ", "/g/3.GZ", "/g/4.GZ", "/g/5.GZ"}) {
    in_many_files.add(Shortfall::chunk_passed_over, name);
  }
  Shortfalls one_chunk;
  one_chunk.add(Shortfall::chunk_passed_over, "/game/bgm.pak.GZ");
  // The chunk was noted first, yet the verdict puts the folder first and the chunk after it,
  // behind the word Besides.
  Shortfalls folder_and_chunk = one_chunk;
  folder_and_chunk.add(Shortfall::folder_not_searched, "/game/locked/", "Permission denied");
  const std::vector<std::string> left_none;
  const std::vector<std::string> left_one = {"/game/m/map.bin"};
  // A run that ran to its end, or stopped at `input`, in /game/.
  const auto ran = [](std::vector<StageTally> counts, bool elsewhere = false) {
    // The last field tells a run started from another folder. It matters here when nothing was
    // found: the verdict then explains that the tool works on the folder it lies in.
    return RunTally{std::move(counts), false, "", "/game/", elsewhere};
  };
  const auto stopped_at = [](std::vector<StageTally> counts, std::string input) {
    return RunTally{std::move(counts), true, std::move(input), "/game/", false};
  };
  // Walks the kinds by number, so they must run from 0 without a gap. A kind added to the
  // enumeration changes this verdict, and its words then belong in the expected text below. The
  // reason is given to each kind but shows only for folders.
  Shortfalls two_of_each;
  for (std::size_t kind = 0; kind < kShortfallKinds; ++kind) {
    for (const char* path : {"/game/a/", "/game/b/"}) {
      two_of_each.add(static_cast<Shortfall>(kind), path, "Permission denied");
    }
  }
  // The reference members bind to the named objects above. A temporary written into a row would be
  // gone once the vector has copied that row, leaving the reference dangling.
  struct VerdictRow {
    RunTally tally;
    const Shortfalls& shortfalls;
    const std::vector<std::string>& incomplete;
    std::uint64_t bytes;
    double seconds;
    std::string verdict;
  };
  // The remedy for a single folder; rows with two folders spell out the plural wording themselves.
  const std::string give_right =
      "Give this user the right to read that folder, or move it out of the game's folder, run the "
      "tool, then move it back.";
  // Sizes are in decimal units with one decimal place from kB on: 4'200'000'000 gives 4.2 GB,
  // 200'000 gives 200.0 kB, and 812 stays 812 B. Times have one place too, so 12.34 becomes 12.3
  // s, while 0.04 is told as under 0.1 s rather than as zero. In a stopped run the noun follows
  // the files found and the verb the files handled: 1 of 5 files was, 0 of 1 file was, 0 of 3
  // files were.
  const std::vector<VerdictRow> rows = {
      {ran({{12, 12}, {3, 3}}), none, left_none, 4'200'000'000, 12.34,
       "Done: 12 files decoded, 3 archives unpacked, 4.2 GB written in 12.3 s."},
      {ran({{1, 1}, {1, 1}}), none, left_none, 812, 0.1,
       "Done: 1 file decoded, 1 archive unpacked, 812 B written in 0.1 s."},
      {ran({{1, 1}, {0, 0}}), none, left_none, 812, 0.04,
       "Done: 1 file decoded, 0 archives unpacked, 812 B written in under 0.1 s."},
      {ran({{0, 0}, {0, 0}}), none, left_none, 0, 0.4,
       "Nothing to unpack here: no .GZ or .ELIXIR file lies in /game/ or below it. Put the tool "
       "in the game's folder and start it there."},
      {ran({{0, 0}, {0, 0}}, true), none, left_none, 0, 0.4,
       "Nothing to unpack in /game/, the folder the tool lies in: no .GZ or .ELIXIR file lies "
       "there or below it. The tool works on its own folder, not on the one it was started from: "
       "put it in the game's folder and start it there."},
      // A search that failed is no "Done": the folder, its reason, the remedy.
      {ran({{0, 0}, {0, 0}}), folder_twice, left_none, 0, 0.01,
       "Nothing was unpacked: the folder /game/locked/ (Permission denied) could not be "
       "searched, and each stage that met it found nothing. " +
           give_right},
      {ran({{3, 3}, {0, 0}}), two_folders, left_none, 5, 1,
       "Only part was unpacked, 3 files decoded, 0 archives unpacked, 5 B written in 1.0 s: the "
       "folders /game/a/ (Permission denied) and /game/b/ (No such file or directory) could not "
       "be searched, and each stage that met one found nothing. Give this user the right to read "
       "those folders, or move them out of the game's folder, run the tool, then move them "
       "back."},
      {ran({{3, 3}, {0, 0}}), folder_and_chunk, left_none, 5, 1,
       "Only part was unpacked, 3 files decoded, 0 archives unpacked, 5 B written in 1.0 s: the "
       "folder /game/locked/ (Permission denied) could not be searched, and each stage that met "
       "it found nothing. " +
           give_right +
           " Besides, 1 chunk could not be decoded and is missing "
           "from its file in /game/bgm.pak.GZ (see above)."},
      {ran({{0, 0}, {0, 0}}), no_root, left_none, 0, 0.01,
       "Nothing was unpacked: the folder of the tool's executable is unknown."},
      // What was passed over names the inputs it concerns.
      {ran({{3, 3}, {1, 1}}), one_chunk, left_none, 200'000, 1,
       "Done, but 1 chunk could not be decoded and is missing from its file in /game/bgm.pak.GZ "
       "(see above): 3 files decoded, 1 archive unpacked, 200.0 kB written in 1.0 s."},
      {ran({{12, 12}, {0, 0}}), several, left_none, 5, 1,
       "Done, but 3 chunks could not be decoded and are missing from their files in /game/a.GZ "
       "and /game/b.GZ; 1 chunk is cut short and its file lacks the rest in /game/b.GZ; 1 chunk "
       "holds data that were not decoded in /game/c.GZ; 1 entry was replaced by a later one of "
       "the same name in /game/x.ELIXIR (see above): 12 files decoded, 0 archives unpacked, 5 B "
       "written in 1.0 s."},
      // Each kind of a count of 2 in its plural form.
      {ran({{2, 2}, {2, 2}}), two_of_each, left_none, 5, 1,
       "Only part was unpacked, 2 files decoded, 2 archives unpacked, 5 B written in 1.0 s: the "
       "folders /game/a/ (Permission denied) and /game/b/ (Permission denied) could not be "
       "searched, and each stage that met one found nothing. Give this user the right to read "
       "those folders, or move them out of the game's folder, run the tool, then move them back. "
       "Besides, 2 chunks could not be decoded and are missing from their files in /game/a/ and "
       "/game/b/; 2 chunks are cut short and their files lack the rest in /game/a/ and /game/b/; "
       "2 chunks hold data that were not decoded in /game/a/ and /game/b/; 2 entries were "
       "replaced by later ones of the same name in /game/a/ and /game/b/ (see above)."},
      {ran({{5, 5}, {0, 0}}), in_many_files, left_none, 5, 1,
       "Done, but 5 chunks could not be decoded and are missing from their files in /g/1.GZ, "
       "/g/2.GZ, /g/3.GZ and 2 more (see above): 5 files decoded, 0 archives unpacked, 5 B "
       "written in 1.0 s."},
      // A run that stopped names the input, and what it left incomplete.
      {stopped_at({{12, 4}}, "/game/5.GZ"), none, left_none, 0, 1,
       "Stopped at the failure above, in /game/5.GZ: 4 of 12 .GZ files were handled; nothing "
       "after it was touched."},
      {stopped_at({{5, 1}}, "/game/2.GZ"), none, left_one, 0, 1,
       "Stopped at the failure above, in /game/2.GZ: 1 of 5 .GZ files was handled; nothing "
       "after it was touched. It left /game/m/map.bin incomplete."},
      {stopped_at({{1, 0}}, ""), none, left_none, 0, 1,
       "Stopped at the failure above: 0 of 1 .GZ file was handled; nothing after it was "
       "touched."},
      {stopped_at({{5, 5}, {3, 0}}, "/game/m.ELIXIR"), none, left_none, 0, 1,
       "Stopped at the failure above, in /game/m.ELIXIR: 5 files decoded, then 0 of 3 .ELIXIR "
       "files were handled; nothing after it was touched."},
      {stopped_at({{1, 1}, {3, 0}}, "/game/m.ELIXIR"), one_chunk, left_one, 0, 1,
       "Stopped at the failure above, in /game/m.ELIXIR: 1 file decoded, then 0 of 3 .ELIXIR "
       "files were handled; nothing after it was touched. It left /game/m/map.bin incomplete. "
       "Before it, 1 chunk could not be decoded and is missing from its file in /game/bgm.pak.GZ "
       "(see above)."},
      {stopped_at({{0, 0}, {3, 0}}, "/game/m.ELIXIR"), folder_twice, left_none, 0, 1,
       "Stopped at the failure above, in /game/m.ELIXIR: 0 files decoded, then 0 of 3 .ELIXIR "
       "files were handled; nothing after it was touched. Before it, the folder /game/locked/ "
       "(Permission denied) could not be searched, and each stage that met it found nothing (see "
       "above)."},
  };
  for (const VerdictRow& row : rows) {
    EXPECT_EQ(verdict_of(stages, row.tally, row.shortfalls, row.incomplete, row.bytes, row.seconds),
              row.verdict);
  }

  // Any stages' words: each stage that has them, in order.
  const std::vector<Stage> own = {
      {kStageOne, ".AAA", nullptr, [](std::uint32_t n) { return std::to_string(n) + " a"; }},
      {kStageTwo, ".BBB", nullptr},
      {"STAGE 3", ".CCC", nullptr, [](std::uint32_t n) { return std::to_string(n) + " c"; }}};
  // The second stage has no words of its own, so its one file goes unmentioned. The third gives 3
  // c from {4, 3}: the words are fed the number handled, not the number found. The operations can
  // be null because wording a verdict runs none of them.
  EXPECT_EQ(verdict_of(own, ran({{2, 2}, {1, 1}, {4, 3}}), none, left_none, 5, 1),
            "Done: 2 a, 3 c, 5 B written in 1.0 s.");
  // A stage that stops is told by its extension, 3 of 7 .BBB files, and so needs no words; only
  // the stages finished before it use theirs.
  EXPECT_EQ(verdict_of(own, stopped_at({{2, 2}, {7, 3}}, "/game/4.BBB"), none, left_none, 0, 1),
            "Stopped at the failure above, in /game/4.BBB: 2 a, then 3 of 7 .BBB files were "
            "handled; nothing after it was touched.");
}

// The verdict of a whole run of the production stages, as main gives it.
std::string verdict_after(const std::string& root, io::Run& run) {
  // The caller passes the run object in because shortfalls and incomplete outputs gather there,
  // while the tally is needed only for the verdict.
  RunTally tally;
  run_reported([&] { return run_stages(root, production_stages(), tally, run); });
  // Bytes and seconds are fixed at 0 and 1 rather than measured; the verdicts expected from this
  // helper mention neither.
  return verdict_of(production_stages(), tally, run.shortfalls(), run.incomplete_outputs(), 0, 1);
}

// A run that a damaged file stops names that file and the output it left,
// then the input whose chunk it passed over before.
TEST(RunStages, AStoppedRunNamesItsInputAndTheOutputItLeft) {
  TempTree tree;
  // A gzip stream inside a chunked file is passed over and noted, and the file still counts as
  // handled. That gives the 1 of 3 and the closing words about a.GZ.
  tree.write_file("a.GZ", chunked_file({zlib_stream("first"), gzip_stream("lost")}));
  // The first chunk decodes, so the output bgm.pak exists when the wrong check of the second stops
  // the run. That is why it is named as incomplete.
  tree.write_file("bgm.pak.GZ",
                  chunked_file({zlib_stream("decoded"), with_wrong_check(zlib_stream("damaged"))}));
  tree.write_file("c.GZ", chunked_file_of({"never"}));
  TestRun run;
  EXPECT_EQ(verdict_after(tree.root(), run),
            "Stopped at the failure above, in " + tree.path("bgm.pak.GZ") +
                ": 1 of 3 .GZ files was handled; nothing after it was touched. It left " +
                tree.path("bgm.pak") +
                " incomplete. Before it, 1 chunk could not be decoded and is missing from its "
                "file in " +
                tree.path("a.GZ") + " (see above).");
}

// A folder that cannot be listed ends each search that meets it: the run
// unpacked nothing, and its verdict says so, with the folder, its reason
// and the remedy.
TEST(RunStages, AFailedSearchIsNoDone) {
  TempTree tree;
  // A sound input beside the locked folder: its output must be missing at the end, which shows
  // that a search that fails hands over no files at all, not even those it could have reached.
  tree.write_file("a.GZ", chunked_file_of({"never decoded"}));
  tree.make_directory("save");
  // Declared after the tree, and so destroyed before the tree is.
  const test_platform::ListingDenied denied(tree.path("save/"));
  // A process with the rights of a superuser, for one, lists the folder regardless, and the case
  // would then prove nothing.
  if (!denied.active()) GTEST_SKIP() << "this process cannot be kept from listing a folder";
  TestRun run;
  const std::string verdict = verdict_after(tree.root(), run);
  EXPECT_EQ(verdict, "Nothing was unpacked: the folder " + tree.path("save/") +
                         " (Permission denied) could not be searched, and each stage that met "
                         "it found nothing. "
                         "Give this user the right to read that folder, or move it out of the "
                         "game's folder, run the tool, then move it back.");
  EXPECT_FALSE(tree.exists("a"));
}

// The run counts what every output file of the run was given, across files
// and stages, for the verdict; and the run goes on from where an earlier
// one left the count.
TEST(RunStages, TheRunCountsTheBytesWritten) {
  TempTree tree;
  tree.write_file("a.GZ", chunked_file_of({"twelve bytes", "and five"}));
  tree.write_file("b.ELIXIR", earc_archive({{"x", "1234"}, {"y", ""}, {"z", "123"}}));
  TestRun run;
  // Starting from 100 tells adding to the count from setting it anew.
  run.bytes_written = 100;
  RunTally tally;
  const Reported<bool> r =
      run_reported([&] { return run_stages(tree.root(), production_stages(), tally, run); });
  EXPECT_TRUE(r.result);
  // The two chunks of a.GZ give 12 and 8 bytes, the entries x and z give 4 and 3, and the empty y
  // gives none: 127 in all.
  EXPECT_EQ(run.bytes_written, 100u + 12 + 8 + 4 + 3);
}

// The verdict's colour where colour shows: a stop, or a failed search that
// left nothing unpacked, outweighs what was passed over or unpacked only in
// part, and that outweighs the success of the rest.
TEST(RunStages, TheVerdictShowsInTheColourOfTheOutcome) {
  Shortfalls none;
  Shortfalls one_chunk;
  // No path is given, as the colour depends on the kind of shortfall and not on where it occurred.
  one_chunk.add(Shortfall::chunk_passed_over);
  Shortfalls folder;
  folder.add(Shortfall::folder_not_searched, "/game/locked/");
  struct ColourRow {
    RunTally tally;
    const Shortfalls& shortfalls;
    platform::Colour colour;
  };
  // The same unsearched folder is red beside {0, 0}, where nothing was unpacked, and yellow beside
  // {2, 2}, where something was. Finding nothing without any shortfall is yellow too, not green.
  // In the last row the stop wins over the chunk passed over.
  const std::vector<ColourRow> rows = {
      {RunTally{{{2, 2}, {1, 1}}, false, "", "/game/", false}, none, platform::Colour::green},
      {RunTally{{{2, 2}, {0, 0}}, false, "", "/game/", false}, one_chunk, platform::Colour::yellow},
      {RunTally{{{0, 0}, {0, 0}}, false, "", "/game/", false}, folder, platform::Colour::red},
      {RunTally{{{2, 2}, {0, 0}}, false, "", "/game/", false}, folder, platform::Colour::yellow},
      {RunTally{{{0, 0}, {0, 0}}, false, "", "/game/", false}, none, platform::Colour::yellow},
      {RunTally{{{2, 1}}, true, "/game/1.GZ", "/game/", false}, none, platform::Colour::red},
      {RunTally{{{2, 2}, {3, 0}}, true, "/game/1.GZ", "/game/", false}, one_chunk,
       platform::Colour::red},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(verdict_colour(rows[i].tally, rows[i].shortfalls), rows[i].colour);
  }
}

}  // namespace

namespace {

// A stage that stops at an ordinary gzip file names the others of its list
// that begin as gzip files do, after the one it stopped at, by their first
// three bytes alone: a file that begins with the signature and another
// method, or is too short to hold all three, is none.
struct GzipNeighbours {
  std::string name;
  // Written to the tree by the test, and expected on standard error in this same order.
  std::vector<std::string> gzip_after;  // the files after the stop that are gzip files
  // The closing advice without the tool's prefix, which the test puts before it. It is empty when
  // there is no other gzip file to move.
  std::vector<std::string> errors_after;
};

TEST(RunStages, AStopAtAnOrdinaryGzipFileNamesTheOtherGzipFilesOfTheStage) {
  const std::string kMoveAside =
      "elixir-unpack: move it out of the game's folder (or rename it), run again, then put it "
      "back: the game may read it";
  const std::vector<GzipNeighbours> cases = {
      {"none after it", {}, {}},
      {"one after it", {"d.gz"}, {"move that file out with it, and put it back after the run too"}},
      {"two after it, one in a folder below",
       {"d.gz", "e/f.gz"},
       {"move those 2 files out with it, and put them back after the run too"}},
  };
  for (const GzipNeighbours& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    // Handled before the stop. The three files written next and the neighbours share the stage's
    // list, as the extension matches in either case.
    tree.write_file("a.GZ", chunked_file_of({"decoded"}));
    tree.write_file("b.gz", gzip_stream("an ordinary gzip file"));
    // Comes after the stop but holds chunked data, so it must be neither named nor decoded.
    tree.write_file("c.GZ", chunked_file_of({"never reached"}));
    // The signature alone, one byte short of the three that are looked at.
    tree.write_file("g.gz", std::string("\x1F\x8B", 2));
    // The third byte is 07 where gzip's deflate method is 08. The length is given because the
    // fourth byte is a NUL, at which a plain C string would end.
    tree.write_file("h.gz", std::string("\x1F\x8B\x07\x00 no gzip method", 20));
    tree.make_directory("e");
    for (const std::string& name : c.gzip_after) tree.write_file(name, gzip_stream(name));
    // The lines come in a fixed order: the cause, the advice for the file that stopped the run,
    // one line for each neighbour, then the advice for the neighbours together.
    std::vector<std::string> errors = {"elixir-unpack: " + tree.path("b.gz") +
                                           ": it is an ordinary gzip file, not chunked game data",
                                       kMoveAside};
    for (const std::string& name : c.gzip_after) {
      errors.push_back("elixir-unpack: " + tree.path(name) + ": it is an ordinary gzip file too");
    }
    for (const std::string& line : c.errors_after) errors.push_back("elixir-unpack: " + line);
    RunTally tally;
    TestRun run;
    const Reported<bool> r =
        run_reported([&] { return run_stages(tree.root(), production_stages(), tally, run); });
    EXPECT_FALSE(r.result);
    // All of standard error is compared, so a line about c.GZ, g.gz or h.gz would fail the case.
    EXPECT_EQ(r.errors, lines(errors));
    EXPECT_FALSE(tree.exists("c"));
  }
}

}  // namespace
