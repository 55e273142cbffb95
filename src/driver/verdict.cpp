#include "driver/run_stages.h"

#include "common/byte_amount.h"
#include "common/messages.h"

#include <fmt/format.h>

std::string verdict_of(const std::vector<Stage>& stages, const RunTally& tally,
                       std::uint64_t bytes_written, double seconds) {
  if (tally.stopped && !tally.stages.empty()) {
    const std::size_t last = tally.stages.size() - 1;
    const std::string_view extension = last < stages.size() ? stages[last].extension : "";
    return fmt::format(FMT_STRING(message::kStopped), tally.stages[last].handled,
                       tally.stages[last].found, extension);
  }
  std::vector<std::string> counts;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    if (stages[i].handled_words == nullptr) continue;
    const std::uint32_t handled = i < tally.stages.size() ? tally.stages[i].handled : 0;
    counts.push_back(stages[i].handled_words(handled));
  }
  return fmt::format(FMT_STRING(message::kDone), fmt::join(counts, ", "),
                     byte_amount(bytes_written), seconds);
}
