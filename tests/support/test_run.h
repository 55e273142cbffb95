#pragma once

#include "driver/run_stages.h"
#include "io/run.h"
#include "platform/process.h"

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
