#pragma once

#include "gz/decoded_output.h"
#include "io/byte_buffer.h"
#include "io/meter.h"

#include <cstdint>
#include <string>
#include <vector>

// How the inflation of one chunk ended.
enum class ZlibEnd {
  decoded,          // the stream ended; what follows it in the chunk, if anything, is no stream
  passed_over,      // a data error before the first decoded byte: no failure, its data lost
  cut_short,        // the chunk ended before its stream did: no failure, the rest lost
  second_stream,    // another stream follows the first in the chunk: no failure, not decoded
  init_failed,      // zlib could not be set up
  need_dictionary,  // the stream asks for a preset dictionary
  data_error,
  memory_error,
  stream_error,
  output_refused,  // the output did not take the bytes: its error tells why
};

// The end of one chunk's inflation and, for a failure in zlib, its words.
struct InflateOutcome {
  ZlibEnd end = ZlibEnd::decoded;
  // zlib's message where it left one, else the failure's own words; for a
  // chunk passed over, zlib's message.
  std::string reason;
  std::uint32_t second_stream_at = 0;  // where the second stream begins in the chunk
  // What the end prints on standard output, in this order, before anything
  // else is told of it: " total_in = N" for a data error, then a failure's
  // own line ("ZLIB data error.").
  std::vector<std::string> lines;

  bool failed() const {
    return end != ZlibEnd::decoded && end != ZlibEnd::passed_over && end != ZlibEnd::cut_short &&
           end != ZlibEnd::second_stream;
  }
};

// Inflates the one zlib stream held in the chunk's first `length` bytes and
// appends what it decodes to `output`, which must be ready(). zlib reads the
// chunk in pieces of kInflateBufferSize bytes and is given as much room to
// decode into on each call; what a call produced is kept when the call did
// not fail. Prints nothing: the outcome holds its lines. Each piece handed
// to zlib advances `meter`.
InflateOutcome inflate_chunk(DecodedOutput& output, std::uint32_t length,
                             const io::ByteBuffer& data, io::Meter& meter);
