#include "report/shortfall.h"

#include "common/messages.h"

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
  const bool one = count == 1;
  switch (kind) {
    case Shortfall::chunk_passed_over:
      return one ? fmt::format(FMT_STRING(message::kChunkPassedOver), count)
                 : fmt::format(FMT_STRING(message::kChunksPassedOver), count);
    case Shortfall::stream_cut_short:
      return one ? fmt::format(FMT_STRING(message::kChunkCutShort), count)
                 : fmt::format(FMT_STRING(message::kChunksCutShort), count);
    case Shortfall::second_stream:
      return one ? fmt::format(FMT_STRING(message::kChunkWithSecondStream), count)
                 : fmt::format(FMT_STRING(message::kChunksWithSecondStream), count);
    case Shortfall::entry_replaced:
      return one ? fmt::format(FMT_STRING(message::kEntryReplaced), count)
                 : fmt::format(FMT_STRING(message::kEntriesReplaced), count);
    case Shortfall::folder_not_searched:
      break;
  }
  return one ? fmt::format(FMT_STRING(message::kFolderNotSearched), count)
             : fmt::format(FMT_STRING(message::kFoldersNotSearched), count);
}
