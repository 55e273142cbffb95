// Trees as a game folder on Windows may hold them: paths far past MAX_PATH,
// in any language, files named like devices, and folders whose names end in
// a dot. The real executable runs on each, and every line it prints is
// checked, with everything in the test's own folder before and after.

#include "console_lines.h"
#include "deep_folder.h"
#include "fixtures.h"
#include "snapshot.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_platform::kWindowsNames;

// Copies the tool into the game folder, as a user would, and takes the
// test's folder as it is then.
Snapshot with_tool_in(const TempTree& tree, const std::string& game) {
  test_platform::copy_executable(test_platform::tool_executable(),
                                 tree.path(game + tool_file_name()));
  return snapshot(tree);
}

// A game folder whose deepest folder's path passes 1,000 bytes and 260
// UTF-16 units: .GZ files at its top, half way down and at the bottom, where
// one decodes to an archive, and a second archive beside it, whose entries'
// paths pass 260 units too.
void expect_deep_game_folder_unpacked(const std::string& unit) {
  SCOPED_TRACE(unit);
  const TempTree tree;
  const std::string game = "game/";
  const std::string below = folder_names_of_length(tree, tree.root().size() + 1100, unit);
  const std::string middle = below.substr(0, below.find('/', below.find('/') + 1) + 1);
  const std::string deep = game + below;
  tree.make_directory(deep);
  const std::string entry_name = "entry-" + std::string(40, 'e');
  tree.write_file(game + "a.txt.GZ", chunked_file_of({"top"}));
  tree.write_file(game + middle + "mid.GZ", chunked_file_of({"mid", "dle"}));
  tree.write_file(deep + "deep.ELIXIR.GZ",
                  chunked_file_of({earc_archive({{entry_name, "decoded, then unpacked"}})}));
  tree.write_file(deep + "pack.ELIXIR", earc_archive({{"one.txt", "1"}, {"two.txt", "22"}}));
  const Snapshot before = with_tool_in(tree, game);

  const Reported<int> run = run_tool_at(tree.path(game));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.output,
            piped_lines({kStageOne, kGzDescription, progress(1, 3, tree.path(game + "a.txt.GZ")),
                         progress(2, 3, tree.path(game + middle + "mid.GZ")),
                         progress(3, 3, tree.path(deep + "deep.ELIXIR.GZ")), "", kStageTwo,
                         kElixirDescription, progress(1, 2, tree.path(deep + "deep.ELIXIR")),
                         progress(2, 2, tree.path(deep + "pack.ELIXIR")), ""}));
  Snapshot expected = before;
  expected[game + "a.txt"] = "top";
  expected[game + middle + "mid"] = "middle";
  expected[deep + "deep.ELIXIR"] = earc_archive({{entry_name, "decoded, then unpacked"}});
  expected[deep + "deep/"] = "";
  expected[deep + "deep/" + entry_name] = "decoded, then unpacked";
  expected[deep + "pack/"] = "";
  expected[deep + "pack/one.txt"] = "1";
  expected[deep + "pack/two.txt"] = "22";
  EXPECT_EQ(snapshot(tree), expected);
}

TEST(LongPaths, DeepGameFoldersAreUnpackedWhole) {
  expect_deep_game_folder_unpacked("d");
  expect_deep_game_folder_unpacked("\xE3\x83\x87");  // KATAKANA LETTER DE
}

// A folder that a listing shows with a name ending in a dot (Linux, Proton
// or another tool can make one) is that folder, never the one without the
// dot: what it holds is unpacked into it. What the tool makes itself loses
// its trailing dots on Windows, as Windows' own rules would drop them.
TEST(LongPaths, AListedFolderEndingInADotIsThatFolder) {
  const TempTree tree;
  const std::string game = "game/";
  tree.make_directory(game + "data.");
  tree.make_directory(game + "data");
  tree.write_file(game + "data./x.GZ", chunked_file_of({"in data."}));
  tree.write_file(game + "data./z..GZ", chunked_file_of({"made without its dot"}));
  tree.write_file(game + "data./y.ELIXIR", earc_archive({{"entry.", "unpacked"}}));
  const Snapshot before = with_tool_in(tree, game);

  const Reported<int> run = run_tool_at(tree.path(game));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.output,
            piped_lines({kStageOne, kGzDescription, progress(1, 2, tree.path(game + "data./x.GZ")),
                         progress(2, 2, tree.path(game + "data./z..GZ")), "", kStageTwo,
                         kElixirDescription, progress(1, 1, tree.path(game + "data./y.ELIXIR")),
                         ""}));
  const std::string made_dot = kWindowsNames ? "" : ".";
  Snapshot expected = before;
  expected[game + "data./x"] = "in data.";
  expected[game + "data./z" + made_dot] = "made without its dot";
  expected[game + "data./y/"] = "";
  expected[game + "data./y/entry" + made_dot] = "unpacked";
  EXPECT_EQ(snapshot(tree), expected);
}

// The lines of a run over one file of a stage (1 decodes, 2 unpacks) that
// ends in `failure`, or well where there is none.
std::vector<std::string> lines_of_one_file(int stage, const std::string& progress_line,
                                           const char* failure) {
  std::vector<std::string> all = {kStageOne, kGzDescription};
  if (stage == 2) {
    all.insert(all.end(), {kNothingInTree, "", kStageTwo, kElixirDescription});
  }
  all.push_back(progress_line);
  if (failure != nullptr) {
    all.push_back(failure);
    return all;
  }
  all.push_back("");
  if (stage == 1) {
    all.insert(all.end(), {kStageTwo, kElixirDescription, kNothingInTree, ""});
  }
  return all;
}

struct DeviceNameCase {
  const char* file;
  std::string bytes;
  int stage;
  const char* windows_failure;  // none where the run ends well
  const char* posix_failure;    // POSIX names are ordinary
  Snapshot posix_added;         // below the game folder
};

// Files named like devices are the files they are: each is read (a first
// length that runs past the end gives its line, where a device would give
// nothing or hold the run), and an output whose name is a device name is
// refused, on every Windows version. Nothing appears in the test's folder.
TEST(LongPaths, InputsNamedLikeDevicesAreTheFilesTheyAre) {
  const std::string cut_short = be32(1000) + "short";
  const std::string decodes = chunked_file_of({"data"});
  const char* const read_failure = kReadFailure;
  const std::vector<DeviceNameCase> cases = {
      {"NUL.GZ", cut_short, 1, read_failure, read_failure, {}},
      {"NUL.GZ", decodes, 1, kCreateFailure, nullptr, {{"NUL", "data"}}},
      {"nul.txt.GZ", decodes, 1, kCreateFailure, nullptr, {{"nul.txt", "data"}}},
      {"CON.GZ", decodes, 1, kCreateFailure, nullptr, {{"CON", "data"}}},
      {"AUX.GZ", cut_short, 1, read_failure, read_failure, {}},
      {"COM1.GZ", cut_short, 1, read_failure, read_failure, {}},
      {"COM1.GZ", decodes, 1, kCreateFailure, nullptr, {{"COM1", "data"}}},
      {"aux.ELIXIR",
       earc_archive({{"entry", "e"}}),
       2,
       kCreateFailure,
       nullptr,
       {{"aux/", ""}, {"aux/entry", "e"}}},
  };
  for (const DeviceNameCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.bytes == cut_short ? ", cut short" : ""));
    const TempTree tree;
    const std::string game = "outer/game/";
    tree.make_directory(game);
    tree.write_file(game + c.file, c.bytes);
    const Snapshot before = with_tool_in(tree, game);

    const Reported<int> run = run_tool_at(tree.path(game));
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output,
              piped_lines(lines_of_one_file(c.stage, progress(1, 1, tree.path(game + c.file)),
                                            kWindowsNames ? c.windows_failure : c.posix_failure)));
    Snapshot after = before;
    if (!kWindowsNames) {
      for (const auto& [name, bytes] : c.posix_added) after[game + name] = bytes;
    }
    EXPECT_EQ(snapshot(tree), after);
  }
}

}  // namespace
