// Writes a chunked zlib file whose first chunk decodes to 64 MiB, more than
// an output holds back, and whose COUNT chunks after it hold no zlib
// stream: a run writes a line to standard error for each chunk it passes
// over while its output is in work.
//
//   write_passed_over_gz PATH COUNT

#include "fixtures.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: write_passed_over_gz PATH COUNT\n";
    return 2;
  }
  // "no" is no zlib header: the stream fails before its first byte.
  std::vector<std::string> chunks(std::atol(argv[2]) + 1, "no zlib stream");
  chunks.front() = zlib_stream_of_zeros(64);
  const std::string file = chunked_file(chunks);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  return out.flush() ? 0 : 1;
}
