#pragma once

#include "io/byte_buffer.h"
#include "gz/decoded_output.h"

#include <cstdint>
#include <string>

// Why a chunk failed, for the cause that follows the decoder's own line.
struct InflateFailure {
  bool in_output = false;  // the output did not take the bytes: its error tells why
  std::string reason;      // otherwise zlib's own words
};

// Inflates the one zlib stream held in the chunk's first `length` bytes and
// appends what it decodes to `output`, which must be ready(). zlib reads the chunk in pieces of
// kInflateBufferSize bytes and is given as much room to decode into on each
// call; what a call produced is kept when the call did not fail.
// True when the chunk was handled (decoded, or accepted without output);
// false once the failure's line has been printed, with `failure` telling
// why. Each piece handed to zlib advances the meter.
bool inflate_chunk(DecodedOutput& output, std::uint32_t length, const ByteBuffer& data,
                   InflateFailure* failure = nullptr);
