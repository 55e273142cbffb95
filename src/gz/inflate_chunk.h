#pragma once

#include "common/byte_buffer.h"
#include "gz/decoded_output.h"

#include <cstdint>

// Inflates the one zlib stream held in the chunk's first `length` bytes and
// appends what it decodes to `output`, which must be ready(). zlib reads the chunk in pieces of
// kInflateBufferSize bytes and is given as much room to decode into on each
// call; what a call produced is kept when the call did not fail.
// True when the chunk was handled (decoded, or accepted without output);
// false once the failure has been printed.
bool inflate_chunk(DecodedOutput& output, std::uint32_t length, const ByteBuffer& data);
