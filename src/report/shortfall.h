#pragma once

#include "report/cause.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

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

// The shortfalls of a run. A folder is counted once, however many searches
// could not list it.
class Shortfalls {
 public:
  // Counts one; `path` is the folder of a folder_not_searched.
  void add(Shortfall kind, const std::string& path = {});
  std::uint32_t of(Shortfall kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  bool any() const;

 private:
  std::array<std::uint32_t, kShortfallKinds> counts_{};
  std::set<std::string> folders_;
};

// What the verdict says of `count` shortfalls of a kind: "2 chunks could not
// be decoded and are missing from their files".
std::string shortfall_words(Shortfall kind, std::uint32_t count);
