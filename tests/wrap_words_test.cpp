// Prose breaks at blanks into lines no wider than the columns given, counted
// as a terminal shows them; a path too long for a line breaks after its
// separators, and only what fits nowhere breaks between two characters.

#include "text/wrap_words.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "text/display_width.h"

namespace {

// One row of the width table: `text` is raw bytes, which need not be valid UTF-8, and `what`
// labels the row in failure output.
struct WidthCase {
  const char* what;
  std::string text;
  // Expected terminal columns, not bytes or code points: the four characters of the kana and kanji
  // row are 12 bytes but 8 columns.
  std::size_t columns;
};

// Some literals are split before a letter because a hex escape takes every hex digit that follows:
// `\x8Bb` would be read as one escape, not as a byte and then "b". The rows with long ASCII runs
// add up piece by piece; the last is 16 + 2 + 14 + 1 = 33.
const WidthCase kWidths[] = {
    {"ASCII", "Read failure.", 13},
    {"nothing", "", 0},
    {"accented letters, one code point each", "caf\xC3\xA9 na\xC3\xAFve", 10},
    {"a combining accent takes no column", "cafe\xCC\x81", 4},
    {"kana and kanji take two", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE6\x97\xA5", 8},  // ゲーム日
    {"Hangul takes two", "\xED\x95\x9C", 2},                                             // 한
    {"fullwidth forms take two", "\xEF\xBC\xA1", 2},                                     // Ａ
    {"an emoji beyond U+FFFF takes two", "\xF0\x9F\x98\x80", 2},                         // 😀
    {"a zero-width space takes none",
     "a\xE2\x80\x8B"
     "b",
     2},
    {"each stray byte shows as one U+FFFD",
     "a\xFF\xC3"
     "b",
     4},
    {"a surrogate's bytes are three stray bytes", "\xED\xA0\x80", 3},
    {"a long run of ASCII, a control too, one column a byte", "abcdefghijklmnop\x01qrstuvwxyz", 27},
    {"a wide character and a stray byte after long runs",
     "abcdefghijklmnop\xE3\x82\xB2qrstuvwxyz0123\xFF", 33},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `WidthCase`. Without it a failing row would be printed as a dump of the object's bytes.
void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.what; }

class DisplayWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(DisplayWidth, CountsColumnsAsShown) {
  EXPECT_EQ(display_width(GetParam().text), GetParam().columns);
}

// No name generator is given, so tests are numbered by their row: a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Texts, DisplayWidth, testing::ValuesIn(kWidths));

// The second argument is a byte offset and the result a byte count. Here "e" is 1 byte and each
// mark 2, which gives 5, and "x" then starts at offset 5.
TEST(CharacterLength, KeepsCombiningMarksWithTheirLetter) {
  const std::string text = "e\xCC\x81\xCC\xA3x";  // e, two combining marks, x
  EXPECT_EQ(character_length(text, 0), 5u);
  EXPECT_EQ(character_length(text, 5), 1u);
  // A byte that decodes to nothing still has length 1, so stepping through a text by these lengths
  // gets past it.
  EXPECT_EQ(character_length("\xFFx", 0), 1u);
  EXPECT_EQ(character_length("ab", 0), 1u);
  EXPECT_EQ(character_length("ab\xCC\x81", 1), 3u);
}

struct WrapCase {
  const char* what;
  std::string text;
  std::size_t width;
  // Expected output in full: continuation lines carry their two-space indent, and the blanks at a
  // break are gone.
  std::vector<std::string> lines;
};

// Must stay above `kWraps`, which copies it during initialization; within one file, such objects
// are initialized in order of definition.
const std::string kRemedy =
    "elixir-unpack: The folder is protected: copy the "
    "game folder to a folder you own, or run "
    "the tool as administrator.";

// Widths are inclusive, and the indent counts towards them. With "go abcdefghijkl" at 8 columns,
// "go " leaves room for five letters, the indent leaves room for six on the next line, and "l" is
// left over. At 5 columns an indented line holds just one wide character, since 2 + 2 + 2 is 6.
const WrapCase kWraps[] = {
    {"a text that fits stays as it is, blanks and all", "Read  failure. ", 15, {"Read  failure. "}},
    {"a width of 0 is unknown: no wrapping", kRemedy, 0, {kRemedy}},
    {"a width with no room beside the indent: no wrapping", "one two three", 2, {"one two three"}},
    {"breaks at blanks, the next lines indented",
     "one two three four",
     9,
     {"one two", "  three", "  four"}},
    {"a word that just fits its line", "abcdefgh ij", 8, {"abcdefgh", "  ij"}},
    {"a word that just fits a continuation line", "ab abcdef", 8, {"ab", "  abcdef"}},
    {"the blanks at a break go, the others stay", "a  b    c  d", 6, {"a  b", "  c  d"}},
    {"the remedy at 79 columns breaks between words",
     kRemedy,
     79,
     {"elixir-unpack: The folder is protected: copy the game folder to a "
      "folder you",
      "  own, or run the tool as administrator."}},
    {"a cause's error number stays with its words",
     "elixir-unpack: C:\\Games\\music.pak: Access is denied. (Windows error 5)",
     40,
     {"elixir-unpack: C:\\Games\\music.pak:", "  Access is denied. (Windows error 5)"}},
    {"a path wider than a line breaks after its backslashes",
     "at C:\\Program\\Steam\\steamapps\\common\\Example\\data\\music.pak.GZ "
     "here",
     24,
     {"at C:\\Program\\Steam\\", "  steamapps\\common\\", "  Example\\data\\",
      "  music.pak.GZ here"}},
    {"and after its slashes",
     "/home/deck/.local/share/Steam/steamapps/common/Game/x.GZ",
     20,
     {"/home/deck/.local/", "  share/Steam/", "  steamapps/common/", "  Game/x.GZ"}},
    {"a part between separators wider than a line breaks between characters",
     "/abcdefghijklmnopqrstuvwxyz/z",
     12,
     {"/abcdefghijk", "  lmnopqrstu", "  vwxyz/z"}},
    {"a word without separators breaks between characters",
     "go abcdefghijkl",
     8,
     {"go abcde", "  fghijk", "  l"}},
    {"wide characters count two columns",
     "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 "
     "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0",
     9,
     {"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0", "  \xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0"}},
    {"a hard break never splits a wide character",
     "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x82\xB2\xE3\x83\xBC",
     5,
     {"\xE3\x82\xB2\xE3\x83\xBC", "  \xE3\x83\xA0", "  \xE3\x82\xB2", "  \xE3\x83\xBC"}},
    {"nor parts a letter from its combining accent",
     "abcde\xCC\x81"
     "fg",
     5,
     {"abcde\xCC\x81", "  fg"}},
    {"a text's leading blanks stay on its first line", "   one two", 8, {"   one", "  two"}},
    {"a run of letters fills the rest of each line at once",
     "at /abcdefghijklmnopqrstuvwxyz0123456789",
     10,
     {"at /abcdef", "  ghijklmn", "  opqrstuv", "  wxyz0123", "  456789"}},
    {"the letter at a run's end keeps its accent across a break",
     "/abcdefghijk\xCC\x81lmnop",
     12,
     {"/abcdefghijk\xCC\x81", "  lmnop"}},
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.what; }

class WrapWords : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapWords, BreaksAsAReaderExpects) {
  const WrapCase& c = GetParam();
  const std::vector<std::string> lines = wrap_words(c.text, c.width);
  EXPECT_EQ(lines, c.lines);
  // Rows whose width leaves no room beside the indent are returned unwrapped and may be wider than
  // asked, so the limit is not checked for them.
  if (c.width > kContinuationIndent.size()) {
    // Measured in columns because bytes would mislead: the indented kana line in the 9-column row
    // is 11 bytes but 8 columns.
    for (const std::string& line : lines) EXPECT_LE(display_width(line), c.width) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, WrapWords, testing::ValuesIn(kWraps));

}  // namespace
