// Writes the seed corpora of the fuzz targets: valid files of each kind and
// the edge cases the unit tests build, made by the same fixture writers.
//
//   make_seeds FOLDER    (makes FOLDER/gz, FOLDER/earc and FOLDER/split)

#include "fixtures.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Files are numbered in list order, so a seed inserted in the middle renumbers those after it.
void write_all(const fs::path& folder, const std::vector<std::string>& seeds) {
  fs::create_directories(folder);
  int index = 0;
  for (const std::string& seed : seeds) {
    std::ofstream out(folder / ("seed-" + std::to_string(index++)), std::ios::binary);
    out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
  }
}

// Mixes intact chunks with broken framing. The lengths of 11 must match what zlib_stream makes of
// three letters: 2 header bytes, 5 of deflate data and 4 of checksum. The two trailing zeros are
// too few for another 4-byte length, and the last seed announces 0xFFFFFFFF bytes but holds 3.
std::vector<std::string> gz_seeds() {
  const std::string abc = zlib_stream("abc");
  return {
      "",
      std::string(3, '\0'),
      be32(11) + abc + be32(0) + be32(11) + zlib_stream("def") + std::string(2, '\0'),
      chunked_file_of({sample_bytes(70000, 1), "", "tail"}),
      chunked_file({gzip_stream("gzip"), abc}),
      chunked_file({zlib_stream_with_dictionary("needs", "dictionary")}),
      chunked_file({abc + zlib_stream("second")}),
      chunked_file({zlib_stream(sample_bytes(3000, 2), 0).substr(0, 1000)}),
      chunked_file_of({"x"}) + be32(0xFFFFFFFFu) + "abc",
  };
}

// Headers and rows are also joined by hand to make inconsistent archives. A data offset of
// 0xFFFFFFF0 plus the 28-byte header is 0x10000000C, which would wrap to 12 in 32 bits; the last
// seed claims 0xFFFFFFFF rows and has one.
std::vector<std::string> earc_seeds() {
  return {
      "EARC",
      earc_header(0, 0),
      earc_archive({{"a.txt", "hello"}, {"b.bin", std::string("\0\1\xff", 3)}, {"empty", ""}}),
      earc_archive({{"sub/f", "deep"}, {"..", "up"}, {"a..b", "dots"}}),
      earc_archive({{std::string(kEarcNameSize, 'n'), "long"}}),
      earc_header(0, 2) + earc_row(4, "a", 0x41424344) + earc_row(4, "b"),
      earc_header(0xFFFFFFF0u, 1) + earc_row(1, "far"),
      earc_header(56, 0xFFFFFFFFu) + earc_row(1, "a") + "a",
  };
}

// Covers both separators, drive and share prefixes, an empty stem, a bare dot and a 300-character
// folder name.
std::vector<std::string> split_seeds() {
  return {"C:\\data\\movie.ELIXIR.GZ", "C:file.GZ", "\\\\server\\share\\dir\\f.GZ", ".GZ", "name.",
          "/home/user/game/a.b.c.GZ",  "x/../y",    std::string(300, 'd') + "/f.GZ"};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const fs::path root = argv[1];
  write_all(root / "gz", gz_seeds());
  write_all(root / "earc", earc_seeds());
  write_all(root / "split", split_seeds());
  return 0;
}
