#include "io/input_stream.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <streambuf>
#include <string>

namespace {

struct LeftCase {
  std::streamoff position;
  std::uint64_t left;
};

void expect_bytes_left(const std::string& file, const LeftCase& c) {
  SCOPED_TRACE(c.position);
  std::ifstream in(file, std::ios::binary);
  in.seekg(c.position);
  ASSERT_TRUE(in);
  EXPECT_EQ(io::bytes_left(in), std::optional<std::uint64_t>(c.left));
  EXPECT_TRUE(in.good());
  EXPECT_EQ(in.tellg(), std::streampos(c.position));
}

TEST(BytesLeft, CountsFromThePositionAndLeavesTheStreamAsItWas) {
  TempTree tree;
  tree.write_file("six", "abcdef");
  // Offset 9 lies past the six bytes: the seek itself succeeds, and the count must be 0, not 6 - 9
  // wrapped round as unsigned.
  for (const LeftCase& c : {LeftCase{0, 6}, LeftCase{2, 4}, LeftCase{6, 0}, LeftCase{9, 0}}) {
    expect_bytes_left(tree.path("six"), c);
  }
}

// A stream that cannot seek, such as a pipe's.
class Unseekable : public std::streambuf {
 public:
  // Seeks fail because the base class's seekoff and seekpos, not overridden here, return -1.
  Unseekable() { setg(text_, text_, text_ + 3); }

 private:
  char text_[3] = {'x', 'y', 'z'};
};

TEST(BytesLeft, UnknownWhereTheStreamCannotSeek) {
  Unseekable unseekable;
  std::istream in(&unseekable);
  EXPECT_EQ(io::bytes_left(in), std::nullopt);
  EXPECT_TRUE(in.good());
  EXPECT_EQ(in.get(), 'x');
}

}  // namespace
