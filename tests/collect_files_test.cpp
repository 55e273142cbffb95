/*
 * Runs collect_files on small trees made for each test and checks what comes back from it: the
 * result, the console text and the list of paths. A test builds its folders and files in a
 * TempTree, searches through collect, and compares the list with paths_in, which turns names
 * relative to the tree into the paths expected. The order of a list counts as much as its
 * contents, so a test whose folders may come in either order accepts both lists. Tests that start
 * with an entry already in the list show whether a search that returns false keeps that entry or
 * drops it.
 */
#include "discovery/collect_files.h"
#include "platform/names.h"

#include "console_capture.h"
#include "console_lines.h"
#include "link_tree.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The search's result and output, with the list it left.
struct Collected : Reported<bool> {
  PathList paths;
};

// Searches with a TestRun of its own for each call. The list starts as `initial`, because
// collect_files changes it in place and some tests ask what becomes of entries that were there
// before.
Collected collect(const std::string& extension, const std::string& root, PathList initial = {}) {
  PathList paths = std::move(initial);
  const Reported<bool> reported = run_reported([&] {
    TestRun run;
    return collect_files(extension, root, paths, run);
  });
  // The first initializer fills the Reported<bool> base and the second fills `paths`. The move is
  // sound only here, after the lambda that refers to `paths` has run.
  return {reported, std::move(paths)};
}

PathList paths_in(const TempTree& tree, const std::vector<std::string>& relative) {
  PathList paths;
  for (const std::string& name : relative) paths.push_back(tree.path(name));
  return paths;
}

// Two different outcomes that both return false: the first text is for a tree with no candidate
// file at all, the second for candidates found whose extension then proves to be another. The list
// is kept in the first case and emptied in the second.
const std::string kNothingInTreeOutput = lines({kNothingInTree});
const std::string kNothingMatchedOutput = lines({kNothingMatched});
const std::string kWalkFailed = lines({kCannotList});

TEST(CollectFiles, ListsDirectoriesBreadthFirstAndFilesSortedByByte) {
  TempTree tree;
  for (const char* name : {"b.GZ", "A.GZ", "s1/z.GZ", "s2/c.GZ", "s2/B.GZ"}) {
    // For a name without a folder the parent path is empty, and "s2" comes up twice, so
    // make_directory is also called with "" and with a folder that exists.
    tree.make_directory(std::filesystem::path(name).parent_path().string());
    tree.write_file(name, "x");
  }
  const Collected collected = collect(".GZ", tree.root());
  EXPECT_TRUE(collected.result);
  EXPECT_EQ(collected.output, "");
  // Sibling folders come in the system's enumeration order, which differs
  // between platforms; files within one folder are sorted.
  const PathList s1_first = paths_in(tree, {"A.GZ", "b.GZ", "s1/z.GZ", "s2/B.GZ", "s2/c.GZ"});
  const PathList s2_first = paths_in(tree, {"A.GZ", "b.GZ", "s2/B.GZ", "s2/c.GZ", "s1/z.GZ"});
  EXPECT_TRUE(collected.paths == s1_first || collected.paths == s2_first)
      << testing::PrintToString(collected.paths);
}

TEST(CollectFiles, ShallowerFoldersComeBeforeDeeperOnes) {
  TempTree tree;
  tree.make_directory("a/deep/deeper");
  tree.make_directory("b");
  tree.write_file("a/deep/deeper/x.GZ", "x");
  tree.write_file("a/deep/w.GZ", "x");
  tree.write_file("b/y.GZ", "x");
  const Collected collected = collect(".GZ", tree.root());
  // Only one order is right, whichever of "a" and "b" the system lists first: "a" holds no file
  // itself, so b/y.GZ, one level down, precedes a/deep/w.GZ at two and x.GZ at three.
  EXPECT_EQ(collected.paths, paths_in(tree, {"b/y.GZ", "a/deep/w.GZ", "a/deep/deeper/x.GZ"}));
}

TEST(CollectFiles, ComparesTheExtensionWithoutRegardToCase) {
  TempTree tree;
  for (const char* name : {"a.gz", "b.Gz", ".GZ", "archive.tar.GZ", "x.GZ.bak", "plain", "c.GZX"}) {
    tree.write_file(name, "x");
  }
  // The last dot decides: x.GZ.bak is out and archive.tar.GZ is in, while a name that is nothing
  // but the extension counts too. By byte, '.' (0x2E) sorts before letters, which puts ".GZ" first
  // and "a.gz" before "archive.tar.GZ".
  const PathList expected = paths_in(tree, {".GZ", "a.gz", "archive.tar.GZ", "b.Gz"});
  // The extension may be given without its dot, and in either case, with the same list as the
  // outcome.
  for (const char* extension : {".GZ", "GZ", ".gz"}) {
    SCOPED_TRACE(extension);
    const Collected collected = collect(extension, tree.root());
    EXPECT_TRUE(collected.result);
    EXPECT_EQ(collected.paths, expected);
  }
}

// Which names of one folder are listed, for names that a system's own
// pattern for the extension might take otherwise than the tool's comparison:
// no dot, a dot or a space at the end, the extension in another case, a
// folder named like a match (whose file is listed from its own folder).
TEST(CollectFiles, EachNameIsListedByItsOwnExtension) {
  TempTree tree;
  tree.make_directory("g.GZ");
  tree.make_directory("h.ELIXIR");
  for (const char* name :
       {"GZ", "xGZ", "ELIXIR", "a.GZ.", "b.GZ..", "c.GZ ", "d.gZ", "e.Elixir", "f.ELIXIR.",
        "i.ELIXIR.GZ", "j.GZ.ELIXIR", "g.GZ/in.GZ", "h.ELIXIR/in.elixir"}) {
    tree.write_file(name, "x");
  }
  struct Case {
    const char* extension;
    std::vector<std::string> listed;
  };
  for (const Case& c : {Case{".GZ", {"d.gZ", "i.ELIXIR.GZ", "g.GZ/in.GZ"}},
                        Case{".ELIXIR", {"e.Elixir", "j.GZ.ELIXIR", "h.ELIXIR/in.elixir"}}}) {
    SCOPED_TRACE(c.extension);
    const Collected collected = collect(c.extension, tree.root());
    EXPECT_TRUE(collected.result);
    EXPECT_EQ(collected.output, "");
    // The file inside the folder comes last although "g" sorts before "i", because it lies one
    // level deeper than the others.
    EXPECT_EQ(collected.paths, paths_in(tree, c.listed));
  }
}

TEST(CollectFiles, WalksHiddenFolders) {
  TempTree tree;
  tree.make_directory(".hidden/inner");
  tree.write_file(".hidden/inner/h.GZ", "x");
  EXPECT_EQ(collect(".GZ", tree.root()).paths, paths_in(tree, {".hidden/inner/h.GZ"}));
}

TEST(CollectFiles, SkipsFoldersWithTheSystemAttributeButNotTheRoot) {
  TempTree tree;
  tree.make_directory("sys/below");
  tree.write_file("sys/s.GZ", "x");
  tree.write_file("sys/below/t.GZ", "x");
  tree.write_file("r.GZ", "x");
  if (!test_platform::set_system_attribute(tree.path("sys"))) {
    GTEST_SKIP() << "no system attribute on this platform or file system";
  }
  // The root carries the attribute as well, so finding r.GZ shows that it is exempt, while the
  // folder "sys" is passed over with everything below it, t.GZ included.
  ASSERT_TRUE(test_platform::set_system_attribute(tree.path("")));
  EXPECT_EQ(collect(".GZ", tree.root()).paths, paths_in(tree, {"r.GZ"}));
}

TEST(CollectFiles, RootWithoutTrailingSeparatorLosesItsLastComponent) {
  TempTree tree;
  tree.make_directory("game");
  tree.write_file("beside.GZ", "x");
  tree.write_file("game/inside.GZ", "x");
  const Collected collected = collect(".GZ", tree.path("game"));
  // With "game" cut off the root, the search starts in the folder that holds it, so beside.GZ is
  // found and game/inside.GZ is reached as a subfolder's file.
  EXPECT_EQ(collected.paths, paths_in(tree, {"beside.GZ", "game/inside.GZ"}));
}

// A root with no directory in it would name the current folder; that folder
// is never searched, even when it holds matches.
TEST(CollectFiles, RootWithoutADirectoryIsNotSearched) {
  TempTree tree;
  tree.make_directory("sub");
  tree.write_file("top.GZ", "x");
  tree.write_file("sub/low.GZ", "x");
  const std::filesystem::path previous = std::filesystem::current_path();
  // Makes the tree the current folder, so that a search falling back to it would find top.GZ and
  // sub/low.GZ and fail the checks below.
  std::filesystem::current_path(tree.root());
  for (const char* root : {"", "game", "top.GZ"}) {
    SCOPED_TRACE(root);
    const Collected collected = collect(".GZ", root, {"kept"});
    EXPECT_FALSE(collected.result);
    EXPECT_EQ(collected.output, kWalkFailed);
    EXPECT_EQ(collected.paths, PathList{"kept"});
  }
  // EXPECT checks do not leave the test, so this is reached after a mismatch too. It must come
  // before `tree` goes out of scope, since Windows does not remove a folder that is a process's
  // current one.
  std::filesystem::current_path(previous);
}

TEST(CollectFiles, FolderNamedLikeAMatchHidesNoSiblings) {
  TempTree tree;
  // Names on both sides of the folder's, whatever order the system lists.
  tree.make_directory("old.GZ");
  tree.write_file("aaa.GZ", "x");
  tree.write_file("zzz.GZ", "x");
  tree.write_file("old.GZ/in.GZ", "x");
  EXPECT_EQ(collect(".GZ", tree.root()).paths,
            paths_in(tree, {"aaa.GZ", "zzz.GZ", "old.GZ/in.GZ"}));
}

TEST(CollectFiles, PatternMatchesWhoseExtensionDiffersEmptyTheList) {
  TempTree tree;
  tree.write_file("x.tar.GZ", "x");  // admitted by "*.tar.GZ", but its extension is .GZ
  // The entry "dropped" must be gone afterwards, although the search returns false.
  const Collected collected = collect(".tar.GZ", tree.root(), {"dropped"});
  EXPECT_FALSE(collected.result);
  EXPECT_EQ(collected.output, kNothingMatchedOutput);
  EXPECT_TRUE(collected.paths.empty());
}

// A search that fails, whatever fails it, leaves the list as it was.
TEST(CollectFiles, AFailedSearchLeavesTheListAlone) {
  struct FailedCase {
    const char* label;
    std::function<std::string(const TempTree&)> make_tree;  // gives the root to search
    std::string output;
    bool locked_folder = false;  // the tree's "locked" cannot be listed
  };
  const std::vector<FailedCase> cases = {
      {"a folder named like a match is no candidate",
       [](const TempTree& tree) {
         tree.make_directory("only.GZ");
         return tree.root();
       },
       kNothingInTreeOutput},
      {"nothing in the tree",
       [](const TempTree& tree) {
         tree.make_directory("empty/deeper");
         tree.write_file("other.txt", "x");
         return tree.root();
       },
       kNothingInTreeOutput},
      {"a folder that cannot be listed fails the whole search",
       [](const TempTree& tree) {
         tree.make_directory("locked");
         tree.make_directory("open");
         tree.write_file("open/x.GZ", "x");
         tree.write_file("y.GZ", "x");
         return tree.root();
       },
       kWalkFailed, true},
      {"a root that cannot be listed", [](const TempTree& tree) { return tree.path("missing/"); },
       kWalkFailed},
  };
  // GTEST_SKIP leaves the test at once, so cases that cannot run are noted here and reported after
  // the loop, once the others have been checked.
  std::vector<std::string> not_run;
  for (const FailedCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    const std::string root = c.make_tree(tree);
    // Declared after `tree`, so it is destroyed first, and filled only after make_tree has created
    // the folder it is to lock.
    std::optional<test_platform::ListingDenied> denied;
    if (c.locked_folder) {
      denied.emplace(tree.path("locked"));
      if (!denied->active()) {
        not_run.push_back(c.label);
        continue;
      }
    }
    const Collected collected = collect(".GZ", root, {"kept"});
    EXPECT_FALSE(collected.result);
    EXPECT_EQ(collected.output, c.output);
    // In the locked case open/x.GZ and y.GZ do match, yet neither may show up here: a partial find
    // is not added to the list.
    EXPECT_EQ(collected.paths, PathList{"kept"});
  }
  if (!not_run.empty()) {
    GTEST_SKIP() << "this process cannot be kept from listing a folder: not run: " << not_run[0];
  }
}

// Each folder of the link tree (see make_link_tree) is walked once.
TEST(CollectFiles, LinksFormingACycleAreWalkedOnce) {
  TempTree tree;
  TempTree outside;
  const std::string root = make_link_tree(tree, outside);
  if (root.empty()) GTEST_SKIP() << "folder links cannot be made here";
  const Collected collected = collect(".GZ", root);
  EXPECT_TRUE(collected.result);
  const std::string separator(1, platform::kPathSeparator);
  const std::string in_sub = root + "sub" + separator + "a.GZ";
  const std::string outside_file = root + "out1" + separator + "o.GZ";
  // "sub" and "out1" are siblings, so either may come first. A folder walked twice would add a
  // third path and match neither list.
  EXPECT_TRUE(collected.paths == PathList({in_sub, outside_file}) ||
              collected.paths == PathList({outside_file, in_sub}))
      << testing::PrintToString(collected.paths);
}

}  // namespace
