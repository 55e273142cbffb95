#pragma once

#include "common/byte_buffer.h"

#include <cstdint>
#include <ostream>

// Size of the pieces in which zlib reads a chunk, and of the buffer it
// decodes into.
constexpr std::uint32_t kInflateBufferSize = 65536;

// Inflates the one zlib stream held in the chunk's first `length` bytes and
// appends what it decodes to `output`. zlib reads the chunk in pieces of
// kInflateBufferSize bytes and decodes into `decoded`, a buffer of as many
// bytes that is obtained on first use unless it is handed in, and may be
// handed in again for the next chunk of the same file, so that memory is not
// given back and taken again per chunk.
// True when the chunk was handled (decoded, or accepted without output);
// false once the failure has been printed.
bool inflate_chunk(std::ostream& output, std::uint32_t length, const ByteBuffer& data,
                   ByteBuffer& decoded);

// The same, through a buffer of its own.
bool inflate_chunk(std::ostream& output, std::uint32_t length, const ByteBuffer& data);
