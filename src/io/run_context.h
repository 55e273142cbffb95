#pragma once

#include "io/console_writer.h"

#include <cstdint>

namespace io {

// What the parts of one run share: the meter of the file at work, and the
// bytes that the run's output files have been given, for its verdict. The
// run makes one and hands it to each file's operation.
struct RunContext {
  Meter meter;
  std::uint64_t bytes_written = 0;
};

}  // namespace io
