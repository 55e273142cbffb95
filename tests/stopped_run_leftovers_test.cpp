// A run stopped while it wrote an output that a later run reads (an
// archive's .GZ entry, a .GZ file's decoded .GZ) leaves that output cut
// short, and every later run stops at it. The cause names the input that
// writes it, and the remedy (delete it, run again) is one that works: the
// next run writes it anew.

#include "driver/run_stages.h"
#include "io/run_inputs.h"
#include "platform/names.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kDeleteIt =
    "elixir-unpack: delete this file, then run again: the run writes it anew";

// A chunked file of two chunks, and the same cut 10 bytes into its second.
const std::string kFirstChunk = zlib_stream("the first chunk");
const std::string kSecondChunk = zlib_stream(sample_bytes(5000));
const std::string kWhole = chunked_file({kFirstChunk, kSecondChunk});
const std::string kCut = kWhole.substr(0, 4 + kFirstChunk.size() + 4 + 10);
const std::string kCutReason =
    "the file ends early: chunk 2 at byte " + std::to_string(4 + kFirstChunk.size()) +
    " claims more bytes than the file holds: " + std::to_string(kSecondChunk.size()) +
    " bytes, of which 10 are left";

struct Leftover {
  std::string name;
  std::vector<EarcEntryFixture> files;  // the tree as the stopped run left it, '/'-separated
  std::string cut;                      // the file it left cut short
  std::string maker;                    // the input that writes it; none for a game's own file
  std::string writes;                   // "unpacks" or "decodes"
};

const std::vector<Leftover>& leftovers() {
  static const std::vector<Leftover> cases = {
      {"AnArchivesEntry",
       {{"pack.ELIXIR", earc_archive({{"music.ogg.GZ", kWhole}})}},
       "pack/music.ogg.GZ",
       "pack.ELIXIR",
       "unpacks"},
      {"AnArchivesEntryFoldersDeep",
       {{"data/pack.ELIXIR", earc_archive({{"sound/sfx/hit.wav.GZ", kWhole}})}},
       "data/pack/sound/sfx/hit.wav.GZ",
       "data/pack.ELIXIR",
       "unpacks"},
      // The archive is decoded before the stage reaches the entry (its
      // name sorts first), and named as the input it has become.
      {"AnEntryOfAnArchiveThatIsDecodedFirst",
       {{"pack.elixir.gz", chunked_file_of({earc_archive({{"music.ogg.GZ", kWhole}})})}},
       "pack/music.ogg.GZ",
       "pack.elixir",
       "unpacks"},
      {"ADecodedGzFile", {{"a.GZ.GZ", chunked_file_of({kWhole})}}, "a.GZ", "a.GZ.GZ", "decodes"},
      // A game's own damaged file keeps the store's remedy, even in a folder
      // that an archive of another name unpacks into.
      {"AGamesOwnFile",
       {{"pack.ELIXIR", earc_archive({{"other.txt", "text"}})}},
       "packs/music.ogg.GZ",
       "",
       ""},
  };
  return cases;
}

class StoppedRunLeftovers : public testing::TestWithParam<Leftover> {};

Reported<bool> run_in(const TempTree& tree) {
  return run_reported([&] {
    RunTally tally;
    TestRun run;
    return run_stages(tree.root(), production_stages(), tally, run);
  });
}

void make_folders_of(const TempTree& tree, const std::string& file) {
  for (std::size_t slash = file.find('/'); slash != std::string::npos;
       slash = file.find('/', slash + 1)) {
    if (!tree.exists(file.substr(0, slash))) tree.make_directory(file.substr(0, slash));
  }
}

TEST_P(StoppedRunLeftovers, AreNamedAndTheirRemedyWorks) {
  const Leftover& c = GetParam();
  const TempTree tree;
  for (const EarcEntryFixture& file : c.files) {
    make_folders_of(tree, file.name);
    tree.write_file(file.name, file.data);
  }
  make_folders_of(tree, c.cut);
  tree.write_file(c.cut, kCut);

  const Reported<bool> stopped = run_in(tree);
  EXPECT_FALSE(stopped.result);
  const std::string cause = "elixir-unpack: " + tree.path(c.cut) + ": " + kCutReason;
  // Its output holds the first chunk, and waits for what the remedy puts right.
  const std::string left = "elixir-unpack: " + tree.path(c.cut.substr(0, c.cut.size() - 3)) +
                           ": the file stays incomplete, holding 15 B; delete it before you "
                           "start the game, or run the tool again once ";
  if (c.maker.empty()) {
    EXPECT_EQ(stopped.errors, lines({cause, std::string("elixir-unpack: ") + kRemedyRepair,
                                     left + "the game's files are repaired"}));
    return;
  }
  EXPECT_EQ(stopped.errors,
            lines({cause + "; this file is what " + tree.path(c.maker) + " " + c.writes +
                       " into, so it is probably what a stopped run left",
                   kDeleteIt, left + "the failure above is put right"}));

  // As the remedy says: deleted, it is written anew.
  std::filesystem::remove(test_platform::file_path(tree.path(c.cut)));
  const Reported<bool> again = run_in(tree);
  EXPECT_TRUE(again.result);
  EXPECT_EQ(again.errors, "");
  EXPECT_EQ(tree.read_file(c.cut), kWhole);
}

// The input that writes a path, from the paths alone, in the platform's
// separators: "/" below stands for it.
TEST(RunInputs, TheInputThatWritesAPath) {
  const auto native = [](std::string path) {
    for (char& c : path) {
      if (c == '/') c = platform::kPathSeparator;
    }
    return path;
  };
  io::RunInputs inputs;
  for (const char* input :
       {"/g/a.GZ.gz", "/g/data/pack.ELIXIR.GZ", "/g/x.Elixir", "/g/packs.txt"}) {
    inputs.add(native(input));
  }
  struct Case {
    std::string path;
    std::string maker;  // none: empty
    bool decodes;
  };
  const std::vector<Case> cases = {
      {"/g/a.GZ", "/g/a.GZ.gz", true},
      {"/g/data/pack/music.ogg.GZ", "/g/data/pack.ELIXIR.GZ", false},
      {"/g/x/deep/er/file.GZ", "/g/x.Elixir", false},
      {"/g/a", "", false},
      {"/g/data/packs/music.ogg.GZ", "", false},
      {"/g/x.GZ", "", false},
      {"/g/packs/file.GZ", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<io::MakerInput> maker = inputs.maker_of(native(c.path));
    ASSERT_EQ(maker.has_value(), !c.maker.empty());
    if (!maker) continue;
    EXPECT_EQ(maker->path, native(c.maker));
    EXPECT_EQ(maker->decodes, c.decodes);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StoppedRunLeftovers, testing::ValuesIn(leftovers()),
                         [](const testing::TestParamInfo<Leftover>& row) {
                           return row.param.name;
                         });

}  // namespace
