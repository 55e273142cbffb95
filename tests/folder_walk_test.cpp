// The walk as the file system shapes it: folder identities that are missing
// or wider than 64 bits, how often a folder is listed, entries that are
// neither folders nor files, and a tree that changes between the stages.

#include "discovery/collect_files.h"
#include "platform/fs.h"
#include "platform/names.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "link_tree.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::FileIdentity;

// Stands in for the ids of a file system by a rule of the test's, over the
// system's own listings.
class ListingsWithIds {
 public:
  enum class Rule {
    none,           // every id is 0, as on file systems that keep no ids
    alike_low_bits  // 128-bit ids that differ only in their high 64 bits
  };

  explicit ListingsWithIds(Rule rule) : rule_(rule) {}

  // The folder's own identity and those its listing gives its subfolders
  // (Windows) both follow the rule; the tests' trees lie on one volume, so
  // the ids alone tell the folders apart.
  bool operator()(const std::string& directory, const std::string& extension,
                  platform::FolderListing& listing) {
    if (!platform::list_folder(directory, extension, listing)) return false;
    // A walk that does not end fails here instead of running on: from then
    // on every folder gets one identity, which the walk has taken in.
    if (++calls_ > kMostFolders) {
      if (calls_ == kMostFolders + 1) ADD_FAILURE() << "the walk does not end";
      listing.identity = kSeenAlready;
      return true;
    }
    if (listing.identity.known()) {
      given_for(listing.identity.id_high, listing.identity.id_low);
    }
    for (platform::Subfolder& subfolder : listing.subfolders) {
      if (subfolder.id_high != 0 || subfolder.id_low != 0) {
        given_for(subfolder.id_high, subfolder.id_low);
      }
    }
    return true;
  }

 private:
  void given_for(std::uint64_t& id_high, std::uint64_t& id_low) {
    if (rule_ == Rule::none) {
      id_high = id_low = 0;
      return;
    }
    const auto inserted = serials_.insert({{id_high, id_low}, serials_.size() + 1});
    id_high = inserted.first->second;
    id_low = 0x5EED;
  }

  static constexpr std::size_t kMostFolders = 1000;
  static constexpr FileIdentity kSeenAlready = {1, 1, 1};
  Rule rule_;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint64_t> serials_;
  std::size_t calls_ = 0;
};

PathList collect_with_ids(ListingsWithIds::Rule rule, const std::string& root) {
  ListingsWithIds listings(rule);
  PathList paths;
  const ConsoleCapture console;
  TestRun run;
  collect_files(".GZ", root, paths, run, std::ref(listings));
  EXPECT_EQ(console.text(), "");
  std::sort(paths.begin(), paths.end());  // sibling order is the system's
  return paths;
}

struct IdRuleCase {
  const char* label;
  ListingsWithIds::Rule rule;
};

const IdRuleCase kIdRules[] = {
    {"no ids", ListingsWithIds::Rule::none},
    {"ids alike in their low 64 bits", ListingsWithIds::Rule::alike_low_bits},
};

TEST(FolderWalk, EveryOrdinaryFolderIsWalkedWhateverTheIds) {
  TempTree tree;
  tree.make_directory("a/b/c");
  tree.make_directory("d");
  const std::vector<std::string> files = {"top.GZ", "a/a.GZ", "a/b/b.GZ", "a/b/c/c.GZ", "d/d.GZ"};
  PathList expected;
  for (const std::string& file : files) {
    tree.write_file(file, "x");
    expected.push_back(tree.path(file));
  }
  std::sort(expected.begin(), expected.end());
  for (const IdRuleCase& c : kIdRules) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(collect_with_ids(c.rule, tree.root()), expected);
  }
}

TEST(FolderWalk, LinksAreFollowedOnlyWhereTheIdsTell) {
  TempTree tree;
  TempTree outside;
  const std::string root = make_link_tree(tree, outside);
  if (root.empty()) GTEST_SKIP() << "folder links cannot be made here";
  const std::string separator(1, platform::kPathSeparator);
  const std::string in_sub = root + "sub" + separator + "a.GZ";
  const std::string outside_file = root + "out1" + separator + "o.GZ";
  // Without ids only ordinary folders are walked: a link might close a cycle.
  EXPECT_EQ(collect_with_ids(ListingsWithIds::Rule::none, root), PathList{in_sub});
  EXPECT_EQ(collect_with_ids(ListingsWithIds::Rule::alike_low_bits, root),
            (PathList{outside_file, in_sub}));
}

// Through the search's own seam, on both builds: each folder is listed once
// per search, and the system's own openings of folders agree: one
// enumeration per folder (on POSIX, calls of opendir; on Windows, folders
// opened by CreateFileW and enumerations by FindFirstFileExW), so that no
// subfolder is opened for its identity.
TEST(FolderWalk, EachFolderIsListedOncePerSearch) {
  TempTree tree;
  tree.make_directory("a/b");
  tree.make_directory("c");
  for (const char* name : {"r.GZ", "r.ELIXIR", "a/x.GZ", "a/b/y.ELIXIR", "c/notes.txt"}) {
    tree.write_file(name, "x");
  }
  const std::map<std::string, int> once_each = {
      {tree.root(), 1}, {tree.path("a/"), 1}, {tree.path("a/b/"), 1}, {tree.path("c/"), 1}};
  for (const char* extension : {".GZ", ".ELIXIR"}) {
    SCOPED_TRACE(extension);
    std::map<std::string, int> listings;
    const ListFolder counting = [&listings](const std::string& directory, const std::string& wanted,
                                            platform::FolderListing& listing) {
      ++listings[directory];
      return platform::list_folder(directory, wanted, listing);
    };
    PathList paths;
    const std::size_t opened_before = test_platform::folders_opened();
    TestRun run;
    EXPECT_TRUE(collect_files(extension, tree.root(), paths, run, counting));
    EXPECT_EQ(listings, once_each);
    if (test_platform::kCountsFolderOpenings) {
      EXPECT_EQ(test_platform::folders_opened() - opened_before, 4u);
    }
    EXPECT_EQ(paths.size(), 2u);
  }
}

// Wine can list one name twice in a folder (two Linux names that are no
// UTF-8 both become one name); each is taken once. The stand-in lists every
// name twice and gives no ids, so that no identity keeps a folder from being
// walked again.
TEST(FolderWalk, ANameListedTwiceIsTakenOnce) {
  TempTree tree;
  tree.make_directory("sub/deeper");
  const std::vector<std::string> files = {"a.GZ", "b.GZ", "sub/c.GZ", "sub/deeper/d.GZ"};
  for (const std::string& file : files) tree.write_file(file, "x");
  const ListFolder twice = [](const std::string& directory, const std::string& extension,
                              platform::FolderListing& listing) {
    if (!platform::list_folder(directory, extension, listing)) return false;
    listing.identity = FileIdentity{};
    for (platform::Subfolder& subfolder : listing.subfolders) {
      subfolder.id_high = subfolder.id_low = 0;
    }
    const std::vector<platform::Subfolder> subfolders = listing.subfolders;
    const std::vector<std::string> names = listing.files;
    listing.subfolders.insert(listing.subfolders.end(), subfolders.begin(), subfolders.end());
    listing.files.insert(listing.files.end(), names.begin(), names.end());
    return true;
  };
  PathList paths;
  const ConsoleCapture console;
  TestRun run;
  EXPECT_TRUE(collect_files(".GZ", tree.root(), paths, run, twice));
  EXPECT_EQ(console.text(), "");
  PathList expected;
  for (const std::string& file : files) expected.push_back(tree.path(file));
  EXPECT_EQ(paths, expected);
}

// The same through the system: two Linux names that are no UTF-8, which
// Wine lists as one name twice. Each name that the system lists is searched
// once.
TEST(FolderWalk, EachNameTheSystemListsIsSearchedOnce) {
  TempTree tree;
  if (!test_platform::make_folder_of_byte_names(tree.path("odd"), {"\xFE.GZ", "\xFF.GZ"})) {
    GTEST_SKIP() << "names are not made in bytes here";
  }
  std::vector<std::string> names = test_platform::entries_below(tree.path("odd/"));
  ASSERT_EQ(names.size(), 2u);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  PathList expected;
  for (const std::string& name : names) expected.push_back(tree.path("odd/" + name));
  PathList paths;
  const ConsoleCapture console;
  TestRun run;
  EXPECT_TRUE(collect_files(".GZ", tree.path("odd/"), paths, run));
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(paths, expected);
}

// Each stage lists the tree as it is then: stage 1 makes an archive in a
// folder that held none.
TEST(FolderWalk, StageTwoSeesWhatStageOneWrote) {
  TempTree tree;
  tree.make_directory("packed");
  tree.write_file("packed/x.ELIXIR.GZ", chunked_file_of({earc_archive({{"inside.txt", "in"}})}));
  const Reported<int> run = run_tool_in(tree);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.output,
            piped_lines({kStageOne, kGzDescription, progress(1, 1, tree.path("packed/x.ELIXIR.GZ")),
                         "", kStageTwo, kElixirDescription,
                         progress(1, 1, tree.path("packed/x.ELIXIR")), ""}));
  EXPECT_EQ(tree.read_file("packed/x/inside.txt"), "in");
}

// A pipe would block the run in its open, /dev/zero would feed it empty
// chunks forever; neither is listed, nor is a link that leads nowhere, and
// the files beside them are unpacked. The links that lead nowhere point out
// of the game folder, where nothing may appear.
TEST(FolderWalk, OnlyFoldersAndRegularFilesAreListed) {
  TempTree test_folder;
  test_folder.make_directory("game/sub");
  if (!test_platform::make_pipe(test_folder.path("game/pipe.GZ"))) {
    GTEST_SKIP() << "no named pipes here";
  }
  if (!test_platform::kListsOnlyFoldersAndRegularFiles) {
    GTEST_SKIP() << "this system lists pipes and links to devices as files "
                    "(HostileInput.InputsThatAreNoFilesAreRefused)";
  }
  ASSERT_TRUE(test_platform::make_pipe(test_folder.path("game/sub/pipe.ELIXIR")));
  const std::vector<std::pair<std::string, std::string>> links = {
      {"zero.GZ", "/dev/zero"},
      {"null.GZ", "/dev/null"},
      {"sub/null.ELIXIR", "/dev/null"},
      {"gone.GZ", test_folder.path("missing.GZ")},
      {"sub/gone.ELIXIR", test_folder.path("missing.ELIXIR")},
      {"gone-folder.GZ", test_folder.path("missing-folder")},
  };
  for (const auto& [name, target] : links) {
    ASSERT_TRUE(test_platform::create_file_link(target, test_folder.path("game/" + name)));
  }
  test_folder.write_file("game/sub/real.ELIXIR.GZ",
                         chunked_file_of({earc_archive({{"entry.txt", "entry"}})}));
  std::vector<std::string> expected = test_folder.listing();

  const Reported<int> run = run_tool_at(test_folder.path("game/"));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.output,
            piped_lines({kStageOne, kGzDescription,
                         progress(1, 1, test_folder.path("game/sub/real.ELIXIR.GZ")), "", kStageTwo,
                         kElixirDescription,
                         progress(1, 1, test_folder.path("game/sub/real.ELIXIR")), ""}));
  for (const char* made : {"game/sub/real.ELIXIR", "game/sub/real/", "game/sub/real/entry.txt"}) {
    expected.push_back(made);
  }
  expected.push_back("game/" + tool_file_name());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(test_folder.listing(), expected);
}

}  // namespace
