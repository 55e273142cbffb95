// Writes a chunked zlib file that takes the tool some seconds: COUNT chunks,
// each a zlib stream of 64 MiB of zeros (about 64 KiB of file per chunk).
//
//   write_long_gz PATH COUNT

#include "fixtures.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: write_long_gz PATH COUNT\n";
    return 2;
  }
  const std::string chunk = chunked_file({zlib_stream_of_zeros(64)});
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  for (long i = std::atol(argv[2]); i > 0; --i) {
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  return out.flush() ? 0 : 1;
}
