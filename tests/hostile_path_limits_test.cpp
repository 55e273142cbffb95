// Folders and an executable at and past the lengths that the splitter and
// the system take: the search finds them or ends with its line, and never
// crashes or works on a path that was cut.

#include "discovery/collect_files.h"
#include "platform/names.h"

#include "console_capture.h"
#include "console_lines.h"
#include "deep_folder.h"
#include "fixtures.h"
#include "snapshot.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using test_platform::kWindowsNames;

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
  const Reported<bool> reported = run_reported([&] {
    TestRun run;
    return collect_files(".GZ", tree.root(), paths, run);
  });
  if (fits) {
    EXPECT_TRUE(reported.result);
    EXPECT_EQ(paths, PathList{tree.path(folder + below + "f.GZ")});
    EXPECT_EQ(reported.output, "");
  } else {
    EXPECT_FALSE(reported.result);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(reported.output, lines({kCannotList}));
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
  const int status =
      test_platform::run_program(start + tool_file_name(), {}, started_from.root(), output);
  // Wine starts no program whose path is MAX_PATH characters or longer.
  if (status == -1) GTEST_SKIP() << "programs cannot be started by so long a path here";
  EXPECT_EQ(status, 0);
  if (kWindowsNames) {
    EXPECT_EQ(output,
              piped_lines({kStageOne, kGzDescription, progress(1, 1, tree.path(folder + "own.GZ")),
                           "", kStageTwo, kElixirDescription, kNothingInTree, ""}));
    EXPECT_EQ(tree.read_file(folder + "own"), "own folder");
  } else {
    EXPECT_EQ(output, piped_lines({kStageOne, kGzDescription, kCannotList, "", kStageTwo,
                                   kElixirDescription, kCannotList, ""}));
  }
  EXPECT_EQ(snapshot(started_from), before);
}

}  // namespace
