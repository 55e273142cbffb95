#pragma once

#include "io/console_writer.h"

#include <cstdint>

namespace io {

// What the parts of one run share: the meter of the file at work, and the
// bytes that the run's output files have been given, for its verdict. The
// run makes one and hands it to each file's operation.
struct RunContext {
  std::uint64_t bytes_written = 0;
  Meter meter{bytes_written};

  RunContext() = default;
  // The meter counts this context's bytes.
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;
};

}  // namespace io
