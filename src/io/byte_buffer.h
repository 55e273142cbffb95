#pragma once

#include <boost/shared_array.hpp>

#include <cstddef>
#include <new>

namespace io {

// Heap bytes of a length fixed when made, shared by reference counting.
using ByteBuffer = boost::shared_array<char>;

// Yields an empty buffer instead of throwing when memory runs out, so that a
// length read from a damaged file ends in a reported failure, not an abort.
inline ByteBuffer make_byte_buffer(std::size_t length) {
  return ByteBuffer(new (std::nothrow) char[length == 0 ? 1 : length]);
}

}  // namespace io
