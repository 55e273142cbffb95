#include "driver/run_stages.h"

#include "common/byte_amount.h"
#include "common/messages.h"

#include <fmt/format.h>

namespace {

std::uint32_t at(const std::vector<std::uint32_t>& counts, std::size_t stage) {
  return stage < counts.size() ? counts[stage] : 0;
}

}  // namespace

std::string verdict_of(const RunTally& tally, std::uint64_t bytes_written, double seconds) {
  if (tally.stopped && !tally.found.empty()) {
    const std::size_t stage = tally.found.size() - 1;
    const std::vector<Stage>& stages = production_stages();
    const std::string_view extension = stage < stages.size() ? stages[stage].extension : "";
    return fmt::format(FMT_STRING(message::kStopped), at(tally.handled, stage),
                       at(tally.found, stage), extension);
  }
  const std::uint32_t decoded = at(tally.handled, 0);
  const std::uint32_t unpacked = at(tally.handled, 1);
  const std::string counts[] = {
      decoded == 1 ? fmt::format(FMT_STRING(message::kFileDecoded), decoded)
                   : fmt::format(FMT_STRING(message::kFilesDecoded), decoded),
      unpacked == 1 ? fmt::format(FMT_STRING(message::kArchiveUnpacked), unpacked)
                    : fmt::format(FMT_STRING(message::kArchivesUnpacked), unpacked)};
  return fmt::format(FMT_STRING(message::kDone), fmt::join(counts, ", "),
                     byte_amount(bytes_written), seconds);
}
