/*
 * Reads a file's first three bytes and compares them, as one big-endian number, with the gzip
 * start.
 */
#include "gz/gzip_start.h"

#include "io/input_stream.h"
#include "platform/fs.h"

#include <cstddef>

bool file_starts_as_gzip(const std::string& path) {
  platform::File file;
  if (!io::open_regular_input(path, file)) return false;
  unsigned char start[3] = {};
  std::size_t got = 0;
  while (got < sizeof start) {
    const std::optional<std::size_t> read =
        file.read(reinterpret_cast<char*>(start) + got, sizeof start - got);
    // A read may bring fewer bytes than asked; none means the file ended too soon.
    if (!read || *read == 0) return false;
    got += *read;
  }
  return ((std::uint32_t{start[0]} << 16) | (std::uint32_t{start[1]} << 8) | start[2]) ==
         kGzipStart;
}
