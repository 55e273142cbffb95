#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace io {

// What the meter tells of one stage's work at one moment.
struct MeterReading {
  std::uint64_t done = 0;     // of the work: the stage's inputs' bytes (io/meter.h)
  std::uint64_t total = 0;    // of the work
  std::uint64_t written = 0;  // bytes written since the stage's work began
  double seconds = 0;         // since the stage's work began
};

// How long a stage's work lasts before the estimate of the time left has
// settled enough to be shown: the first seconds read the cache and warm up.
inline constexpr double kSecondsBeforeTimeLeft = 3;

// The meter's line: "  37 %  1.2 GB written  410 MB/s  about 6 s left". The
// percentage is of the work, the amount and the rate of the bytes written;
// the time left, from the percentage and the time taken, once the work has
// lasted kSecondsBeforeTimeLeft. The line takes at most the columns a line
// may take on a terminal `columns` wide (console::line_width): the rate goes
// first, then the amount, then the time left; what is still too wide is cut.
// A width of 0 is unknown, and the line is whole.
std::string meter_text(const MeterReading& reading, std::size_t columns);

}  // namespace io
