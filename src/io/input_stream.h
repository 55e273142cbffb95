#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>

// The most one read asks for, of a stream or of the system. Some C
// run-times and systems refuse a single read of 2 GiB or more (their counts
// are 32-bit), so longer reads go in pieces.
constexpr std::uint64_t kLargestReadPiece = std::uint64_t{1} << 30;

// Reads `count` bytes into `buffer`, in pieces of at most kLargestReadPiece.
// False when the stream ends or fails first; the stream's state tells which.
bool read_bytes(std::istream& in, char* buffer, std::uint64_t count);

// How many bytes are left from the stream's position to its end: 0 when the
// position lies past the end, none when the stream cannot tell (it cannot
// seek, or has failed). A stream that was good is left good, at the position
// it had.
std::optional<std::uint64_t> bytes_left(std::istream& in);
