/*
 * A hash table with linear probing that tells which entry last wrote a name. Slots keep only a
 * hash and an entry number, and the name is fetched through name_of_ when needed. Number 0 marks a
 * free slot, so entries must count from 1.
 */
#include "earc/written_names.h"

namespace {

// FNV-1a.
std::uint32_t hash_of(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

}  // namespace

// The slot that holds `name`, or the free one where it would go. The table
// is never full, so the probe ends.
std::size_t WrittenNames::slot_of(std::string_view name, std::uint32_t hash) const {
  // Sizes start at 16 and double, so the mask works as a modulo.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.number == 0) return at;
    // Comparing hashes first avoids fetching most names.
    if (slot.hash == hash && name_of_(slot.number) == name) return at;
  }
}

void WrittenNames::grow() {
  std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.number == 0) continue;
    // Stored names are all different, so the first free slot will do.
    std::size_t at = slot.hash & mask;
    while (slots_[at].number != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

std::optional<std::uint32_t> WrittenNames::record(std::string_view name, std::uint32_t number) {
  // Keeps the table at most half full: the ninth name grows 16 slots to 32. It must come before
  // the lookup, since growing moves the slots.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  const std::uint32_t hash = hash_of(name);
  Slot& slot = slots_[slot_of(name, hash)];
  const std::uint32_t earlier = slot.number;
  // The newest number takes over, so the next repeat reports the latest writer.
  slot = {hash, number};
  if (earlier != 0) return earlier;
  ++used_;
  return std::nullopt;
}
