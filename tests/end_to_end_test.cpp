#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The whole console output, with the line ends the platform writes.
std::string lines(const std::vector<std::string>& text) {
  std::string joined;
  for (const std::string& line : text) joined += line + test_platform::kLineEnd;
  return joined;
}

std::string tool_file_name() {
  const std::string built = test_platform::tool_executable();
  return built.substr(built.find_last_of("/\\") + 1);
}

struct ToolRun {
  int status = -1;
  std::string output;
};

// Copies the tool into the tree's root and runs it from another folder, as a
// user who starts it by its full path would.
ToolRun run_tool_in(const TempTree& tree, const std::vector<std::string>& arguments = {}) {
  const std::string executable = tree.path(tool_file_name());
  test_platform::copy_executable(test_platform::tool_executable(), executable);
  ToolRun run;
  TempTree elsewhere;
  run.status = test_platform::run_program(executable, arguments, elsewhere.root(), run.output);
  return run;
}

TEST(EndToEnd, TreeWithoutPackedFiles) {
  TempTree tree;
  tree.make_directory("data/sub");
  tree.write_file("data/readme.txt", "hello");
  const std::vector<std::vector<std::string>> argument_sets = {{}, {"--help"}, {"x", "-v", "y z"}};
  for (const std::vector<std::string>& arguments : argument_sets) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ToolRun run = run_tool_in(tree, arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, lines({"STAGE 1", "Processing .GZ files...",
                                 "No files found in current directory or subdirectories.", "",
                                 "STAGE 2", "Processing .ELIXIR files...",
                                 "No files found in current directory or subdirectories.", ""}));
  }
  EXPECT_EQ(tree.listing(), (std::vector<std::string>{"data/", "data/readme.txt", "data/sub/",
                                                      tool_file_name()}));
}

std::string progress(int position, int count, const std::string& path) {
  return "Processing file " + std::to_string(position) + " of " + std::to_string(count) + ": " +
         path + ".";
}

TEST(EndToEnd, FirstFailingGzFileEndsTheRun) {
  TempTree tree;
  tree.make_directory("a");
  tree.make_directory("b");
  tree.write_file("1.GZ", chunked_file_of({"one"}));
  tree.write_file("a/2.gz", chunked_file_of({"two, ", "in two chunks"}));
  tree.write_file("b/3.GZ", chunked_file_of({"three"}) + be32(9) + "cut");
  tree.write_file("b/4.GZ", chunked_file_of({"never reached"}));
  tree.write_file("b/x.ELIXIR", earc_archive({{"never.txt", "unpacked"}}));
  const ToolRun run = run_tool_in(tree);
  EXPECT_EQ(run.status, 0);
  // a/ and b/ may come in either order; 1.GZ is in the root, so first.
  const bool a_first = run.output.find("2.gz") < run.output.find("3.GZ");
  std::vector<std::string> expected = {"STAGE 1", "Processing .GZ files..."};
  expected.push_back(progress(1, 4, tree.path("1.GZ")));
  if (a_first) {
    expected.push_back(progress(2, 4, tree.path("a/2.gz")));
    expected.push_back(progress(3, 4, tree.path("b/3.GZ")));
  } else {
    expected.push_back(progress(2, 4, tree.path("b/3.GZ")));
  }
  expected.push_back("Read failure.");
  EXPECT_EQ(run.output, lines(expected));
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

  const ToolRun run = run_tool_in(tree);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output,
            lines({"STAGE 1", "Processing .GZ files...",
                   progress(1, 2, tree.path("data/sound.ELIXIR.GZ")),
                   progress(2, 2, tree.path("data/text.pak.GZ")), "", "STAGE 2",
                   "Processing .ELIXIR files...", progress(1, 3, tree.path("music.ELIXIR")),
                   progress(2, 3, tree.path("data/sound.ELIXIR")),
                   progress(3, 3, tree.path("data/levels/maps.ELIXIR")), ""}));
  std::vector<std::string> expected = {
      "data/", "data/levels/", "data/levels/maps.ELIXIR", "data/levels/maps/",
      "data/levels/maps/readme.txt", "data/levels/maps/w1/", "data/levels/maps/w1/map1.bin",
      "data/sound.ELIXIR", "data/sound.ELIXIR.GZ", "data/sound/", "data/sound/empty.wav",
      "data/sound/hit.wav", "data/text.pak", "data/text.pak.GZ", "music.ELIXIR", "music/",
      "music/intro.ogg", "music/theme.ogg", tool_file_name()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tree.listing(), expected);
  EXPECT_EQ(tree.read_file("music/intro.ogg"), "intro");
  EXPECT_EQ(tree.read_file("music/theme.ogg"), "theme");
  EXPECT_EQ(tree.read_file("data/levels/maps/readme.txt"), "maps");
  EXPECT_EQ(tree.read_file("data/levels/maps/w1/map1.bin"), std::string("\0\1", 2));
  EXPECT_TRUE(tree.read_file("data/text.pak") == text);
  EXPECT_TRUE(tree.read_file("data/sound/hit.wav") == hit);
  EXPECT_EQ(tree.read_file("data/sound/empty.wav"), "");
}

}  // namespace
