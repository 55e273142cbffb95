#pragma once

#include "report/cause.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a run passes over without failing, at the cost of data or of places
// it did not look: each told on standard error where it happens, and
// counted for the verdict.
enum class Shortfall {
  chunk_passed_over,    // a chunk whose stream failed before its first byte
  stream_cut_short,     // a chunk whose data end before its stream does
  second_stream,        // a chunk that holds another stream after its first
  entry_replaced,       // an archive entry whose name an earlier one had
  folder_not_searched,  // a folder the search could not list
};
constexpr std::size_t kShortfallKinds = 5;

// One shortfall as the operation that met it gives it back: its kind, and
// its cause, which the run tells on standard error.
struct ShortfallNotice {
  Shortfall kind;
  Cause cause;
};

// The shortfalls of a run, with the files or folders they concern. A folder
// is counted once, however many searches could not list it.
class Shortfalls {
 public:
  // Counts one, met in the file or folder at `path` (the input whose data
  // it concerns, the folder that could not be searched); `reason` is why a
  // folder could not be, in the system's words.
  void add(Shortfall kind, const std::string& path = {}, const std::string& reason = {});
  std::uint32_t of(Shortfall kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  bool any() const;
  // Whether any but the folders not searched were met.
  bool any_data() const;
  // The paths that the shortfalls of `kind` concern, each once, in the
  // order they were met.
  const std::vector<std::string>& paths_of(Shortfall kind) const {
    return paths_[static_cast<std::size_t>(kind)];
  }
  // Why each folder of paths_of(Shortfall::folder_not_searched) could not be
  // searched, in the same order.
  const std::vector<std::string>& folder_reasons() const { return folder_reasons_; }

 private:
  std::array<std::uint32_t, kShortfallKinds> counts_{};
  std::array<std::vector<std::string>, kShortfallKinds> paths_;
  std::vector<std::string> folder_reasons_;
};

// What the verdict says of `count` shortfalls of a kind that costs data:
// "2 chunks could not be decoded and are missing from their files".
std::string shortfall_words(Shortfall kind, std::uint32_t count);
