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

TEST(EndToEnd, UnpacksArchivesInDifferentFolders) {
  TempTree tree;
  tree.write_file("music.ELIXIR", earc_archive({{"intro.ogg", "intro"}, {"theme.ogg", "theme"}}));
  tree.make_directory("data/levels/maps/w1");  // the one subfolder an entry name needs
  tree.write_file("data/levels/maps.ELIXIR",
                  earc_archive({{"readme.txt", "maps"}, {"w1/map1.bin", std::string("\0\1", 2)}}));
  const ToolRun run = run_tool_in(tree);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output,
            lines({"STAGE 1", "Processing .GZ files...",
                   "No files found in current directory or subdirectories.", "", "STAGE 2",
                   "Processing .ELIXIR files...",
                   "Processing file 1 of 2: " + tree.path("music.ELIXIR") + ".",
                   "Processing file 2 of 2: " + tree.path("data/levels/maps.ELIXIR") + ".", ""}));
  std::vector<std::string> expected = {"data/", "data/levels/", "data/levels/maps.ELIXIR",
                                       "data/levels/maps/", "data/levels/maps/readme.txt",
                                       "data/levels/maps/w1/", "data/levels/maps/w1/map1.bin",
                                       "music.ELIXIR", "music/", "music/intro.ogg",
                                       "music/theme.ogg", tool_file_name()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tree.listing(), expected);
  EXPECT_EQ(tree.read_file("music/intro.ogg"), "intro");
  EXPECT_EQ(tree.read_file("music/theme.ogg"), "theme");
  EXPECT_EQ(tree.read_file("data/levels/maps/readme.txt"), "maps");
  EXPECT_EQ(tree.read_file("data/levels/maps/w1/map1.bin"), std::string("\0\1", 2));
}

}  // namespace
