#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names that the entries of one archive were written by, each with the
// entry that wrote it last: a later entry of one of them replaces that
// entry's data. A name is kept as its hash and its entry's number, eight
// bytes in a table at most half full, and asked for again only where two
// hashes agree: an archive of many thousand entries costs no second copy
// of its names.
class WrittenNames {
 public:
  // The name that entry `number` (from 1) was written by, as `record` was
  // given it.
  using NameOf = std::function<std::string(std::uint32_t number)>;

  explicit WrittenNames(NameOf name_of) : name_of_(std::move(name_of)) {}

  // Notes that entry `number` was written by `name`; the number of the
  // entry that was written by it before, if one was.
  std::optional<std::uint32_t> record(std::string_view name, std::uint32_t number);

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t number = 0;  // 0: a free slot
  };

  std::size_t slot_of(std::string_view name, std::uint32_t hash) const;
  void grow();

  NameOf name_of_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};
