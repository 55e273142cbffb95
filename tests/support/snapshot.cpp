/*
 * Copies a tree's names and contents into a map, so that states before and after a run can be
 * compared.
 */
#include "snapshot.h"

Snapshot snapshot(const TempTree& tree) {
  Snapshot taken;
  for (const std::string& entry : tree.listing()) {
    taken[entry] = entry.back() == '/' ? std::string() : tree.read_file(entry);
  }
  return taken;
}

Snapshot outside_of(const Snapshot& taken, const std::string& folder) {
  Snapshot outside;
  for (const auto& [entry, bytes] : taken) {
    // With folder "out/", "out/a" is inside, while "out/" itself counts as outside.
    const bool inside =
        entry.size() > folder.size() && entry.compare(0, folder.size(), folder) == 0;
    if (!inside) outside[entry] = bytes;
  }
  return outside;
}
