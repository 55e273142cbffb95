/*
 * Cuts paths into drive, directory, stem and extension, and walks a text step by step between its
 * separators. One table puts the same paths through the single-piece functions and through
 * split_path, so both ways of cutting must agree. The other split_path tests set the pieces
 * against their capacities, where a piece too long makes the whole split fail and leaves empty
 * pieces. The edge rows are built from the platform's capacities and so move with them.
 */
#include "paths/path_pieces.h"
#include "platform/names.h"
#include "text/path_steps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The directory expected here includes the drive, as directory_of gives it: C:file.GZ has the
// directory C: in this table, while split_path hands out the drive as a piece of its own.
struct PiecesCase {
  std::string path;
  std::string directory;
  std::string stem;
  std::string extension;
};

// GoogleTest finds this by the argument's type and shows the path in a failure instead of the
// struct's raw bytes.
void PrintTo(const PiecesCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class PathPiecesTest : public testing::TestWithParam<PiecesCase> {};

TEST_P(PathPiecesTest, SplitsIntoDirectoryStemAndExtension) {
  const PiecesCase& c = GetParam();
  EXPECT_EQ(directory_of(c.path), c.directory);
  EXPECT_EQ(stem_of(c.path), c.stem);
  EXPECT_EQ(extension_of(c.path), c.extension);
  // A path that fits comes apart into pieces that give it again, joined.
  PathPieces pieces;
  // Three empty results mean a path that does not fit, except for the empty path, which splits
  // well into nothing.
  const bool fits =
      c.path.empty() || !c.directory.empty() || !c.stem.empty() || !c.extension.empty();
  EXPECT_EQ(split_path(c.path, kAllPieces, pieces), fits);
  if (fits) {
    EXPECT_EQ(pieces.drive + pieces.directory + pieces.stem + pieces.extension, c.path);
  }
}

const platform::PieceCapacities& limit = platform::kPieceCapacities;

// The two separators count towards the directory's capacity, so limit - 2 letters between them
// just fit and limit - 1 do not. The extension's dot counts too. The drive does not: in the last
// row the directory piece is exactly at its limit with C: before it.
INSTANTIATE_TEST_SUITE_P(
    Table, PathPiecesTest,
    testing::Values(
        PiecesCase{"C:\\data\\movie.ELIXIR.GZ", "C:\\data\\", "movie.ELIXIR", ".GZ"},
        PiecesCase{"C:\\data\\a.b.c.GZ", "C:\\data\\", "a.b.c", ".GZ"},
        PiecesCase{"C:\\data\\", "C:\\data\\", "", ""}, PiecesCase{"C:\\data", "C:\\", "data", ""},
        PiecesCase{"C:\\x.y\\file", "C:\\x.y\\", "file", ""},
        PiecesCase{"file.GZ", "", "file", ".GZ"}, PiecesCase{"C:file.GZ", "C:", "file", ".GZ"},
        PiecesCase{".GZ", "", "", ".GZ"}, PiecesCase{"name.", "", "name", "."},
        PiecesCase{"C:/a/b.gz", "C:/a/", "b", ".gz"},
        PiecesCase{"/home/user/game/a.GZ", "/home/user/game/", "a", ".GZ"},
        PiecesCase{"C:\\mixed/seps\\x.GZ", "C:\\mixed/seps\\", "x", ".GZ"},
        PiecesCase{"\\\\server\\share\\dir\\f.GZ", "\\\\server\\share\\dir\\", "f", ".GZ"},
        PiecesCase{"", "", "", ""},
        // Capacity edges: a piece at its capacity is kept, one character more
        // empties all three results.
        PiecesCase{"/" + std::string(limit.directory - 2, 'd') + "/f.GZ",
                   "/" + std::string(limit.directory - 2, 'd') + "/", "f", ".GZ"},
        PiecesCase{"/" + std::string(limit.directory - 1, 'd') + "/f.GZ", "", "", ""},
        PiecesCase{"d/" + std::string(limit.stem, 'n') + ".GZ", "d/", std::string(limit.stem, 'n'),
                   ".GZ"},
        PiecesCase{"d/" + std::string(limit.stem + 1, 'n') + ".GZ", "", "", ""},
        PiecesCase{"d/n." + std::string(limit.extension - 1, 'e'), "d/", "n",
                   "." + std::string(limit.extension - 1, 'e')},
        PiecesCase{"d/n." + std::string(limit.extension, 'e'), "", "", ""},
        PiecesCase{"C:" + std::string(limit.directory - 1, 'd') + "/f",
                   "C:" + std::string(limit.directory - 1, 'd') + "/", "f", ""}));

TEST(SplitPath, LimitsOnlyThePiecesAskedFor) {
  const std::string long_name = "dir/" + std::string(limit.stem + 50, 'n') + ".GZ";
  PathPieces pieces;
  EXPECT_TRUE(split_path(long_name, kDrivePiece | kDirectoryPiece, pieces));
  EXPECT_EQ(pieces.directory, "dir/");
  EXPECT_EQ(pieces.stem, "");

  // The same pieces are used again: the failed split has to clear the dir/ that the call before
  // left in them.
  EXPECT_FALSE(split_path(long_name, kAllPieces, pieces));
  EXPECT_EQ(pieces.directory, "");
}

// The longest names each system holds are split whole: 255 bytes on Linux;
// 255 UTF-16 units on Windows, up to 765 bytes of UTF-8, as 255 kana are.
TEST(SplitPath, KeepsTheLongestNamesTheSystemHolds) {
  std::string kana_255;
  for (int i = 0; i < 255; ++i) kana_255 += "\xE3\x81\x82";  // HIRAGANA LETTER A
  const std::string kana_252_gz = kana_255.substr(0, 3 * 252) + ".GZ";
  struct NameCase {
    const char* label;
    std::string name;
    bool whole_on_windows;
    bool whole_on_posix;
  };
  // A kana takes three bytes: 85 make 255 and still fit on POSIX, 86 make 258 and do not. 252 kana
  // and .GZ are 255 UTF-16 units.
  const NameCase cases[] = {
      {"255 ASCII", std::string(255, 'n'), true, true},
      {"85 kana", kana_255.substr(0, 3 * 85), true, true},
      {"86 kana", kana_255.substr(0, 3 * 86), true, false},
      {"252 kana and .GZ", kana_252_gz, true, false},
      {"255 kana", kana_255, true, false},
      {"255 kana and one more byte", kana_255 + "x", false, false},
  };
  const bool windows = platform::kPathStyle == PathStyle::windows;
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = "C:\\games\\" + c.name;
    PathPieces pieces;
    const bool whole = windows ? c.whole_on_windows : c.whole_on_posix;
    EXPECT_EQ(split_path(path, kAllPieces, pieces), whole);
    EXPECT_EQ(pieces.directory, whole ? "\\games\\" : "");
    EXPECT_EQ(pieces.stem + pieces.extension, whole ? c.name : "");
  }
}

TEST(SplitPath, ColonOnlyMakesADriveInSecondPlace) {
  PathPieces pieces;
  // Here the colon is the third character, so ab: stays part of the directory.
  split_path("ab:c/d.e", kAllPieces, pieces);
  EXPECT_EQ(pieces.drive, "");
  EXPECT_EQ(pieces.directory, "ab:c/");
}

// Each step with where it starts, both separators alike, empty steps kept.
TEST(PathSteps, WalksEveryStepBetweenTheSeparators) {
  using Steps = std::vector<std::pair<std::string, std::size_t>>;
  // Three separators make four steps: /a// gives an empty step at 0, a at 1, and empty ones at 3
  // and 4, the last at the text's end.
  const std::pair<std::string, Steps> cases[] = {
      {"", {{"", 0}}},
      {"a", {{"a", 0}}},
      {"a/b\\c", {{"a", 0}, {"b", 2}, {"c", 4}}},
      {"/a//", {{"", 0}, {"a", 1}, {"", 3}, {"", 4}}},
      {"..\\x", {{"..", 0}, {"x", 3}}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    Steps steps;
    const PathSteps walk(text);
    // The iterator is stepped by hand because start() belongs to it, which a range-based loop
    // would hide.
    for (auto at = walk.begin(); at != walk.end(); ++at) steps.emplace_back(*at, at.start());
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(walk.start_of_last(), expected.back().second);
  }
}

}  // namespace
