/*
 * Builds the benchmark's sample corpus and cuts slices from it. Candidate files are listed and
 * sorted, the head of each is read and classified, and its bytes go to the buffer of its kind
 * until that buffer's quota is full. The buffers are then interleaved into one string, which
 * corpus_slice treats as a ring.
 */
#include "corpus.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum class Kind { binary, text, compressed, count };

constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::count);
// Share of each kind in the corpus, in percent: binary, text, compressed.
constexpr std::array<std::size_t, kKinds> kSharePercent = {40, 35, 25};  // the largest first
constexpr std::size_t kMostPerFile = 256 * 1024;
constexpr std::size_t kLeastPerFile = 1024;

bool starts_with(const std::string& bytes, std::string_view magic) {
  return bytes.compare(0, magic.size(), magic) == 0;
}

Kind kind_of(const std::string& head) {
  static const std::string_view compressed_magics[] = {
      "\x1f\x8b",     "\xfd\x37\x7a\x58\x5a", "BZh", "\x89PNG", "PK\x03\x04",
      "\xff\xd8\xff", "\x28\xb5\x2f\xfd"};
  // The magics go first because compressed data usually holds NUL bytes too and would otherwise
  // count as binary.
  for (std::string_view magic : compressed_magics) {
    if (starts_with(head, magic)) return Kind::compressed;
  }
  const bool has_nul = head.find('\0') != std::string::npos;
  return has_nul ? Kind::binary : Kind::text;
}

std::vector<fs::path> regular_files_below(const std::vector<fs::path>& sources) {
  std::vector<fs::path> files;
  for (const fs::path& source : sources) {
    std::error_code error;
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(source, options, error), end; !error && it != end;
         it.increment(error)) {
      if (it->is_regular_file(error) && !it->is_symlink(error)) files.push_back(it->path());
    }
  }
  // Directory iteration has no specified order, so the sort is what makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::string head_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(kMostPerFile, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace

std::string gather_corpus(const std::vector<fs::path>& sources, std::size_t size) {
  std::array<std::string, kKinds> parts;
  std::array<std::size_t, kKinds> quota{};
  // Dividing first rounds the size down to a multiple of 100: 64 MiB (67108864) gives quotas of
  // 26843520, 23488080 and 16777200 bytes, 64 short of the request.
  for (std::size_t k = 0; k < kKinds; ++k) quota[k] = size / 100 * kSharePercent[k];

  std::size_t missing = size / 100 * 100;
  for (const fs::path& file : regular_files_below(sources)) {
    if (missing == 0) break;
    const std::string head = head_of(file);
    if (head.size() < kLeastPerFile) continue;
    const auto k = static_cast<std::size_t>(kind_of(head));
    // A part never outgrows its quota, so the subtraction cannot wrap; a full kind takes 0 bytes.
    const std::size_t take = std::min(head.size(), quota[k] - parts[k].size());
    parts[k].append(head, 0, take);
    missing -= take;
  }
  for (std::size_t k = 0; k < kKinds; ++k) {
    if (parts[k].size() < quota[k]) throw std::runtime_error("too few source files of one kind");
  }
  // Interleaved in pieces, as a game's files mix the kinds.
  constexpr std::size_t kPiece = 1024 * 1024;
  std::string corpus;
  corpus.reserve(size);
  for (std::size_t at = 0; at < quota[0]; at += kPiece) {
    for (const std::string& part : parts) {
      // Shorter parts run out first, and append throws when the start lies past the end.
      if (at < part.size()) corpus.append(part, at, kPiece);
    }
  }
  return corpus;
}

std::string corpus_slice(const std::string& corpus, std::uint64_t offset, std::size_t size) {
  std::string slice;
  slice.reserve(size);
  // The corpus must not be empty, as this divides by its size. With 10 bytes, offset 8 and size 5,
  // the loop takes 2 bytes, then 3 from the start.
  std::size_t at = static_cast<std::size_t>(offset % corpus.size());
  while (slice.size() < size) {
    const std::size_t take = std::min(size - slice.size(), corpus.size() - at);
    slice.append(corpus, at, take);
    at = 0;
  }
  return slice;
}
