#include "io/byte_buffer.h"
#include "io/input_stream.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

// Hands out `size` bytes without storing any, as a C run-time that refuses
// reads of more than kLargestReadPiece would; remembers the largest read it
// was asked for.
class RuntimeThatTakesPieces : public std::streambuf {
 public:
  explicit RuntimeThatTakesPieces(std::uint64_t size) : left_(size) {}
  std::uint64_t largest_read = 0;

 protected:
  std::streamsize xsgetn(char*, std::streamsize count) override {
    const auto asked = static_cast<std::uint64_t>(count);
    largest_read = std::max(largest_read, asked);
    if (asked > kLargestReadPiece) return 0;
    const std::uint64_t given = std::min(asked, left_);
    left_ -= given;
    return static_cast<std::streamsize>(given);
  }
  int_type underflow() override { return traits_type::eof(); }

 private:
  std::uint64_t left_;
};

// Long reads go in pieces that every C run-time takes, into one buffer.
TEST(ReadBytes, LongReadsGoInPieces) {
  const std::uint64_t count = 2 * kLargestReadPiece + 5;
  const ByteBuffer buffer = make_byte_buffer(count);  // never written: the stream stores nothing
  ASSERT_TRUE(buffer) << "no address space for the buffer here";
  struct PieceCase {
    std::uint64_t available;
    bool whole;
  };
  for (const PieceCase& c : {PieceCase{count, true}, PieceCase{count - 1, false}}) {
    RuntimeThatTakesPieces runtime(c.available);
    std::istream in(&runtime);
    EXPECT_EQ(read_bytes(in, buffer.get(), count), c.whole);
    EXPECT_EQ(runtime.largest_read, kLargestReadPiece);
  }
}

TEST(ReadBytes, ShortReadsAreOneRead) {
  std::istringstream in("abcdef");
  char bytes[4] = {};
  EXPECT_TRUE(read_bytes(in, bytes, 4));
  EXPECT_EQ(std::string(bytes, 4), "abcd");
  EXPECT_FALSE(read_bytes(in, bytes, 4));
  EXPECT_TRUE(in.eof());
}

struct LeftCase {
  std::streamoff position;
  std::uint64_t left;
};

void expect_bytes_left(const std::string& file, const LeftCase& c) {
  SCOPED_TRACE(c.position);
  std::ifstream in(file, std::ios::binary);
  in.seekg(c.position);
  ASSERT_TRUE(in);
  EXPECT_EQ(bytes_left(in), std::optional<std::uint64_t>(c.left));
  EXPECT_TRUE(in.good());
  EXPECT_EQ(in.tellg(), std::streampos(c.position));
}

TEST(BytesLeft, CountsFromThePositionAndLeavesTheStreamAsItWas) {
  TempTree tree;
  tree.write_file("six", "abcdef");
  for (const LeftCase& c : {LeftCase{0, 6}, LeftCase{2, 4}, LeftCase{6, 0}, LeftCase{9, 0}}) {
    expect_bytes_left(tree.path("six"), c);
  }
}

// A stream that cannot seek, such as a pipe's.
class Unseekable : public std::streambuf {
 public:
  Unseekable() { setg(text_, text_, text_ + 3); }

 private:
  char text_[3] = {'x', 'y', 'z'};
};

TEST(BytesLeft, UnknownWhereTheStreamCannotSeek) {
  Unseekable unseekable;
  std::istream in(&unseekable);
  EXPECT_EQ(bytes_left(in), std::nullopt);
  EXPECT_TRUE(in.good());
  EXPECT_EQ(in.get(), 'x');
}

}  // namespace
