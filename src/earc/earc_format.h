#pragma once

// The EARC archive: a 28-byte header, a table of 56-byte rows, then the
// entries' data back to back in table order. Every number is big-endian.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// The header words the extractor uses; the other four are read and dropped.
struct EarcHeader {
  static constexpr std::uint32_t kMagic = 0x45415243;  // the letters "EARC"
  static constexpr std::uint64_t kSize = 28;
  std::uint32_t data_offset = 0;  // where the data area starts, counted from the header's end
  std::uint32_t entry_count = 0;
};

// One row of the entry table.
struct EarcEntry {
  static constexpr std::uint64_t kRowSize = 56;
  static constexpr std::size_t kNameSize = 48;
  char raw_word[4] = {};  // as stored; never interpreted
  std::uint32_t size = 0;
  char name[kNameSize] = {};
};

// How reading the header went.
enum class EarcHeaderRead { read, cut_short, not_earc };

// Reads the header from the archive's start; a short read tells first, then
// a wrong magic. Prints nothing.
EarcHeaderRead read_earc_header(std::istream& archive, EarcHeader& header);

// Where a table of `count` rows ends, counted from the archive's start.
inline std::uint64_t earc_table_end(std::uint32_t count) {
  return EarcHeader::kSize + EarcEntry::kRowSize * count;
}

// How reading the entry table went.
enum class EarcTableRead { read, past_end, cut_short };

// Reads `count` rows from the archive's current position, the header's end,
// appending each to `entries`. A table that would run past the archive's
// `length` in bytes is refused before any row is read or any memory is
// taken for it; a table that fits takes its rows' memory. On a short read
// the rows read before it are appended. Prints nothing.
EarcTableRead read_earc_table(std::istream& archive, std::uint32_t count, std::uint64_t length,
                              std::vector<EarcEntry>& entries);

// The entry's file name: the bytes of its name field before the first NUL,
// or all of them when the field holds none.
std::string entry_name(const EarcEntry& entry);
