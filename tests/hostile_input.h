#pragma once

// What the tests of hostile input share: the lines of a run that ends
// early, and an archive extracted in this process.

#include "earc/extract_earc_archive.h"

#include "console_capture.h"
#include "console_lines.h"

#include <string>
#include <vector>

// The lines of a run that ends in `stage` (1 decodes, 2 unpacks) with the
// lines `last`; a run that reaches stage 2 found nothing in stage 1.
inline std::vector<std::string> run_ending_in_stage(int stage,
                                                    const std::vector<std::string>& last) {
  std::vector<std::string> all = {kStageOne, kGzDescription};
  if (stage == 2) {
    all.insert(all.end(), {kNothingInTree, "", kStageTwo, kElixirDescription});
  }
  all.insert(all.end(), last.begin(), last.end());
  return all;
}

inline Reported<bool> extract(const std::string& archive) {
  return run_reported([&] { return extract_earc_archive(archive); });
}
