// An output that already stands at its path as a link, or a second name,
// of another input of the run is refused: writing it would replace a file
// that the run reads, the game's own packed file. An input at the output's
// own path is replaced as it always was.

#include "driver/run_stages.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kRefused = "it is a link to another input of this run";

// How the output's path is made to lead to the input.
enum class LinkKind { symbolic, hard };

bool make_link(LinkKind kind, const TempTree& tree, const std::string& input,
               const std::string& link) {
  return kind == LinkKind::symbolic
             ? test_platform::create_file_link(tree.path(input), tree.path(link))
             : test_platform::create_hard_link(tree.path(input), tree.path(link));
}

struct LinkCase {
  const char* label;
  // Writes the tree, with the link at `link` leading to `input`.
  std::function<void(const TempTree& tree)> write;
  std::string input;                        // the input the link leads to, which must stay as it is
  std::string link;                         // the output's path
  std::vector<std::string> progress_lines;  // before the refusal, as paths in the tree
  int stage;                                // of the refusal
};

std::string archive_of(const std::string& entry) { return earc_archive({{entry, "entry data"}}); }

const LinkCase kCases[] = {
    {"another .GZ, as a stage-1 output",
     [](const TempTree& tree) {
       tree.write_file("a.GZ", chunked_file_of({"a's data"}));
       tree.write_file("c.GZ", chunked_file_of({"c's data"}));
     },
     "a.GZ",
     "c",
     {"a.GZ", "c.GZ"},
     1},
    {"an archive stage 2 has yet to unpack, as a stage-1 output",
     [](const TempTree& tree) {
       tree.write_file("c.GZ", chunked_file_of({"c's data"}));
       tree.write_file("x.ELIXIR", archive_of("e"));
     },
     "x.ELIXIR",
     "c",
     {"c.GZ"},
     1},
    {"an archive stage 1 wrote, as a stage-1 output",
     [](const TempTree& tree) {
       tree.write_file("b.ELIXIR.GZ", chunked_file_of({archive_of("e")}));
       tree.write_file("c.GZ", chunked_file_of({"c's data"}));
     },
     "b.ELIXIR",
     "c",
     {"b.ELIXIR.GZ", "c.GZ"},
     1},
    {"a .GZ, as an archive's entry",
     [](const TempTree& tree) {
       tree.write_file("a.GZ", chunked_file_of({"a's data"}));
       tree.write_file("x.ELIXIR", archive_of("e"));
       tree.make_directory("x");
     },
     "a.GZ",
     "x/e",
     {"a.GZ", "x.ELIXIR"},
     2},
    {"another archive, as an archive's entry",
     [](const TempTree& tree) {
       tree.write_file("w.ELIXIR", archive_of("w's entry"));
       tree.write_file("x.ELIXIR", archive_of("e"));
       tree.make_directory("x");
     },
     "w.ELIXIR",
     "x/e",
     {"w.ELIXIR", "x.ELIXIR"},
     2},
};

// What a run prints up to the refusal of the case's output, its failure line
// included.
std::string lines_up_to_refusal(const TempTree& tree, const LinkCase& c) {
  std::vector<std::string> expected = {kStageOne, kGzDescription};
  std::vector<std::string> stage_paths[2];
  for (const std::string& path : c.progress_lines) {
    const bool archive = path.size() >= 7 && path.compare(path.size() - 7, 7, ".ELIXIR") == 0;
    stage_paths[archive ? 1 : 0].push_back(path);
  }
  const auto add_stage = [&](int stage) {
    const std::vector<std::string>& paths = stage_paths[stage];
    if (paths.empty()) expected.push_back(kNothingInTree);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      expected.push_back(
          progress(static_cast<int>(i + 1), static_cast<int>(paths.size()), tree.path(paths[i])));
    }
  };
  add_stage(0);
  if (c.stage == 2) {
    expected.insert(expected.end(), {"", kStageTwo, kElixirDescription});
    add_stage(1);
  }
  expected.push_back(kCreateFailure);
  return lines(expected);
}

TEST(LinksOntoInputs, AnOutputThatLeadsToAnotherInputIsRefused) {
  for (const LinkKind kind : {LinkKind::symbolic, LinkKind::hard}) {
    for (const LinkCase& c : kCases) {
      SCOPED_TRACE(std::string(c.label) +
                   (kind == LinkKind::hard ? ", hard link" : ", symbolic link"));
      const TempTree tree;
      c.write(tree);
      // The archive that stage 1 writes: a symbolic link leads to it
      // before it is there; a hard link needs it there from the start, as
      // an earlier run's, which this run writes again.
      if (!tree.exists(c.input) && kind == LinkKind::hard) {
        tree.write_file(c.input, "an earlier run's");
      }
      const std::string input_before = tree.exists(c.input) ? tree.read_file(c.input) : "";
      if (!make_link(kind, tree, c.input, c.link)) {
        GTEST_SKIP() << "this file system makes no such links";
      }
      ConsoleCapture console;
      EXPECT_FALSE(run_production_stages(tree.root()));
      EXPECT_EQ(console.text(), lines_up_to_refusal(tree, c));
      EXPECT_EQ(console.errors(), "elixir-unpack: " + tree.path(c.link) + ": " + kRefused + "\n");
      if (c.input != "b.ELIXIR") {
        EXPECT_EQ(tree.read_file(c.input), input_before);
      } else {
        EXPECT_EQ(tree.read_file(c.input), archive_of("e"));
      }
    }
  }
}

// An input at the output's own path is what the output replaces, in the
// order the stages take them.
TEST(LinksOntoInputs, AnInputAtTheOutputsOwnPathIsReplacedAsBefore) {
  {
    SCOPED_TRACE("a.GZ.GZ beside a.GZ");
    const TempTree tree;
    tree.write_file("a.GZ", chunked_file_of({"a's data"}));
    tree.write_file("a.GZ.GZ", chunked_file_of({"the new a.GZ"}));
    ConsoleCapture console;
    EXPECT_TRUE(run_production_stages(tree.root()));
    EXPECT_EQ(console.text(), lines({kStageOne, kGzDescription, progress(1, 2, tree.path("a.GZ")),
                                     progress(2, 2, tree.path("a.GZ.GZ")), "", kStageTwo,
                                     kElixirDescription, kNothingInTree, ""}));
    EXPECT_EQ(console.errors(), "");
    EXPECT_EQ(tree.read_file("a"), "a's data");
    EXPECT_EQ(tree.read_file("a.GZ"), "the new a.GZ");
  }
  {
    SCOPED_TRACE("x.ELIXIR.GZ beside an earlier run's x.ELIXIR");
    const TempTree tree;
    tree.write_file("x.ELIXIR.GZ", chunked_file_of({archive_of("e")}));
    tree.write_file("x.ELIXIR", archive_of("an earlier run's"));
    ConsoleCapture console;
    EXPECT_TRUE(run_production_stages(tree.root()));
    EXPECT_EQ(console.text(),
              lines({kStageOne, kGzDescription, progress(1, 1, tree.path("x.ELIXIR.GZ")), "",
                     kStageTwo, kElixirDescription, progress(1, 1, tree.path("x.ELIXIR")), ""}));
    EXPECT_EQ(console.errors(), "");
    EXPECT_EQ(tree.read_file("x.ELIXIR"), archive_of("e"));
    EXPECT_EQ(tree.read_file("x/e"), "entry data");
  }
}

// Outputs that no stage reads are no inputs of the run: two that a
// deduplicating tool has made one file (ln -f a.cfg b.cfg, after an earlier
// run) are written again as any output is.
TEST(LinksOntoInputs, OutputsThatNoStageReadsMayBeOneFile) {
  const TempTree tree;
  tree.make_directory("data");
  tree.write_file("data/a.cfg.GZ", chunked_file_of({"the settings"}));
  tree.write_file("data/b.cfg.GZ", chunked_file_of({"the settings"}));
  tree.write_file("data/a.cfg", "the settings");
  if (!test_platform::create_hard_link(tree.path("data/a.cfg"), tree.path("data/b.cfg"))) {
    GTEST_SKIP() << "this file system makes no hard links";
  }
  ConsoleCapture console;
  EXPECT_TRUE(run_production_stages(tree.root()));
  EXPECT_EQ(console.text(),
            lines({kStageOne, kGzDescription, progress(1, 2, tree.path("data/a.cfg.GZ")),
                   progress(2, 2, tree.path("data/b.cfg.GZ")), "", kStageTwo, kElixirDescription,
                   kNothingInTree, ""}));
  EXPECT_EQ(console.errors(), "");
  EXPECT_EQ(tree.read_file("data/a.cfg"), "the settings");
  EXPECT_EQ(tree.read_file("data/b.cfg"), "the settings");
}

// The inputs' identities are taken only for an output that was there
// before: a run whose outputs are all new opens each input once, to read it,
// and an archive that stage 1 writes once to write and once to read.
TEST(LinksOntoInputs, ARunOfNewOutputsOpensEachInputOnce) {
  const TempTree tree;
  tree.write_file("a.GZ", chunked_file_of({"a's data"}));
  tree.write_file("b.ELIXIR.GZ", chunked_file_of({archive_of("b's entry")}));
  tree.write_file("x.ELIXIR", archive_of("x's entry"));
  ConsoleCapture console;
  EXPECT_TRUE(run_production_stages(tree.root()));
  EXPECT_EQ(console.errors(), "");
  for (const char* input : {"a.GZ", "b.ELIXIR.GZ", "x.ELIXIR"}) {
    EXPECT_EQ(test_platform::times_file_opened(tree.path(input)), 1u) << input;
  }
  EXPECT_EQ(test_platform::times_file_opened(tree.path("b.ELIXIR")), 2u);
  EXPECT_EQ(tree.read_file("x/x's entry"), "entry data");
}

// On a case-blind disk an output spelt in other letter case than an input
// is that input's own path, replaced as the exact spelling is (a.GZ.GZ into
// a.GZ): a.gz.GZ decodes into the a.gz that A.GZ is there, once A.GZ has
// been decoded. Elsewhere a.gz is a file of its own.
TEST(LinksOntoInputs, AnInputSpeltInOtherLetterCaseIsReplacedAsBefore) {
  const TempTree tree;
  tree.write_file("A.GZ", chunked_file_of({"A's data"}));
  tree.write_file("a.gz.GZ", chunked_file_of({"the new a.gz"}));
  const bool case_blind = tree.exists("a.gz");
  ConsoleCapture console;
  EXPECT_TRUE(run_production_stages(tree.root()));
  EXPECT_EQ(console.text(), lines({kStageOne, kGzDescription, progress(1, 2, tree.path("A.GZ")),
                                   progress(2, 2, tree.path("a.gz.GZ")), "", kStageTwo,
                                   kElixirDescription, kNothingInTree, ""}));
  EXPECT_EQ(console.errors(), "");
  EXPECT_EQ(tree.read_file("A"), "A's data");
  EXPECT_EQ(tree.read_file("a.gz"), "the new a.gz");
  if (!case_blind) {
    EXPECT_EQ(tree.read_file("A.GZ"), chunked_file_of({"A's data"}));
  }
}

// A short name that the disk gives another input (ANOT~GRD.ELI for
// another.ELIXIR, from ANOT~GRD.ELI.GZ) leads to that input by another name:
// refused, naming it.
TEST(LinksOntoInputs, AShortNameOfAnotherInputIsRefusedNamingThatInput) {
  const TempTree tree;
  tree.write_file("another.ELIXIR", archive_of("e"));
  const std::string short_name = test_platform::short_name_of(tree.path("another.ELIXIR"));
  if (short_name.empty()) GTEST_SKIP() << "this disk gives files no short names";
  tree.write_file(short_name + ".GZ", chunked_file_of({"the short name's data"}));
  ConsoleCapture console;
  EXPECT_FALSE(run_production_stages(tree.root()));
  EXPECT_EQ(console.text(), lines({kStageOne, kGzDescription,
                                   progress(1, 1, tree.path(short_name + ".GZ")), kCreateFailure}));
  EXPECT_EQ(console.errors(), "elixir-unpack: " + tree.path(short_name) +
                                  ": it is another input of this run by another name: " +
                                  tree.path("another.ELIXIR") + "\n");
  EXPECT_EQ(tree.read_file("another.ELIXIR"), archive_of("e"));
}

}  // namespace
