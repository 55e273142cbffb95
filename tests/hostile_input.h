#pragma once

// What the tests of hostile input share: the lines of a run that ends
// early, and an archive extracted in this process.

#include "earc/extract_earc_archive.h"

#include "console_capture.h"

#include <string>
#include <vector>

inline const char* const kNothingInTree = "No files found in current directory or subdirectories.";

// The lines of a run that ends in `stage` (1 decodes, 2 unpacks) with the
// lines `last`; a run that reaches stage 2 found nothing in stage 1.
inline std::vector<std::string> run_ending_in_stage(int stage,
                                                    const std::vector<std::string>& last) {
  std::vector<std::string> all = {"STAGE 1", "Processing .GZ files..."};
  if (stage == 2) {
    all.insert(all.end(), {kNothingInTree, "", "STAGE 2", "Processing .ELIXIR files..."});
  }
  all.insert(all.end(), last.begin(), last.end());
  return all;
}

inline Reported<bool> extract(const std::string& archive) {
  return run_reported([&] { return extract_earc_archive(archive); });
}
