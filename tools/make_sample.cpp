// Writes a small sample game folder: packed files of both kinds, one archive
// packed as name.ELIXIR.GZ, and plain files the tool leaves alone.
//
//   make_sample FOLDER

#include "fixtures.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Splits data into chunks of at most `size` bytes, each its own zlib stream.
std::string chunked(const std::string& data, std::size_t size) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < data.size(); at += size) pieces.push_back(data.substr(at, size));
  return chunked_file_of(pieces);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sample FOLDER\n";
    return 2;
  }
  const fs::path root = argv[1];
  write(root / "readme.txt", "A sample game folder for elixir-unpack.\n");
  write(root / "data" / "music.pak.GZ", chunked(sample_bytes(300000, 1), 65536));
  write(root / "data" / "levels" / "level1.ELIXIR",
        earc_archive({{"map.bin", sample_bytes(5000, 2)},
                      {"script.txt", "spawn player at 0 0\n"},
                      {"empty.dat", ""}}));
  const std::string sounds =
      earc_archive({{"hit.wav", sample_bytes(20000, 3)}, {"jump.wav", sample_bytes(12000, 4)}});
  write(root / "data" / "sound.ELIXIR.GZ", chunked(sounds, 16384));
  std::cout << root.string() << '\n';
  return 0;
}
