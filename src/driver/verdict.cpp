#include "driver/run_stages.h"

#include "common/byte_amount.h"
#include "common/messages.h"
#include "common/plural.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& items) {
  if (items.size() < 2) return items.empty() ? std::string() : items.front();
  const std::vector<std::string> head(items.begin(), items.end() - 1);
  return fmt::format(FMT_STRING(message::kAnd), fmt::join(head, ", "), items.back());
}

std::string shortfalls_listed(const Shortfalls& shortfalls) {
  std::vector<std::string> items;
  for (std::size_t kind = 0; kind < kShortfallKinds; ++kind) {
    const std::uint32_t count = shortfalls.of(static_cast<Shortfall>(kind));
    if (count > 0) items.push_back(shortfall_words(static_cast<Shortfall>(kind), count));
  }
  return listed(items);
}

// "4 of 12 .GZ files were handled"
std::string handled_of(const StageTally& tally, std::string_view extension) {
  if (tally.found == 1) {
    return fmt::format(FMT_STRING(message::kHandledOfOne), tally.handled, extension);
  }
  return FORMAT_PLURAL(message::kHandledOf, tally.handled, tally.handled, tally.found, extension);
}

// The stages that ran to their end, in their own words, then how far the
// last one got.
std::string stopped(const std::vector<Stage>& stages, const RunTally& tally,
                    const Shortfalls& shortfalls) {
  const std::size_t last = tally.stages.size() - 1;
  const std::string_view extension = last < stages.size() ? stages[last].extension : "";
  std::vector<std::string> finished;
  for (std::size_t i = 0; i < last && i < stages.size(); ++i) {
    if (stages[i].handled_words != nullptr) {
      finished.push_back(stages[i].handled_words(tally.stages[i].handled));
    }
  }
  std::string progress = handled_of(tally.stages[last], extension);
  if (!finished.empty()) {
    progress = fmt::format(FMT_STRING(message::kThen), fmt::join(finished, ", "), progress);
  }
  if (!shortfalls.any()) return fmt::format(FMT_STRING(message::kStopped), progress);
  return fmt::format(FMT_STRING(message::kStoppedBut), progress, shortfalls_listed(shortfalls));
}

std::string took(double seconds) {
  if (seconds < 0.1) return std::string(message::kTookUnderATenth);
  return fmt::format(FMT_STRING(message::kTook), seconds);
}

bool found_nothing(const RunTally& tally) {
  return std::all_of(tally.stages.begin(), tally.stages.end(),
                     [](const StageTally& stage) { return stage.found == 0; });
}

}  // namespace

std::string verdict_of(const std::vector<Stage>& stages, const RunTally& tally,
                       const Shortfalls& shortfalls, std::uint64_t bytes_written, double seconds) {
  if (tally.stopped && !tally.stages.empty()) return stopped(stages, tally, shortfalls);
  if (!shortfalls.any() && found_nothing(tally)) return std::string(message::kNothingToUnpack);
  std::vector<std::string> counts;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    if (stages[i].handled_words == nullptr) continue;
    const std::uint32_t handled = i < tally.stages.size() ? tally.stages[i].handled : 0;
    counts.push_back(stages[i].handled_words(handled));
  }
  if (!shortfalls.any()) {
    return fmt::format(FMT_STRING(message::kDone), fmt::join(counts, ", "),
                       byte_amount(bytes_written), took(seconds));
  }
  return fmt::format(FMT_STRING(message::kDoneBut), shortfalls_listed(shortfalls),
                     fmt::join(counts, ", "), byte_amount(bytes_written), took(seconds));
}

platform::Colour verdict_colour(const RunTally& tally, const Shortfalls& shortfalls) {
  if (tally.stopped) return platform::Colour::red;
  if (shortfalls.any() || found_nothing(tally)) return platform::Colour::yellow;
  return platform::Colour::green;
}
