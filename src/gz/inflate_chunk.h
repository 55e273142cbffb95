#pragma once

#include "common/byte_buffer.h"

#include <cstdint>
#include <ostream>

// The two buffers of 65,536 bytes a chunk is inflated through: one for the
// pieces of the chunk handed to zlib, one for the decoded bytes. They are
// obtained on first use and may be handed in again for the next chunk of the
// same file, so that memory is not given back and taken again per chunk.
struct InflateBuffers {
  ByteBuffer input;
  ByteBuffer decoded;
};

// Inflates the one zlib stream held in the chunk's first `length` bytes and
// appends what it decodes to `output`. True when the chunk was handled
// (decoded, or accepted without output); false once the failure has been
// printed.
bool inflate_chunk(std::ostream& output, std::uint32_t length, const ByteBuffer& data,
                   InflateBuffers& buffers);

// The same, through buffers of its own.
bool inflate_chunk(std::ostream& output, std::uint32_t length, const ByteBuffer& data);
