#include "io/input_stream.h"

#include <algorithm>

bool read_bytes(std::istream& in, char* buffer, std::uint64_t count) {
  for (std::uint64_t done = 0; done < count;) {
    const std::uint64_t piece = std::min(count - done, kLargestReadPiece);
    if (!in.read(buffer + done, static_cast<std::streamsize>(piece))) return false;
    done += piece;
  }
  return true;
}

std::optional<std::uint64_t> bytes_left(std::istream& in) {
  const std::streampos here = in.tellg();
  if (here < 0) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  in.clear();
  in.seekg(here);
  if (end < 0 || !in) {
    in.clear();
    return std::nullopt;
  }
  return end > here ? static_cast<std::uint64_t>(end - here) : 0;
}
