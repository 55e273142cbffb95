// Where a run of ASCII, or of printable ASCII short of a stop byte, ends:
// read eight bytes at a time, each of them wherever the run's end falls.

#include "text/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RunCase {
  const char* label;
  std::string text;
  std::size_t from;
  std::size_t ascii_end;      // end_of_ascii
  std::size_t printable_end;  // end_of_printable_ascii, stopping at '<'
};

const RunCase kRuns[] = {
    {"empty", "", 0, 0, 0},
    {"shorter than a word", "abc", 0, 3, 3},
    {"words and a tail, all in the run", "abcdefghijklmnopqrs", 0, 19, 19},
    {"from the end", "abcdefgh", 8, 8, 8},
    {"a byte beyond ASCII ends the first word",
     "abc\xC3\xA9"
     "defghijklm",
     0, 3, 3},
    {"one beyond ASCII in the second word", "abcdefghij\x80klmnopqrs", 0, 10, 10},
    {"one in the last bytes, which the last word reads", "abcdefghijklmnopq\xFFr", 0, 17, 17},
    {"a control ends only the printable run", "abcdefghijk\x1flmnop", 0, 17, 11},
    {"so does DEL", "abcdefghijklmnopqrstu\x7f", 0, 22, 21},
    {"and the stop byte", "abcdefgh<ijklmnop", 0, 17, 8},
    {"a start inside the last word, after a byte beyond ASCII",
     "abc\xE2\x80\x8B"
     "defg",
     6, 10, 10},
    {"a start after a stop byte", "<<<<<<<<abc", 8, 11, 11},
};

TEST(AsciiRuns, EndWhereTheFirstByteOutsideThemStands) {
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(end_of_ascii(c.text, c.from), c.ascii_end);
    EXPECT_EQ(end_of_printable_ascii(c.text, c.from, '<'), c.printable_end);
  }
}

}  // namespace
