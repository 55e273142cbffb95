#pragma once

#include "io/byte_buffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// Size of the pieces in which zlib reads a chunk, and of the room it is
// given to decode into on each call.
constexpr std::uint32_t kInflateBufferSize = 65536;

// Size of the pieces in which decoded bytes are written to the output file.
constexpr std::size_t kFileBlockSize = 256 * 1024;

// The decoded bytes of one output file on their way to it. zlib decodes
// straight into a block of memory, kInflateBufferSize bytes of room at a
// time; the bytes that a call of zlib produced are kept by keep() and written
// to the file as soon as they fill a whole kFileBlockSize piece, and what is
// left by flush().
//
// Whole blocks keep the file's writes on its page boundaries, where the
// system writes fastest, and decoding in place costs no copy of the bytes.
// Bytes that are not kept never reach the file.
class DecodedOutput {
 public:
  // Where whole blocks go: the output file, or a test's memory. False when
  // the bytes could not all be written.
  using Sink = std::function<bool(const char* bytes, std::size_t count)>;

  // Check ready() before use: the block is not made when memory runs out.
  explicit DecodedOutput(Sink sink);
  // Writes what was kept and not yet written; a failure here goes
  // unreported, so call flush() where it matters.
  ~DecodedOutput();
  DecodedOutput(const DecodedOutput&) = delete;
  DecodedOutput& operator=(const DecodedOutput&) = delete;

  bool ready() const { return static_cast<bool>(block_); }

  // kInflateBufferSize bytes for the next call of zlib to decode into.
  char* room() const { return block_.get() + kept_; }

  // Keeps the first `count` bytes of room(), at most kInflateBufferSize.
  // False when a full block could not be written to the file.
  bool keep(std::size_t count);

  // Writes every kept byte not yet written. False when a write failed,
  // this one or an earlier one.
  bool flush();

 private:
  bool write(std::size_t count);

  Sink sink_;
  bool failed_ = false;  // once a write failed, nothing more is written
  io::ByteBuffer block_;
  std::size_t kept_ = 0;  // kept bytes at the start of the block, always < kFileBlockSize
};
