/*
 * Runs the built tool as a program of its own on folders made for the test, and compares what it
 * prints, its exit code and the files it leaves. A test fills a TempTree with packed files from
 * the fixtures, runs the tool there, through run_tool_in or, where the start folder matters,
 * through test_platform, and then checks output and tree. Expected output is put together from the
 * fixed lines of each stage and the progress lines between them. Stage 1 decodes .GZ files before
 * stage 2 looks for .ELIXIR files, so what stage 1 writes can be input to stage 2.
 */
#include "console_lines.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(EndToEnd, TreeWithoutPackedFiles) {
  TempTree tree;
  tree.make_directory("data/sub");
  tree.write_file("data/readme.txt", "hello");
  // No arguments, an option and a word with a blank in it must all give the same output: the tool
  // lets arguments change nothing, and "--help" prints no help.
  const std::vector<std::vector<std::string>> argument_sets = {{}, {"--help"}, {"x", "-v", "y z"}};
  for (const std::vector<std::string>& arguments : argument_sets) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const Reported<int> run = run_tool_in(tree, arguments);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output, piped_lines({kStageOne, kGzDescription, kNothingInTree, "", kStageTwo,
                                       kElixirDescription, kNothingInTree, ""}));
  }
  // The tool itself is in the listing, since it has to stand in the tree it works on. Beyond that,
  // a run that finds nothing leaves nothing new.
  EXPECT_EQ(tree.listing(),
            (std::vector<std::string>{"data/", "data/readme.txt", "data/sub/", tool_file_name()}));
}

// The tree is the folder that holds the executable, wherever the tool is
// started from: the folder above it, the folder itself, or one elsewhere
// that holds packed files of its own.
TEST(EndToEnd, WorksOnTheExecutablesFolderWhereverItIsStartedFrom) {
  const TempTree tree;
  const TempTree elsewhere;
  tree.make_directory("game");
  tree.write_file("above.GZ", chunked_file_of({"above"}));
  tree.write_file("game/inside.GZ", chunked_file_of({"inside"}));
  elsewhere.write_file("elsewhere.GZ", chunked_file_of({"elsewhere"}));
  const std::string executable = tree.path("game/" + tool_file_name());
  test_platform::copy_executable(test_platform::tool_executable(), executable);
  // The first pass leaves game/inside behind, so the later passes also show that an output already
  // there neither stops the run nor changes what it prints.
  for (const std::string& start : {tree.root(), tree.path("game/"), elsewhere.root()}) {
    SCOPED_TRACE(start);
    std::string output;
    EXPECT_EQ(test_platform::run_program(executable, {}, start, output), 0);
    EXPECT_EQ(output,
              piped_lines({kStageOne, kGzDescription, progress(1, 1, tree.path("game/inside.GZ")),
                           "", kStageTwo, kElixirDescription, kNothingInTree, ""}));
    EXPECT_EQ(tree.read_file("game/inside"), "inside");
  }
  // above.GZ lies one folder too high, and elsewhere.GZ in the start folder of the third pass.
  // Either one decoded would mean that the search began in the wrong place.
  EXPECT_FALSE(tree.exists("above"));
  EXPECT_EQ(elsewhere.listing(), std::vector<std::string>{"elsewhere.GZ"});
}

TEST(EndToEnd, FirstFailingGzFileEndsTheRun) {
  TempTree tree;
  tree.make_directory("a");
  tree.make_directory("b");
  tree.write_file("1.GZ", chunked_file_of({"one"}));
  tree.write_file("a/2.gz", chunked_file_of({"two, ", "in two chunks"}));
  // One whole chunk, then a length of 9 with only the 3 bytes "cut" behind it: the first chunk
  // decodes, the second cannot be read.
  tree.write_file("b/3.GZ", chunked_file_of({"three"}) + be32(9) + "cut");
  tree.write_file("b/4.GZ", chunked_file_of({"never reached"}));
  tree.write_file("b/x.ELIXIR", earc_archive({{"never.txt", "unpacked"}}));
  const Reported<int> run = run_tool_in(tree);
  EXPECT_EQ(run.result, 0);
  // a/ and b/ may come in either order; 1.GZ is in the root, so first.
  const bool a_first = run.output.find("2.gz") < run.output.find("3.GZ");
  std::vector<std::string> expected = {kStageOne, kGzDescription};
  expected.push_back(progress(1, 4, tree.path("1.GZ")));
  // With b/ first, the run ends before it gets to a/ and "2.gz" is not printed. find then gives
  // npos, the largest value, so a_first comes out false.
  if (a_first) {
    expected.push_back(progress(2, 4, tree.path("a/2.gz")));
    expected.push_back(progress(3, 4, tree.path("b/3.GZ")));
  } else {
    expected.push_back(progress(2, 4, tree.path("b/3.GZ")));
  }
  // Nothing follows the failure, neither the blank line that closes a stage nor stage 2, so
  // b/x.ELIXIR stays packed. The exit code is 0 all the same.
  expected.push_back(kReadFailure);
  EXPECT_EQ(run.output, piped_lines(expected));
  EXPECT_EQ(tree.read_file("1"), "one");
  EXPECT_EQ(tree.read_file("b/3"), "three");
  EXPECT_FALSE(tree.exists("b/4"));
  EXPECT_FALSE(tree.exists("b/x"));
  if (a_first) {
    EXPECT_EQ(tree.read_file("a/2"), "two, in two chunks");
  }
}

// The whole job: chunked files decoded, archives unpacked, and an archive
// packed as name.ELIXIR.GZ decoded in stage 1 and unpacked in stage 2.
TEST(EndToEnd, DecodesAndUnpacksTheWholeTree) {
  TempTree tree;
  tree.write_file("music.ELIXIR", earc_archive({{"intro.ogg", "intro"}, {"theme.ogg", "theme"}}));
  tree.make_directory("data/levels/maps/w1");  // the one subfolder an entry name needs
  tree.write_file("data/levels/maps.ELIXIR",
                  earc_archive({{"readme.txt", "maps"}, {"w1/map1.bin", std::string("\0\1", 2)}}));
  const std::string text = sample_bytes(200000, 5);
  tree.write_file("data/text.pak.GZ", chunked_file_of({text.substr(0, 70000), text.substr(70000)}));
  const std::string hit = sample_bytes(30000, 6);
  tree.write_file("data/sound.ELIXIR.GZ",
                  chunked_file_of({earc_archive({{"hit.wav", hit}, {"empty.wav", ""}})}));

  const Reported<int> run = run_tool_in(tree);
  EXPECT_EQ(run.result, 0);
  // Stage 2 counts 3 archives where the tree began with 2: stage 1 wrote data/sound.ELIXIR, so
  // archives must be searched for after the decoding.
  EXPECT_EQ(run.output, piped_lines({kStageOne, kGzDescription,
                                     progress(1, 2, tree.path("data/sound.ELIXIR.GZ")),
                                     progress(2, 2, tree.path("data/text.pak.GZ")), "", kStageTwo,
                                     kElixirDescription, progress(1, 3, tree.path("music.ELIXIR")),
                                     progress(2, 3, tree.path("data/sound.ELIXIR")),
                                     progress(3, 3, tree.path("data/levels/maps.ELIXIR")), ""}));
  std::vector<std::string> expected = {"data/",
                                       "data/levels/",
                                       "data/levels/maps.ELIXIR",
                                       "data/levels/maps/",
                                       "data/levels/maps/readme.txt",
                                       "data/levels/maps/w1/",
                                       "data/levels/maps/w1/map1.bin",
                                       "data/sound.ELIXIR",
                                       "data/sound.ELIXIR.GZ",
                                       "data/sound/",
                                       "data/sound/empty.wav",
                                       "data/sound/hit.wav",
                                       "data/text.pak",
                                       "data/text.pak.GZ",
                                       "music.ELIXIR",
                                       "music/",
                                       "music/intro.ogg",
                                       "music/theme.ogg",
                                       tool_file_name()};
  // The tool's file name comes from a helper, so its place in the list is found by sorting, not
  // written down.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tree.listing(), expected);
  EXPECT_EQ(tree.read_file("music/intro.ogg"), "intro");
  EXPECT_EQ(tree.read_file("music/theme.ogg"), "theme");
  EXPECT_EQ(tree.read_file("data/levels/maps/readme.txt"), "maps");
  EXPECT_EQ(tree.read_file("data/levels/maps/w1/map1.bin"), std::string("\0\1", 2));
  // Compared with == inside EXPECT_TRUE, so that a mismatch does not print 200000 bytes twice.
  EXPECT_TRUE(tree.read_file("data/text.pak") == text);
  EXPECT_TRUE(tree.read_file("data/sound/hit.wav") == hit);
  EXPECT_EQ(tree.read_file("data/sound/empty.wav"), "");
}

}  // namespace
