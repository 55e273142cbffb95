// Two file systems made for the test, whose inode numbers repeat each
// other's: a folder, an output and a cycle on the second are told apart from
// what the first holds, and a second name of an input on the second is still
// refused. Under Wine most Linux file systems have no volume serial, so an
// inode number alone would make them look alike.

#include "discovery/collect_files.h"
#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"
#include "platform/fs.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A test folder holding "one" and "two", each a file system of its own,
// fresh, so that what is made on each in the same order gets the same inode
// numbers. Unmounted before the folder goes.
class TwoFileSystems {
 public:
  TwoFileSystems() {
    tree_.make_directory("one");
    tree_.make_directory("two");
    mounted_ = mount("one") && mount("two");
  }
  ~TwoFileSystems() {
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) test_platform::unmount(*it);
  }
  TwoFileSystems(const TwoFileSystems&) = delete;
  TwoFileSystems& operator=(const TwoFileSystems&) = delete;

  bool mounted() const { return mounted_; }
  const TempTree& tree() const { return tree_; }
  std::string path(const std::string& relative) const { return tree_.path(relative); }

  // Mounts `source` on `relative` too, unmounted with the others.
  bool bind(const std::string& source, const std::string& relative) {
    if (!test_platform::bind_mount(path(source), path(relative))) return false;
    mounts_.push_back(path(relative));
    return true;
  }

 private:
  bool mount(const std::string& relative) {
    if (!test_platform::mount_scratch_file_system(path(relative))) return false;
    mounts_.push_back(path(relative));
    return true;
  }

  TempTree tree_;
  std::vector<std::string> mounts_;
  bool mounted_ = false;
};

#define SKIP_WITHOUT_MOUNTS(disks)                                \
  if (!(disks).mounted())                                         \
  GTEST_SKIP() << "this process may not mount file systems here " \
                  "(on Windows there are no Linux mounts)"

std::uint64_t file_id(const std::string& path) {
  return platform::File::open_input(path).identity().id_low;
}

std::uint64_t folder_id(const std::string& directory) {
  platform::FolderListing listing;
  EXPECT_TRUE(platform::list_folder(directory, ".GZ", listing)) << directory;
  return listing.identity.id_low;
}

// The search, held to a number of listings that the trees here never need,
// so that a walk that does not end fails instead.
Reported<bool> search(const std::string& extension, const std::string& root, PathList& paths) {
  std::size_t listed = 0;
  const ListFolder bounded = [&listed](const std::string& directory, const std::string& wanted,
                                       platform::FolderListing& listing) {
    if (++listed > 100) {
      ADD_FAILURE() << "the walk does not end";
      return false;
    }
    return platform::list_folder(directory, wanted, listing);
  };
  return run_reported([&] {
    TestRun run;
    return collect_files(extension, root, paths, run, bounded);
  });
}

TEST(TwoFileSystems, AFolderLinkedFromTheOtherIsSearchedWhateverItsInode) {
  TwoFileSystems disks;
  SKIP_WITHOUT_MOUNTS(disks);
  const TempTree& tree = disks.tree();
  for (const char* disk : {"one", "two"}) tree.make_directory(std::string(disk) + "/game");
  tree.write_file("one/game/a.GZ", "x");
  tree.write_file("two/game/b.GZ", "x");
  ASSERT_EQ(folder_id(disks.path("one/game/")), folder_id(disks.path("two/game/")));
  ASSERT_TRUE(
      test_platform::create_folder_link(disks.path("two/game"), disks.path("one/game/far")));
  PathList paths;
  const Reported<bool> searched = search(".GZ", disks.path("one/game/"), paths);
  EXPECT_TRUE(searched.result);
  EXPECT_EQ(searched.output, "");
  EXPECT_EQ(paths, (PathList{disks.path("one/game/a.GZ"), disks.path("one/game/far/b.GZ")}));
}

// A cycle of two links on the second file system, reached from the first:
// each folder is searched once, and the walk ends.
TEST(TwoFileSystems, ALinkCycleOnTheOtherEnds) {
  TwoFileSystems disks;
  SKIP_WITHOUT_MOUNTS(disks);
  const TempTree& tree = disks.tree();
  tree.make_directory("one/game");
  tree.make_directory("two/loop");
  tree.write_file("one/game/a.GZ", "x");
  tree.write_file("two/loop/b.GZ", "x");
  ASSERT_TRUE(
      test_platform::create_folder_link(disks.path("two/loop"), disks.path("one/game/far")));
  for (const char* back : {"two/loop/back", "two/loop/again"}) {
    ASSERT_TRUE(test_platform::create_folder_link(disks.path("two/loop"), disks.path(back)));
  }
  PathList paths;
  const Reported<bool> searched = search(".GZ", disks.path("one/game/"), paths);
  EXPECT_TRUE(searched.result);
  EXPECT_EQ(searched.output, "");
  EXPECT_EQ(paths, (PathList{disks.path("one/game/a.GZ"), disks.path("one/game/far/b.GZ")}));
}

// An output that leads to a file of the other file system is written
// through, whether that file's inode number is the input's or not; an output
// that is the input itself, by a hard link or a bind mount on the second
// file system, is refused with nothing changed.
struct OutputCase {
  const char* label;
  int stage;            // 1: game/x.GZ, whose output is x; 2: game/x.ELIXIR, whose entry is x/e
  const char* disk;     // where the game folder lies
  const char* through;  // "link": to two/t, whose inode is the input's; "hard", "bind": the input
};

void expect_output_across(const OutputCase& c) {
  SCOPED_TRACE(c.label);
  TwoFileSystems disks;
  const TempTree& tree = disks.tree();
  const std::string game = std::string(c.disk) + "/game/";
  const std::string input = game + (c.stage == 1 ? "x.GZ" : "x.ELIXIR");
  const std::string output = game + (c.stage == 1 ? "x" : "x/e");
  const std::string data = "across";
  const std::string bytes = c.stage == 1 ? chunked_file_of({data}) : earc_archive({{"e", data}});
  tree.make_directory(game);
  tree.write_file(input, bytes);
  if (c.stage == 2) tree.make_directory(game + "x");
  const std::string through = c.through;
  if (through == "link") {
    tree.make_directory("two/pad");
    tree.write_file("two/t", "old");
    ASSERT_EQ(file_id(disks.path(input)), file_id(disks.path("two/t")));
    ASSERT_TRUE(test_platform::create_file_link(disks.path("two/t"), disks.path(output)));
  } else if (through == "hard") {
    ASSERT_TRUE(test_platform::create_hard_link(disks.path(input), disks.path(output)));
  } else {
    tree.write_file(output, "");
    ASSERT_TRUE(disks.bind(input, output));
  }
  const Reported<bool> run = run_reported([&] {
    return c.stage == 1 ? decode_gz_file(disks.path(input))
                        : extract_earc_archive(disks.path(input));
  });
  if (through == "link") {
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(tree.read_file("two/t"), data);
  } else {
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.output, lines({kCreateFailure}));
  }
  EXPECT_EQ(tree.read_file(input), bytes);
}

TEST(TwoFileSystems, AnOutputIsTakenForItsInputOnlyWhereItIsIt) {
  const TwoFileSystems probe;
  SKIP_WITHOUT_MOUNTS(probe);
  for (const OutputCase& c :
       {OutputCase{"stage 1, a link to the other", 1, "one", "link"},
        OutputCase{"stage 2, a link to the other", 2, "one", "link"},
        OutputCase{"stage 1, a hard link on the second", 1, "two", "hard"},
        OutputCase{"stage 2, a hard link on the second", 2, "two", "hard"},
        OutputCase{"stage 1, a bind mount on the second", 1, "two", "bind"},
        OutputCase{"stage 2, a bind mount on the second", 2, "two", "bind"}}) {
    expect_output_across(c);
  }
}

}  // namespace
