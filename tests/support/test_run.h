#pragma once

#include "driver/run_stages.h"
#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"
#include "io/run.h"
#include "platform/process.h"

#include <functional>
#include <string>

// A run as the tool makes one, for a test that calls the stages' parts
// itself: the production stages' extensions, and elevation as the test
// answers it (the system's own answer where it does not).
class TestRun : public io::Run {
 public:
  explicit TestRun(bool elevated = platform::runs_elevated())
      : io::Run(elevated, extensions_of(production_stages())) {}
};

// The production stages over the tree at `root`, in a run of their own.
inline bool run_production_stages(const std::string& root) {
  RunTally tally;
  TestRun run;
  return run_stages(root, production_stages(), tally, run);
}

// One file's operation, in the run that a test gives it.
using Operation = std::function<bool(io::Run& run)>;

// Stage 1's and stage 2's operation on the file at `path`.
inline Operation decoding(const std::string& path) {
  return [path](io::Run& run) { return decode_gz_file(path, run); };
}
inline Operation extracting(const std::string& path) {
  return [path](io::Run& run) { return extract_earc_archive(path, run); };
}
