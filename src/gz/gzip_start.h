#pragma once

#include <cstdint>
#include <string>

// The first three bytes of a gzip file (RFC 1952): its signature and its one
// method, deflate. The signature alone can begin a real chunk's length.
constexpr std::uint32_t kGzipStart = 0x1F8B08;

// Whether a chunked file's first length field, read as it stands, begins as
// a gzip file does.
inline bool is_gzip_start(std::uint32_t first_length) { return (first_length >> 8) == kGzipStart; }

// Whether the regular file at `path` begins with those three bytes; only
// they are read. False where it cannot be opened or is no regular file.
bool file_starts_as_gzip(const std::string& path);
