#include "earc/earc_format.h"

#include "io/read_be32.h"

#include <cstring>
#include <iterator>

namespace {

bool read_word(std::istream& archive, std::uint32_t& word) {
  word = io::read_be32(archive);
  return static_cast<bool>(archive);
}

// A row in one read: its raw word, its size and its name.
static_assert(EarcEntry::kRowSize ==
                  sizeof EarcEntry::raw_word + sizeof EarcEntry::size + sizeof EarcEntry::name,
              "a table row is its entry's fields, in their order");
bool read_row(std::istream& archive, EarcEntry& entry) {
  char row[EarcEntry::kRowSize];
  if (!archive.read(row, sizeof row)) return false;
  std::memcpy(entry.raw_word, row, sizeof entry.raw_word);
  entry.size = io::be32_of(row + sizeof entry.raw_word);
  std::memcpy(entry.name, row + sizeof entry.raw_word + sizeof entry.size, sizeof entry.name);
  return true;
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
  // After the 4-byte magic, words[3] lies at offset 16 and words[4] at offset 20.
  header.data_offset = words[3];
  header.entry_count = words[4];
  return EarcHeaderRead::read;
}

// The count comes from the file: only a table that the archive's bytes can
// hold is given memory, so a damaged count costs nothing.
EarcTableRead read_earc_table(std::istream& archive, std::uint32_t count, std::uint64_t length,
                              std::vector<EarcEntry>& entries) {
  // The sum is made in 64 bits, so no count can wrap it: two rows end at 28 + 2 * 56 = 140, and a
  // length of 139 is refused.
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
  const void* end = std::memchr(entry.name, '\0', EarcEntry::kNameSize);
  return std::string(entry.name, end ? static_cast<const char*>(end) : std::end(entry.name));
}
