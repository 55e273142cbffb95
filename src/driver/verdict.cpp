/*
 * Turns the tallies of a run into the sentence that closes it, and picks the colour that goes with
 * it. The verdict is chosen in a fixed order: a run that stopped, then a search that failed, then
 * nothing found, then success with or without things passed over. The helpers above build the
 * parts, and the colour tests the same conditions in the same order, so a change to one choice
 * needs the other looked at. Nothing is printed or changed here.
 */
#include "driver/run_stages.h"

#include "common/byte_amount.h"
#include "common/messages.h"
#include "common/plural.h"
#include "report/listing.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// "the folder /game/save/ (Permission denied) could not be searched, and
// each stage that met it found nothing"
std::string folders_not_searched(const Shortfalls& shortfalls) {
  // The two lists run in parallel: the reason at an index belongs to the folder at that index.
  const std::vector<std::string>& folders = shortfalls.paths_of(Shortfall::folder_not_searched);
  const std::vector<std::string>& reasons = shortfalls.folder_reasons();
  std::vector<std::string> named;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    named.push_back(fmt::format(FMT_STRING(message::kWithReason), folders[i], reasons[i]));
  }
  return FORMAT_PLURAL(message::kFoldersNotSearched, named.size(), few_named(named));
}

// Each kind of what the run passed over, with the inputs it concerns; the
// folders not searched too, where `with_folders`.
std::string shortfalls_listed(const Shortfalls& shortfalls, bool with_folders) {
  std::vector<std::string> items;
  for (std::size_t index = 0; index < kShortfallKinds; ++index) {
    const auto kind = static_cast<Shortfall>(index);
    // Folders are skipped here because they are worded with their reasons, and so go last in the
    // list.
    if (shortfalls.of(kind) == 0 || kind == Shortfall::folder_not_searched) continue;
    items.push_back(fmt::format(FMT_STRING(message::kIn),
                                shortfall_words(kind, shortfalls.of(kind)),
                                few_named(shortfalls.paths_of(kind))));
  }
  if (with_folders && shortfalls.of(Shortfall::folder_not_searched) > 0) {
    items.push_back(folders_not_searched(shortfalls));
  }
  return fmt::format(FMT_STRING("{}"), fmt::join(items, message::kKindsApart));
}

// "4 of 12 .GZ files were handled"
std::string handled_of(const StageTally& tally, std::string_view extension) {
  // The plural form below follows the handled count, not the found one, so a single file found
  // needs a message of its own.
  if (tally.found == 1) {
    return fmt::format(FMT_STRING(message::kHandledOfOne), tally.handled, extension);
  }
  return FORMAT_PLURAL(message::kHandledOf, tally.handled, tally.handled, tally.found, extension);
}

// The stages that ran to their end, in their own words, then how far the
// last one got.
std::string progress_of(const std::vector<Stage>& stages, const RunTally& tally) {
  // Needs at least one tallied stage, or the subtraction wraps round; verdict_of checks this
  // before it calls stopped().
  const std::size_t last = tally.stages.size() - 1;
  const std::string_view extension = last < stages.size() ? stages[last].extension : "";
  std::vector<std::string> finished;
  // With three stages tallied, the first two are given in their own words and the third as a count
  // out of what it found. A stage without words adds nothing.
  for (std::size_t i = 0; i < last && i < stages.size(); ++i) {
    if (stages[i].handled_words != nullptr) {
      finished.push_back(stages[i].handled_words(tally.stages[i].handled));
    }
  }
  const std::string progress = handled_of(tally.stages[last], extension);
  if (finished.empty()) return progress;
  return fmt::format(FMT_STRING(message::kThen), fmt::join(finished, ", "), progress);
}

// Where the run stopped, what it left incomplete there, and what it passed
// over before.
std::string stopped(const std::vector<Stage>& stages, const RunTally& tally,
                    const Shortfalls& shortfalls, const std::vector<std::string>& incomplete) {
  const std::string progress = progress_of(stages, tally);
  std::vector<std::string> sentences;
  // A stop that no single input caused has an empty failed_input and is told without a file.
  sentences.push_back(
      tally.failed_input.empty()
          ? fmt::format(FMT_STRING(message::kStopped), progress)
          : fmt::format(FMT_STRING(message::kStoppedIn), tally.failed_input, progress));
  if (!incomplete.empty()) {
    sentences.push_back(fmt::format(FMT_STRING(message::kItLeftIncomplete), few_named(incomplete)));
  }
  // Folders are listed here too, since a stopped run never gets to the search_failed() verdict
  // that would name them.
  if (shortfalls.any()) {
    sentences.push_back(
        fmt::format(FMT_STRING(message::kBeforeIt), shortfalls_listed(shortfalls, true)));
  }
  return fmt::format(FMT_STRING("{}"), fmt::join(sentences, " "));
}

std::string took(double seconds) {
  // Shorter times get fixed words: 0.04 is told as under a tenth, while 0.1 is printed as a
  // number.
  if (seconds < 0.1) return std::string(message::kTookUnderATenth);
  return fmt::format(FMT_STRING(message::kTook), seconds);
}

// Each stage's count in its own words: "12 files decoded".
std::vector<std::string> counts_of(const std::vector<Stage>& stages, const RunTally& tally) {
  std::vector<std::string> counts;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    if (stages[i].handled_words == nullptr) continue;
    // A stage the tally does not reach counts as 0, so its words still appear.
    const std::uint32_t handled = i < tally.stages.size() ? tally.stages[i].handled : 0;
    counts.push_back(stages[i].handled_words(handled));
  }
  return counts;
}

// Also true when no stage was tallied, as all_of is on an empty range.
bool found_nothing(const RunTally& tally) {
  return std::all_of(tally.stages.begin(), tally.stages.end(),
                     [](const StageTally& stage) { return stage.found == 0; });
}

// Weaker than found_nothing(): a stage that found 3 files and handled none passes this test but
// not that one.
bool handled_nothing(const RunTally& tally) {
  return std::all_of(tally.stages.begin(), tally.stages.end(),
                     [](const StageTally& stage) { return stage.handled == 0; });
}

// A search that failed: what was unpacked all the same, which folders
// could not be searched and why, what to do, and what else was passed over.
std::string search_failed(const std::vector<Stage>& stages, const RunTally& tally,
                          const Shortfalls& shortfalls, std::uint64_t bytes_written,
                          double seconds) {
  // The tool's own folder is unknown: nothing at all was searched.
  const std::vector<std::string>& folders_met = shortfalls.paths_of(Shortfall::folder_not_searched);
  if (folders_met.size() == 1 && folders_met.front().empty()) {
    // There is no path to name, so the reason alone fills the place that the folders take below.
    return fmt::format(FMT_STRING(message::kSearchFailedNothing),
                       shortfalls.folder_reasons().front());
  }
  const std::string folders = folders_not_searched(shortfalls);
  std::vector<std::string> sentences;
  // Counts, bytes and time are given only if some stage handled something.
  sentences.push_back(handled_nothing(tally)
                          ? fmt::format(FMT_STRING(message::kSearchFailedNothing), folders)
                          : fmt::format(FMT_STRING(message::kSearchFailedPart),
                                        fmt::join(counts_of(stages, tally), ", "),
                                        byte_amount(bytes_written), took(seconds), folders));
  const std::uint32_t unsearched = shortfalls.of(Shortfall::folder_not_searched);
  sentences.push_back(FORMAT_PLURAL(message::kRemedyUnsearchedFolders, unsearched, unsearched));
  // The first sentence has already named the folders, so this list leaves them out.
  if (shortfalls.any_data()) {
    sentences.push_back(
        fmt::format(FMT_STRING(message::kBesides), shortfalls_listed(shortfalls, false)));
  }
  return fmt::format(FMT_STRING("{}"), fmt::join(sentences, " "));
}

std::string nothing_to_unpack(const RunTally& tally) {
  return tally.started_elsewhere
             ? fmt::format(FMT_STRING(message::kNothingToUnpackElsewhere), tally.root)
             : fmt::format(FMT_STRING(message::kNothingToUnpack), tally.root);
}

}  // namespace

std::string verdict_of(const std::vector<Stage>& stages, const RunTally& tally,
                       const Shortfalls& shortfalls, const std::vector<std::string>& incomplete,
                       std::uint64_t bytes_written, double seconds) {
  // Tested first, so a stop outranks every shortfall. The check for stages keeps progress_of()
  // from an empty tally.
  if (tally.stopped && !tally.stages.empty()) {
    return stopped(stages, tally, shortfalls, incomplete);
  }
  if (shortfalls.of(Shortfall::folder_not_searched) > 0) {
    return search_failed(stages, tally, shortfalls, bytes_written, seconds);
  }
  // Finding nothing counts as nothing to unpack only if nothing was passed over; otherwise the
  // shortfalls are told below.
  if (!shortfalls.any() && found_nothing(tally)) return nothing_to_unpack(tally);
  const std::vector<std::string> counts = counts_of(stages, tally);
  if (!shortfalls.any()) {
    return fmt::format(FMT_STRING(message::kDone), fmt::join(counts, ", "),
                       byte_amount(bytes_written), took(seconds));
  }
  // No folder went unsearched if this is reached, so leaving folders out of the list loses
  // nothing.
  return fmt::format(FMT_STRING(message::kDoneBut), shortfalls_listed(shortfalls, false),
                     fmt::join(counts, ", "), byte_amount(bytes_written), took(seconds));
}

platform::Colour verdict_colour(const RunTally& tally, const Shortfalls& shortfalls) {
  if (tally.stopped) return platform::Colour::red;
  if (shortfalls.of(Shortfall::folder_not_searched) > 0) {
    // A failed search is red only if no stage handled anything; partial work makes it yellow.
    return handled_nothing(tally) ? platform::Colour::red : platform::Colour::yellow;
  }
  if (shortfalls.any() || found_nothing(tally)) return platform::Colour::yellow;
  return platform::Colour::green;
}
