/*
 * Measures what is left of a stream by seeking to its end and back, and opens paths, accepting
 * regular files alone.
 */
#include "io/input_stream.h"

namespace io {

std::optional<std::uint64_t> bytes_left(std::istream& in) {
  const std::streampos here = in.tellg();
  if (here < 0) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  // A stream still marked as failed would ignore the seek back, so the state is cleared first.
  in.clear();
  in.seekg(here);
  if (end < 0 || !in) {
    in.clear();
    return std::nullopt;
  }
  return end > here ? static_cast<std::uint64_t>(end - here) : 0;
}

bool open_regular_input(const std::string& path, platform::File& file) {
  file = platform::File::open_input(path);
  return file.is_open() && file.kind() == platform::FileKind::regular;
}

}  // namespace io
