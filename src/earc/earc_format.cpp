#include "earc/earc_format.h"

#include "io/read_be32.h"

#include <algorithm>

namespace {

bool read_word(std::istream& archive, std::uint32_t& word) {
  word = io::read_be32(archive);
  return static_cast<bool>(archive);
}

bool read_row(std::istream& archive, EarcEntry& entry) {
  if (!archive.read(entry.raw_word, sizeof entry.raw_word)) return false;
  if (!read_word(archive, entry.size)) return false;
  return static_cast<bool>(archive.read(entry.name, sizeof entry.name));
}

}  // namespace

EarcHeaderRead read_earc_header(std::istream& archive, EarcHeader& header) {
  std::uint32_t magic = 0;
  if (!read_word(archive, magic)) return EarcHeaderRead::cut_short;
  if (magic != EarcHeader::kMagic) return EarcHeaderRead::not_earc;

  std::uint32_t words[6] = {};  // the header words at offsets 4 to 24
  for (std::uint32_t& word : words) {
    if (!read_word(archive, word)) return EarcHeaderRead::cut_short;
  }
  header.data_offset = words[3];
  header.entry_count = words[4];
  return EarcHeaderRead::read;
}

// The count comes from the file: only a table that the archive's bytes can
// hold is given memory, so a damaged count costs nothing.
EarcTableRead read_earc_table(std::istream& archive, std::uint32_t count, std::uint64_t length,
                              std::vector<EarcEntry>& entries) {
  if (earc_table_end(count) > length) return EarcTableRead::past_end;
  entries.reserve(count);
  for (std::uint32_t row = 0; row < count; ++row) {
    EarcEntry entry;
    if (!read_row(archive, entry)) return EarcTableRead::cut_short;
    entries.push_back(entry);
  }
  return EarcTableRead::read;
}

std::string entry_name(const EarcEntry& entry) {
  const char* end = std::find(entry.name, entry.name + EarcEntry::kNameSize, '\0');
  return std::string(entry.name, end);
}
