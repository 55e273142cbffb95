#include "gz/decode_gz_file.h"
#include "gz/decoded_output.h"
#include "gz/inflate_chunk.h"
#include "test_run.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "link_tree.h"
#include "temp_tree.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GzCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;  // console lines, in order
  bool result;
  std::optional<std::string> output;  // the decoded file's bytes; none when it is not created
  // The input passes data over, which standard error tells (its words are
  // tests/shortfalls_test.cpp's); on any other success it stays empty.
  bool loses_data = false;
};

void PrintTo(const GzCase& c, std::ostream* out) { *out << c.name; }

const std::string kBig = sample_bytes(200000, 7);
const std::string kTwoBlocks = sample_bytes(2 * 65536, 3);
// Longer than two of the blocks in which the output reaches the file.
const std::string kOverFileBlocks = sample_bytes(2 * kFileBlockSize + 70000, 5);

std::vector<GzCase> gz_cases() {
  const std::string abc = zlib_stream("abc");
  const std::string stored = zlib_stream(kBig.substr(0, 3000), 0);
  const std::string bad_trailer = with_wrong_check(zlib_stream("hello, world"));
  const std::string bad_after_full_buffer = with_wrong_check(zlib_stream(kBig.substr(0, 100000)));
  const std::string incompressible = zlib_stream(sample_bytes(150000, 9), 0);
  const std::string up_to_a_file_block = kBig.substr(0, kFileBlockSize - 65536);
  // Repeats compress into a stream shorter than one piece, so every call but
  // the last fills the inflater's buffer.
  std::string repeats;
  while (repeats.size() < 2 * kFileBlockSize + 70000) repeats += kBig.substr(0, 3000);
  const std::string bad_after_file_blocks = with_wrong_check(zlib_stream(repeats));
  return {
      {"AbcEmptyDefAndTwoTrailingBytes",
       be32(11) + abc + be32(0) + be32(11) + zlib_stream("def") + std::string(2, '\0'),
       {},
       true,
       "abcdef"},
      {"EmptyInput", "", {}, true, ""},
      {"OneByte", std::string(1, '\0'), {}, true, ""},
      {"ThreeBytes", std::string(3, '\x7f'), {}, true, ""},
      {"OnlyAZeroLengthChunk", be32(0), {}, true, ""},
      {"ZeroLengthChunkBetweenOthers",
       chunked_file({abc, "", zlib_stream("xyz")}),
       {},
       true,
       "abcxyz"},
      {"LengthPastTheEnd",
       chunked_file_of({"first"}) + be32(100) + "short",
       {kReadFailure},
       false,
       "first"},
      // A first length that runs past the end fails before the output is made.
      {"HugeLengthInATinyFile", be32(0xFFFFFFFFu) + "abc", {kReadFailure}, false, std::nullopt},
      {"FirstLengthOneByteTooLong", be32(5) + "abcd", {kReadFailure}, false, std::nullopt},
      {"GzipFile", gzip_stream("an ordinary gzip file"), {kReadFailure}, false, std::nullopt},
      {"FirstChunkCutShort",
       chunked_file({abc}).substr(0, 10),
       {kReadFailure},
       false,
       std::nullopt},
      {"TrailingBytesReadAsAChunk",
       chunked_file_of({"x"}) + be32(5) + "ab",
       {kReadFailure},
       false,
       "x"},
      {"OneTrailingByteIgnored", chunked_file_of({"x"}) + "z", {}, true, "x"},
      {"GzipHeaderSkippedAndDecodingGoesOn",
       chunked_file({gzip_stream("skipped"), zlib_stream("after")}),
       {" total_in = 2"},
       true,
       "after",
       true},
      {"AdlerMismatch",
       chunked_file({abc, bad_trailer}),
       {" total_in = " + std::to_string(bad_trailer.size()), kZlibDataError, kZlibFailure},
       false,
       "abc"},
      {"AdlerMismatchKeepsFullBuffersWrittenBefore",
       chunked_file({bad_after_full_buffer}),
       {" total_in = " + std::to_string(bad_after_full_buffer.size()), kZlibDataError,
        kZlibFailure},
       false,
       kBig.substr(0, 65536)},
      // What the earlier calls decoded is kept, both the blocks already
      // written and the part still waiting in the output's block.
      {"AdlerMismatchKeepsWrittenAndWaitingBlocks",
       chunked_file({bad_after_file_blocks}),
       {" total_in = " + std::to_string(bad_after_file_blocks.size()), kZlibDataError,
        kZlibFailure},
       false,
       repeats.substr(0, repeats.size() / 65536 * 65536)},
      {"PresetDictionary",
       chunked_file({abc, zlib_stream_with_dictionary("needs words", "words needs")}),
       {"ZLIB need dictionary error.", kZlibFailure},
       false,
       "abc"},
      {"DecodedSizeExactMultipleOfBuffer", chunked_file_of({kTwoBlocks}), {}, true, kTwoBlocks},
      {"DecodedSizeOverSeveralFileBlocks",
       chunked_file_of({kOverFileBlocks}),
       {},
       true,
       kOverFileBlocks},
      {"ChunksEndingOnAndAcrossFileBlocks",
       chunked_file_of({up_to_a_file_block, kTwoBlocks.substr(0, 65536), kTwoBlocks, "x"}),
       {},
       true,
       up_to_a_file_block + kTwoBlocks.substr(0, 65536) + kTwoBlocks + "x"},
      {"LongRunsOfZerosOverManyCalls",
       chunked_file({zlib_stream_of_zeros(3)}),
       {},
       true,
       std::string(3 << 20, '\0')},
      {"ChunkLargerThanOnePiece",
       chunked_file({incompressible}),
       {},
       true,
       sample_bytes(150000, 9)},
      {"ManyChunksOfMixedSizes",
       chunked_file_of({kBig, "", "tail", kTwoBlocks}),
       {},
       true,
       kBig + "tail" + kTwoBlocks},
      {"TwoStreamsInOneChunkYieldTheFirst",
       chunked_file({abc + zlib_stream("second")}),
       {},
       true,
       "abc",
       true},
      // A stored block decodes byte for byte, so the cut is exact: two bytes
      // of zlib header, five of block header, then the data.
      {"StreamCutShort",
       chunked_file({stored.substr(0, 2 + 5 + 1000)}),
       {},
       true,
       kBig.substr(0, 1000),
       true},
      // Each chunk longer than all before it, then one shorter whose stream
      // is cut short: what a longer chunk left behind must not be read.
      {"ChunksGrowingInLength",
       chunked_file_of({"abc", kTwoBlocks, kBig}),
       {},
       true,
       "abc" + kTwoBlocks + kBig},
      {"CutShortAfterALongerChunk",
       chunked_file({zlib_stream(kBig), stored.substr(0, 2 + 5 + 1000)}),
       {},
       true,
       kBig + kBig.substr(0, 1000),
       true},
  };
}

Reported<bool> decode(const std::string& path) {
  return run_reported([&] { return decode_gz_file(path); });
}

class GzFileTest : public testing::TestWithParam<GzCase> {};

TEST_P(GzFileTest, DecodesBesideTheInput) {
  const GzCase& c = GetParam();
  TempTree tree;
  tree.write_file("sound.pak.GZ", c.input);
  const Reported<bool> decoded = decode(tree.path("sound.pak.GZ"));
  EXPECT_EQ(decoded.output, lines(c.lines));
  EXPECT_EQ(decoded.result, c.result);
  if (c.result) {
    EXPECT_EQ(decoded.errors.empty(), !c.loses_data) << decoded.errors;
  }
  if (!c.output) {
    EXPECT_EQ(tree.listing(), std::vector<std::string>{"sound.pak.GZ"});
    return;
  }
  ASSERT_TRUE(tree.exists("sound.pak"));
  const std::string output = tree.read_file("sound.pak");
  EXPECT_EQ(output.size(), c.output->size());
  EXPECT_TRUE(output == *c.output) << "decoded bytes differ";
  EXPECT_EQ(tree.listing(), (std::vector<std::string>{"sound.pak", "sound.pak.GZ"}));
}

INSTANTIATE_TEST_SUITE_P(Table, GzFileTest, testing::ValuesIn(gz_cases()),
                         [](const testing::TestParamInfo<GzCase>& param_info) {
                           return param_info.param.name;
                         });

TEST(GzFile, ExistingOutputIsTruncated) {
  TempTree tree;
  tree.write_file("a.GZ", chunked_file_of({"new"}));
  tree.write_file("a", "an older and much longer content");
  EXPECT_TRUE(decode(tree.path("a.GZ")).result);
  EXPECT_EQ(tree.read_file("a"), "new");
}

// A file of the output's name is emptied only when the first decoded byte
// is to be written: an input that is no chunked file at all, or one that
// decodes to nothing, leaves it as it was; a chunked file whose later chunk
// fails replaces it as far as it got.
TEST(GzFile, ExistingOutputSurvivesAnInputThatIsNoChunkedFile) {
  struct SurvivalCase {
    const char* label;
    std::string input;
    bool result;
    std::string printed;
    std::string left;
    bool loses_data = false;  // a success that standard error tells of
  };
  const std::string notes = "my own notes, not to be lost";
  const std::string read_failure = lines({kReadFailure});
  const std::string passed_over = be32(5) + "hello";  // fails before its first byte
  const SurvivalCase cases[] = {
      {"gzip file", gzip_stream("notes from elsewhere"), false, read_failure, notes},
      {"text file", "plain text of any length\n", false, read_failure, notes},
      {"leading zeros, then text", std::string(4, '\0') + "plain text", false, read_failure, notes},
      {"a chunk passed over, then one cut short", passed_over + be32(100) + "short", false,
       lines({" total_in = 2", kReadFailure}), notes},
      {"only chunks passed over", passed_over, true, lines({" total_in = 2"}), notes, true},
      {"only empty chunks", be32(0) + be32(0), true, "", notes},
      {"under four bytes", "abc", true, "", notes},
      {"later chunk too long", chunked_file_of({"first"}) + be32(100) + "short", false,
       read_failure, "first"},
  };
  for (const SurvivalCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempTree tree;
    tree.make_directory("docs");
    tree.write_file("docs/notes.txt.gz", c.input);
    tree.write_file("docs/notes.txt", notes);
    const Reported<bool> decoded = decode(tree.path("docs/notes.txt.gz"));
    EXPECT_EQ(decoded.result, c.result);
    if (c.result) {
      EXPECT_EQ(decoded.errors.empty(), !c.loses_data) << decoded.errors;
    }
    EXPECT_EQ(decoded.output, c.printed);
    EXPECT_EQ(tree.read_file("docs/notes.txt"), c.left);
    EXPECT_EQ(tree.listing(),
              (std::vector<std::string>{"docs/", "docs/notes.txt", "docs/notes.txt.gz"}));
  }
}

// A gzip file of 505 MiB or more passes the first length's check: its magic
// 1f 8b 08 00 reads as a length of 529,205,248 bytes. Its stream fails
// before its first byte and is passed over, the next length runs past the
// end, and the file beside it stays as it was. The input is sparse, so it
// costs no disk.
TEST(GzFile, ALargeGzipFileLeavesTheFileBesideIt) {
  TempTree tree;
  const std::string input = tree.path("save.bin.gz");
  test_platform::create_sparse_file(input);
  const std::string head = gzip_stream("saved game");
  const std::streamoff first_length = 0x1f8b0800;
  {
    std::fstream file(test_platform::file_path(input),
                      std::ios::binary | std::ios::in | std::ios::out);
    file.write(head.data(), static_cast<std::streamsize>(head.size()));
    file.seekp(4 + first_length);
    const std::string cut = be32(1000) + "x";
    file.write(cut.data(), static_cast<std::streamsize>(cut.size()));
    ASSERT_TRUE(file.good());
  }
  tree.write_file("save.bin", "the user's saved game");
  const Reported<bool> decoded = decode(input);
  EXPECT_FALSE(decoded.result);
  EXPECT_EQ(decoded.output, lines({" total_in = 2", kReadFailure}));
  EXPECT_EQ(tree.read_file("save.bin"), "the user's saved game");
}

TEST(GzFile, MissingInputCreatesNothing) {
  TempTree tree;
  const Reported<bool> decoded = decode(tree.path("gone.GZ"));
  EXPECT_FALSE(decoded.result);
  EXPECT_EQ(decoded.output, lines({kOpenFailure}));
  EXPECT_TRUE(tree.listing().empty());
}

// An input whose output has no place fails to create it and changes nothing.
TEST(GzFile, AnOutputWithoutAPlaceIsNotCreated) {
  struct PlaceCase {
    const char* label;
    const char* folder;  // made first
    const char* input;
    std::vector<std::string> listing;
  };
  const std::vector<PlaceCase> cases = {
      {"an input named only by its extension", "data", "data/.GZ", {"data/", "data/.GZ"}},
      {"a folder holds the output's path", "x", "x.GZ", {"x.GZ", "x/"}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempTree tree;
    tree.make_directory(c.folder);
    tree.write_file(c.input, chunked_file_of({"x"}));
    const Reported<bool> decoded = decode(tree.path(c.input));
    EXPECT_FALSE(decoded.result);
    EXPECT_EQ(decoded.output, lines({kCreateFailure}));
    EXPECT_EQ(tree.listing(), c.listing);
  }
}

// A chunk of 2 GiB and more is held whole, though no system call reads that
// much at once (platform::kLargestReadPiece).
TEST(GzFile, ChunkOverTwoGibibytesIsReadWhole) {
  const std::string stream = zlib_stream("held whole");
  const std::uint32_t length = (std::uint32_t{1} << 31) + 16;
  TempTree tree;
  test_platform::create_sparse_file(tree.path("big.GZ"));
  {
    std::fstream file(tree.path("big.GZ"), std::ios::in | std::ios::out | std::ios::binary);
    const std::string head = be32(length) + stream;
    file.write(head.data(), static_cast<std::streamsize>(head.size()));
    file.seekp(std::streamoff{4} + length - 1);
    file.put('\0');  // zeros after the stream's end are ignored
    ASSERT_TRUE(file.flush()) << "cannot write a 2 GiB sparse file here";
  }
  const Reported<bool> decoded = decode(tree.path("big.GZ"));
  EXPECT_TRUE(decoded.result);
  EXPECT_EQ(decoded.errors, "");
  EXPECT_EQ(decoded.output, "");
  EXPECT_EQ(tree.read_file("big"), "held whole");
}

struct FullDiskCase {
  const char* label;
  std::string decoded;
  std::string printed;
};

// Decodes into an output that is a link to /dev/full.
void expect_full_disk_failure(const FullDiskCase& c) {
  SCOPED_TRACE(c.label);
  TempTree tree;
  tree.write_file("full.GZ", chunked_file_of({c.decoded}));
  ASSERT_TRUE(test_platform::create_file_link("/dev/full", tree.path("full")));
  const Reported<bool> decoded = decode(tree.path("full.GZ"));
  EXPECT_FALSE(decoded.result);
  EXPECT_EQ(decoded.output, test_platform::kWritesToDevices ? c.printed : lines({kCreateFailure}));
}

// A full disk. Decoded bytes reach the file in blocks of kFileBlockSize, so
// an output shorter than one block fails only when the file is ended, a
// longer one while a block is written. Windows writes to no device: there
// the output is refused.
TEST(GzFile, FullDiskIsAFailure) {
  if (!file_links_can_be_made_to("/dev/full")) GTEST_SKIP() << "no /dev/full to link to here";
  const FullDiskCase cases[] = {
      {"a few bytes", "a few bytes", lines({kWriteFailure})},
      {"under one file block", kBig, lines({kWriteFailure})},
      {"over two file blocks", kOverFileBlocks, lines({"ZLIB error writing data.", kZlibFailure})},
  };
  for (const FullDiskCase& c : cases) expect_full_disk_failure(c);
}

// Counts what is written to it and keeps nothing.
class CountingSink : public std::streambuf {
 public:
  std::uint64_t count = 0;

 protected:
  int overflow(int c) override {
    ++count;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count += static_cast<std::uint64_t>(n);
    return n;
  }
};

// A DecodedOutput's sink that writes into a stream, with the stream's
// state as the answer.
DecodedOutput::Sink into(std::ostream& file) {
  return [&file](const char* bytes, std::size_t count) {
    return static_cast<bool>(file.write(bytes, static_cast<std::streamsize>(count)));
  };
}

io::ByteBuffer buffer_of(const std::string& bytes) {
  io::ByteBuffer buffer = io::make_byte_buffer(bytes.size());
  std::copy(bytes.begin(), bytes.end(), buffer.get());
  return buffer;
}

// A chunk that decodes exactly 4 GiB and then fails its check value has
// produced output: it is a data error, not a chunk passed over, also where
// zlib counts its output in 32 bits.
TEST(InflateChunk, DataErrorAfterFourGibibytesEndsTheFile) {
  const std::string stream = with_wrong_check(zlib_stream_of_zeros(4096));
  CountingSink sink;
  std::ostream file(&sink);
  DecodedOutput output(into(file));
  TestRun run;
  const InflateOutcome inflated = inflate_chunk(output, static_cast<std::uint32_t>(stream.size()),
                                                buffer_of(stream), run.meter());
  EXPECT_EQ(inflated.end, ZlibEnd::data_error);
  EXPECT_EQ(inflated.lines, (std::vector<std::string>{
                                " total_in = " + std::to_string(stream.size()), kZlibDataError}));
  output.flush();
  EXPECT_GT(sink.count, std::uint64_t{4095} << 20);
}

// A chunk inflated as decode_gz_file does it, into a DecodedOutput that is
// flushed at the end, its outcome's lines printed.
struct Inflated : Reported<bool> {
  bool flushed = false;
};

Inflated inflate_into(std::ostream& file, std::uint32_t length, const std::string& chunk) {
  DecodedOutput output(into(file));
  bool flushed = false;
  TestRun run;
  const Reported<bool> reported = run_reported([&] {
    const InflateOutcome outcome = inflate_chunk(output, length, buffer_of(chunk), run.meter());
    for (const std::string& line : outcome.lines) run.write_line(line);
    const bool inflated = !outcome.failed();
    flushed = output.flush();
    return inflated;
  });
  return {reported, flushed};
}

TEST(InflateChunk, EmptyChunkWritesNothing) {
  std::ostringstream file;
  const Inflated inflated = inflate_into(file, 0, "");
  EXPECT_TRUE(inflated.result);
  EXPECT_EQ(inflated.errors, "");
  EXPECT_EQ(inflated.output, "");
  EXPECT_EQ(file.str(), "");
}

TEST(InflateChunk, ReadsOnlyTheGivenLength) {
  const std::string stream = zlib_stream("payload");
  std::ostringstream file;
  // Cut before the trailer, with bytes after the cut that must not be read:
  // what was decoded is kept, and nothing is printed.
  const Inflated inflated = inflate_into(file, static_cast<std::uint32_t>(stream.size() - 4),
                                         stream + "garbage that must not be read");
  EXPECT_TRUE(inflated.result);
  EXPECT_EQ(inflated.errors, "");
  EXPECT_EQ(inflated.output, "");
  EXPECT_EQ(file.str(), "payload");
}

// Takes the first `capacity` bytes written to it, then fails.
class FileThatFills : public std::streambuf {
 public:
  explicit FileThatFills(std::size_t capacity) : capacity_(capacity) {}
  std::string taken;

 protected:
  int overflow(int c) override {
    if (taken.size() >= capacity_) return traits_type::eof();
    taken += static_cast<char>(c);
    return c;
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    const std::size_t room = capacity_ - std::min(capacity_, taken.size());
    const std::size_t accepted = std::min(room, static_cast<std::size_t>(count));
    taken.append(bytes, accepted);
    return static_cast<std::streamsize>(accepted);
  }

 private:
  std::size_t capacity_;
};

// A file that fills while decoding goes on: the failure is printed once,
// when a block cannot be written, and the blocks written before it stay.
TEST(InflateChunk, FileThatFillsIsOneFailureAndKeepsWhatWentBefore) {
  const std::string stream = zlib_stream(kOverFileBlocks);
  for (const std::size_t capacity : {std::size_t{0}, kFileBlockSize, kFileBlockSize + 1000}) {
    SCOPED_TRACE(capacity);
    FileThatFills fills(capacity);
    std::ostream file(&fills);
    const Inflated inflated = inflate_into(file, static_cast<std::uint32_t>(stream.size()), stream);
    EXPECT_FALSE(inflated.result);
    EXPECT_FALSE(inflated.flushed);
    EXPECT_EQ(inflated.output, lines({"ZLIB error writing data."}));
    EXPECT_TRUE(fills.taken == kOverFileBlocks.substr(0, fills.taken.size()));
    EXPECT_EQ(fills.taken.size(), capacity);
  }
}

// Keeps pieces of the given sizes, one a call, in an output into a string.
void expect_kept_bytes_written(const std::vector<std::size_t>& sizes) {
  SCOPED_TRACE(testing::PrintToString(sizes));
  std::ostringstream file;
  std::string expected;
  {
    DecodedOutput output(into(file));
    ASSERT_TRUE(output.ready());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const std::string piece = sample_bytes(sizes[i], static_cast<std::uint32_t>(i));
      std::copy(piece.begin(), piece.end(), output.room());
      EXPECT_TRUE(output.keep(piece.size()));
      expected += piece;
    }
    std::fill_n(output.room(), kInflateBufferSize, 'x');  // a failing call's bytes
    EXPECT_TRUE(output.flush());
  }
  EXPECT_TRUE(file.str() == expected) << sizes.size() << " calls";
}

// Kept bytes reach the file whole and in order, whether they stay inside a
// block, end on its boundary or run past it; bytes put into the room but not
// kept never do.
TEST(DecodedOutput, WritesEveryKeptByteInOrder) {
  const std::vector<std::vector<std::size_t>> keep_sizes = {
      {},
      {1},
      {65536, 65536, 65536, 65536},
      {65535, 65536, 65536, 65536, 1, 1},
      {65536, 0, 40000, 65536, 65536, 65536, 65536, 65536, 65536, 65536, 65536, 7},
  };
  for (const std::vector<std::size_t>& sizes : keep_sizes) expect_kept_bytes_written(sizes);
}

}  // namespace
