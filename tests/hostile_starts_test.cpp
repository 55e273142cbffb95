// Starts of the tool by a link, through PATH, under another name and
// through the dynamic loader: each unpacks the folder it should and no other.

#include "console_lines.h"
#include "fixtures.h"
#include "hostile_input.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test_platform::kWindowsNames;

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
    return piped_lines({kStageOne, kGzDescription, progress(1, 1, canonical_root + input), "",
                        kStageTwo, kElixirDescription, kNothingInTree, ""});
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
  EXPECT_EQ(test_platform::run_program(
                "/bin/sh", {"-c", "PATH=\"$1\" exec " + tool_file_name(), "sh", tree.path("game")},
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
                          1, {progress(1, 1, canonical_root + c.game + "g.GZ"), "", kStageTwo,
                              kElixirDescription, kNothingInTree, ""})));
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
  EXPECT_EQ(output, piped_lines(run_ending_in_stage(1, {progress(1, 1, canonical_game + "g.GZ"), "",
                                                        kStageTwo, kElixirDescription,
                                                        kNothingInTree, ""})));
  EXPECT_EQ(tree.read_file("game/g"), "the game's folder");
}

}  // namespace
