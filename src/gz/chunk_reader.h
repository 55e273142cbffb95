#pragma once

#include "gz/inflate_chunk.h"
#include "platform/fs.h"
#include "report/cause.h"
#include "report/shortfall.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

// The chunks of one chunked zlib file, read in order: each chunk's length
// field, then its bytes. The reader knows the chunk's length, what the file
// has left after it and whether another chunk follows, and gives the cause
// of each failure with the chunk's number and place.
class ChunkReader {
 public:
  // `left` is what the file holds from the input's place on; an input whose
  // length is unknown gives UINT64_MAX, and then every length fits.
  ChunkReader(const std::string& path, const platform::File& file, std::istream& input,
              std::uint64_t left)
      : path_(path), file_(file), input_(input), left_(left) {}

  // Reads the next chunk's length. Nothing more follows where fewer than
  // four bytes are left.
  void next();

  bool more() const { return more_; }
  std::uint32_t length() const { return length_; }
  // The chunk's length claims no more than the file has left.
  bool fits() const { return length_ <= left_; }
  // Reads the chunk's bytes into `bytes`, which has room for length() of
  // them; false where they cannot be read.
  bool read(char* bytes);
  // Where the chunk after this one begins.
  std::uint64_t end_of_chunk() const { return next_; }

  // The chunk's length claims more than the file has left, or reading
  // failed: the system's error, where there is one. A first length that
  // cannot fit shows a file that is no chunked file at all; a later one, a
  // game file cut short.
  Cause past_the_end() const;
  Cause in_zlib(const InflateOutcome& inflated) const;
  Cause no_memory() const;

  // What the chunk's inflation passed over at the cost of data, where it
  // did, for `output`: a chunk passed over (the first of an ordinary gzip
  // file shows that file for what it is), a stream cut short, a second
  // stream.
  std::optional<ShortfallNotice> shortfall_of(const InflateOutcome& inflated,
                                              const std::string& output) const;

 private:
  const std::string& path_;
  const platform::File& file_;
  std::istream& input_;
  std::uint64_t left_;  // after the current chunk's length field
  bool more_ = false;
  std::uint32_t length_ = 0;  // of the current chunk
  std::uint64_t number_ = 0;  // of the current chunk, from 1
  std::uint64_t offset_ = 0;  // of its length field
  std::uint64_t next_ = 0;    // where the next chunk's length begins
  bool gzip_start_ = false;   // the file begins as a gzip file does

  std::string past_end_reason() const;
  Cause is_gzip_file() const;
};
