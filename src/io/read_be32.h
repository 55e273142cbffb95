#pragma once

#include <cstdint>
#include <istream>

namespace io {

// Reads four bytes with one stream read, most significant byte first. A short
// read is not reported here: the value is then meaningless and the caller
// tests the stream's state.
std::uint32_t read_be32(std::istream& in);

// The same of four bytes already read.
std::uint32_t be32_of(const char* bytes);

}  // namespace io
