// Writes archives of many small entries, as the benchmark's tree of many
// small entries has them (1 to 16 KiB each):
//
//   write_small_entries FOLDER ARCHIVES ENTRIES
//
// FOLDER/aNN.ELIXIR gets ENTRIES entries; FOLDER/expected/aNN/ the same
// entries as plain files, for comparing what the tool writes. The sizes and
// bytes are the same on every run.

#include "fixtures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::string numbered(const char* prefix, int number, const char* suffix = "") {
  char text[32];
  std::snprintf(text, sizeof text, "%s%02d%s", prefix, number, suffix);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: write_small_entries FOLDER ARCHIVES ENTRIES\n";
    return 2;
  }
  const fs::path folder = argv[1];
  const int archives = std::atoi(argv[2]);
  const int entries_each = std::atoi(argv[3]);
  std::uint32_t state = 7;
  int serial = 0;
  for (int a = 0; a < archives; ++a) {
    const std::string stem = numbered("a", a);
    const fs::path expected = folder / "expected" / stem;
    fs::create_directories(expected);
    std::vector<EarcEntryFixture> entries;
    for (int e = 0; e < entries_each; ++e) {
      state = state * 1664525u + 1013904223u;
      const std::size_t size = 1024 + (state >> 8) % (15 * 1024 + 1);
      entries.push_back({numbered("e", serial++, ".dat"), sample_bytes(size, state)});
      if (!write_file(expected / entries.back().name, entries.back().data)) return 1;
    }
    if (!write_file(folder / (stem + ".ELIXIR"), earc_archive(entries))) return 1;
  }
  return 0;
}
