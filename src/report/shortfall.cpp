#include "report/shortfall.h"

#include "common/messages.h"
#include "common/plural.h"

#include <fmt/format.h>

#include <algorithm>

void Shortfalls::add(Shortfall kind, const std::string& path) {
  if (kind == Shortfall::folder_not_searched && !folders_.insert(path).second) return;
  ++counts_[static_cast<std::size_t>(kind)];
}

bool Shortfalls::any() const {
  return std::any_of(counts_.begin(), counts_.end(), [](std::uint32_t n) { return n > 0; });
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
  return FORMAT_PLURAL(message::kFoldersNotSearched, count, count);
}
