#include "gz/inflate_chunk.h"

bool inflate_chunk(std::ostream&, std::uint32_t, const ByteBuffer&) { return true; }
