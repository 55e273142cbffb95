// Writes a chunked zlib file that takes the tool some seconds: COUNT chunks,
// each a zlib stream of 64 MiB of zeros (about 64 KiB of file per chunk);
// with "damaged", one more chunk of 1,000 bytes "x" whose check value is
// wrong, which fails after it has decoded bytes. Prints that chunk's length.
//
//   write_long_gz PATH COUNT [damaged]

#include "fixtures.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "damaged")) {
    std::cerr << "usage: write_long_gz PATH COUNT [damaged]\n";
    return 2;
  }
  const std::string chunk = chunked_file({zlib_stream_of_zeros(64)});
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  for (long i = std::atol(argv[2]); i > 0; --i) {
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  if (argc == 4) {
    std::string damaged = zlib_stream(std::string(1000, 'x'));
    damaged.back() = static_cast<char>(damaged.back() ^ 0xFF);  // the Adler-32 trailer
    const std::string chunk_of_damaged = chunked_file({damaged});
    out.write(chunk_of_damaged.data(), static_cast<std::streamsize>(chunk_of_damaged.size()));
    std::cout << damaged.size() << '\n';
  }
  return out.flush() ? 0 : 1;
}
