#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>

// The most one stream read asks for. Some C run-times refuse a single read of
// 2 GiB or more (their counts are int), so longer reads go in pieces.
constexpr std::uint64_t kLargestReadPiece = std::uint64_t{1} << 30;

// Reads `count` bytes into `buffer`, in pieces of at most kLargestReadPiece.
// False when the stream ends or fails first; the stream's state tells which.
bool read_bytes(std::istream& in, char* buffer, std::uint64_t count);
