#pragma once

#include "common/byte_buffer.h"

#include <cstdint>
#include <ostream>

// Inflates the one zlib stream held in the chunk's first `length` bytes and
// appends what it decodes to `output`. True when the chunk was handled
// (decoded, or accepted without output); false once the failure has been
// printed.
bool inflate_chunk(std::ostream& output, std::uint32_t length, const ByteBuffer& data);
