// Writes the benchmark trees into one folder, from sample bytes of real files:
//
//   make_bench_trees [--scale full|quick|tiny] OUT SOURCE...
//
//   gz64k/        chunked zlib files, 64 KiB decoded per chunk
//   gz16m/        the same decoded bytes in 16 MiB chunks
//   earc_small/   archives of many entries of 1-16 KiB; earc_small_files/ the
//                 same entries as plain files, one folder per archive
//   earc_large/   two archives of four large entries; earc_large_files/ alike
//   walk/         a tree of about 20,000 folders with a few matching files
//
// The quick scale makes every tree an eighth of the full size; the tiny one is
// for runs under callgrind. The same source files give the same trees.

#include "corpus.h"
#include "fixtures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

struct Scale {
  std::uint64_t gz_bytes;  // decoded bytes over all chunked zlib files
  int gz_files;
  int small_archives;
  int entries_per_small_archive;
  std::uint64_t large_entry;  // bytes of each entry of the large archives
  int walk_fanout[3];         // folders per level of the walk tree
};

constexpr Scale kFull = {512 * kMiB, 16, 10, 5000, 128 * kMiB, {20, 10, 99}};
constexpr Scale kQuick = {64 * kMiB, 4, 10, 625, 16 * kMiB, {10, 5, 49}};
constexpr Scale kTiny = {8 * kMiB, 2, 2, 1000, 4 * kMiB, {4, 5, 10}};

const Scale* scale_named(const std::string& name) {
  if (name == "full") return &kFull;
  if (name == "quick") return &kQuick;
  if (name == "tiny") return &kTiny;
  return nullptr;
}

// A file written piece by piece; close() tells whether all of it got there.
class Output {
 public:
  explicit Output(const fs::path& path) : path_(path) {
    fs::create_directories(path.parent_path());
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot create " + path.string());
  }
  Output& operator<<(const std::string& bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return *this;
  }
  void close() {
    out_.close();
    if (!out_) throw std::runtime_error("cannot write " + path_.string());
  }

 private:
  fs::path path_;
  std::ofstream out_;
};

void write_file(const fs::path& path, const std::string& bytes) {
  Output file(path);
  file << bytes;
  file.close();
}

// Where file or entry `index` starts in the corpus: far enough apart that
// neighbours do not hold the same bytes.
std::uint64_t spread(std::uint64_t index, std::uint64_t size) {
  return index * (size + 7919 * 131);
}

// A small deterministic generator for sizes and offsets.
class Sequence {
 public:
  explicit Sequence(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next(std::uint64_t bound) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return (state_ >> 33) % bound;
  }

 private:
  std::uint64_t state_;
};

std::string numbered(const char* prefix, int number, const char* suffix = "") {
  char text[64];
  std::snprintf(text, sizeof text, "%s%02d%s", prefix, number, suffix);
  return text;
}

void write_chunked_trees(const fs::path& out, const std::string& corpus, const Scale& scale) {
  const std::uint64_t per_file = scale.gz_bytes / static_cast<std::uint64_t>(scale.gz_files);
  for (const auto& [tree, chunk] : {std::pair{"gz64k", 64 * 1024}, std::pair{"gz16m", 16 << 20}}) {
    for (int f = 0; f < scale.gz_files; ++f) {
      const fs::path path = out / tree / numbered("pack", f % 4) / numbered("data", f, ".pak.GZ");
      Output file(path);
      for (std::uint64_t at = 0; at < per_file; at += static_cast<std::uint64_t>(chunk)) {
        const std::size_t size = std::min<std::uint64_t>(chunk, per_file - at);
        const std::string decoded = corpus_slice(corpus, spread(f, per_file) + at, size);
        const std::string stream = zlib_stream(decoded);
        file << be32(static_cast<std::uint32_t>(stream.size())) << stream;
      }
      file.close();
    }
  }
}

struct PlannedEntry {
  std::string name;
  std::uint64_t offset;  // in the corpus
  std::size_t size;
};

// The archive, and each entry again as a plain file in `plain_folder`.
void write_archive(const fs::path& archive, const fs::path& plain_folder,
                   const std::vector<PlannedEntry>& entries, const std::string& corpus) {
  const auto count = static_cast<std::uint32_t>(entries.size());
  Output file(archive);
  file << earc_header(count * static_cast<std::uint32_t>(kEarcRowSize), count);
  for (const PlannedEntry& entry : entries) {
    file << earc_row(static_cast<std::uint32_t>(entry.size), entry.name);
  }
  for (const PlannedEntry& entry : entries) {
    const std::string data = corpus_slice(corpus, entry.offset, entry.size);
    file << data;
    write_file(plain_folder / entry.name, data);
  }
  file.close();
}

void write_small_archives(const fs::path& out, const std::string& corpus, const Scale& scale) {
  Sequence sequence(7);
  int serial = 0;
  for (int a = 0; a < scale.small_archives; ++a) {
    std::vector<PlannedEntry> entries;
    for (int e = 0; e < scale.entries_per_small_archive; ++e) {
      const std::size_t size = 1024 + sequence.next(15 * 1024 + 1);
      entries.push_back({numbered("e", serial++, ".dat"), sequence.next(corpus.size()), size});
    }
    const std::string stem = numbered("a", a);
    write_archive(out / "earc_small" / "archives" / (stem + ".ELIXIR"),
                  out / "earc_small_files" / stem, entries, corpus);
  }
}

void write_large_archives(const fs::path& out, const std::string& corpus, const Scale& scale) {
  for (int a = 0; a < 2; ++a) {
    std::vector<PlannedEntry> entries;
    for (int e = 0; e < 4; ++e) {
      const std::uint64_t offset = spread(static_cast<std::uint64_t>(a * 4 + e), scale.large_entry);
      entries.push_back({numbered("e", e, ".bin"), offset, scale.large_entry});
    }
    const std::string stem = numbered("big", a);
    write_archive(out / "earc_large" / (stem + ".ELIXIR"), out / "earc_large_files" / stem, entries,
                  corpus);
  }
}

// Folders three levels deep, a small plain file in each of the deepest, and
// a few files for each stage spread over the tree.
void write_walk_tree(const fs::path& out, const Scale& scale) {
  const auto [zones, areas, cells] = scale.walk_fanout;
  int leaf = 0;
  for (int z = 0; z < zones; ++z) {
    for (int a = 0; a < areas; ++a) {
      for (int c = 0; c < cells; ++c, ++leaf) {
        const fs::path folder =
            out / "walk" / numbered("zone", z) / numbered("area", a) / numbered("cell", c);
        write_file(folder / "cell.dat", numbered("cell ", leaf, "\n"));
        if (leaf % 4999 == 17) {
          const auto seed = static_cast<std::uint32_t>(leaf);
          write_file(folder / "cell.pak.GZ", chunked_file_of({sample_bytes(4096, seed)}));
          write_file(folder / "cell.ELIXIR", earc_archive({{"cell.bin", sample_bytes(512, seed)}}));
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const Scale* scale = &kFull;
  if (args.size() >= 2 && args[0] == "--scale") {
    scale = scale_named(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (scale == nullptr || args.size() < 2) {
    std::cerr << "usage: make_bench_trees [--scale full|quick|tiny] OUT SOURCE...\n";
    return 2;
  }
  const fs::path out = args[0];
  const std::vector<fs::path> sources(args.begin() + 1, args.end());

  const std::string corpus = gather_corpus(sources, 64 * kMiB);
  write_chunked_trees(out, corpus, *scale);
  write_small_archives(out, corpus, *scale);
  write_large_archives(out, corpus, *scale);
  write_walk_tree(out, *scale);
  return 0;
}
