/*
 * Fills a buffer through repeated bounded stream reads; a count of zero succeeds without touching
 * the stream.
 */
#include "common/read_bytes.h"

#include <algorithm>

bool read_bytes(std::istream& in, char* buffer, std::uint64_t count) {
  for (std::uint64_t done = 0; done < count;) {
    const std::uint64_t piece = std::min(count - done, kLargestReadPiece);
    if (!in.read(buffer + done, static_cast<std::streamsize>(piece))) return false;
    done += piece;
  }
  return true;
}
