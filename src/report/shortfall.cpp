#include "report/shortfall.h"

#include "common/messages.h"
#include "common/plural.h"

#include <fmt/format.h>

#include <algorithm>

void Shortfalls::add(Shortfall kind, const std::string& path, const std::string& reason) {
  std::vector<std::string>& paths = paths_[static_cast<std::size_t>(kind)];
  const bool known = std::find(paths.begin(), paths.end(), path) != paths.end();
  if (kind == Shortfall::folder_not_searched) {
    // The root that is unknown is a folder too, of no path.
    if (known) return;
    paths.push_back(path);
    folder_reasons_.push_back(reason);
  } else if (!known && !path.empty()) {
    paths.push_back(path);
  }
  ++counts_[static_cast<std::size_t>(kind)];
}

bool Shortfalls::any() const {
  return std::any_of(counts_.begin(), counts_.end(), [](std::uint32_t n) { return n > 0; });
}

bool Shortfalls::any_data() const {
  for (std::size_t kind = 0; kind < kShortfallKinds; ++kind) {
    if (static_cast<Shortfall>(kind) != Shortfall::folder_not_searched && counts_[kind] > 0) {
      return true;
    }
  }
  return false;
}

std::string shortfall_words(Shortfall kind, std::uint32_t count) {
  switch (kind) {
    case Shortfall::chunk_passed_over:
      return FORMAT_PLURAL(message::kChunksPassedOver, count, count);
    case Shortfall::stream_cut_short:
      return FORMAT_PLURAL(message::kChunksCutShort, count, count);
    case Shortfall::second_stream:
      return FORMAT_PLURAL(message::kChunksWithSecondStream, count, count);
    case Shortfall::entry_replaced:
      return FORMAT_PLURAL(message::kEntriesReplaced, count, count);
    case Shortfall::folder_not_searched:
      break;
  }
  return {};
}
