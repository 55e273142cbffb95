/*
 * Builds the closing line from the tally. A stopped run is told by its last stage alone, with
 * files handled out of files found; otherwise the line gives the counts of both stages, the bytes
 * written and the time. Stages are told apart by position, in the order of production_stages.
 */
#include "driver/run_stages.h"

#include "common/byte_amount.h"
#include "common/messages.h"

#include <cstdio>

namespace {

std::uint32_t at(const std::vector<std::uint32_t>& counts, std::size_t stage) {
  // A stage that never ran has no entry and counts as zero.
  return stage < counts.size() ? counts[stage] : 0;
}

}  // namespace

std::string verdict_of(const RunTally& tally, std::uint64_t bytes_written, double seconds) {
  if (tally.stopped && !tally.found.empty()) {
    // run_stage adds an entry on starting, so the last entry belongs to the stage that stopped.
    const std::size_t stage = tally.found.size() - 1;
    const std::vector<Stage>& stages = production_stages();
    const std::string_view extension = stage < stages.size() ? stages[stage].extension : "";
    return std::string(message::kStopped) + std::to_string(at(tally.handled, stage)) +
           std::string(message::kOfWord) + std::to_string(at(tally.found, stage)) + " " +
           std::string(extension) + std::string(message::kFilesHandled);
  }
  const std::uint32_t decoded = at(tally.handled, 0);
  const std::uint32_t unpacked = at(tally.handled, 1);
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", seconds);
  return std::string(message::kDone) + std::to_string(decoded) +
         std::string(decoded == 1 ? message::kFileDecoded : message::kFilesDecoded) +
         std::to_string(unpacked) +
         std::string(unpacked == 1 ? message::kArchiveUnpacked : message::kArchivesUnpacked) +
         byte_amount(bytes_written) + std::string(message::kWrittenIn) + time +
         std::string(message::kSecondsEnd);
}
