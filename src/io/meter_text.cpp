/*
 * Builds the meter's line from one reading. The percentage, rate and time left are worked out
 * first, then candidate lines are formatted from the fullest to the barest, and the first that
 * fits the terminal's width is returned.
 */
#include "io/meter_text.h"

#include "common/byte_amount.h"
#include "common/messages.h"
#include "console/run_console.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace io {

namespace {

// Rounds down, so 199 of 200 shows 99 and 100 appears only when the work is done. No work at all
// counts as complete, which also avoids dividing by zero.
unsigned percent_of(const MeterReading& reading) {
  if (reading.total == 0) return 100;
  return static_cast<unsigned>(std::min(reading.done, reading.total) * 100 / reading.total);
}

std::string rate_of(const MeterReading& reading) {
  const double rate =
      reading.seconds > 0 ? static_cast<double>(reading.written) / reading.seconds : 0;
  return byte_amount(static_cast<std::uint64_t>(rate));
}

// "about 6 s left", "about 4 min left", "about 2 h 5 min left"; empty until
// the estimate has settled or where there is nothing to estimate from.
std::string time_left_of(const MeterReading& reading) {
  // Zero done would divide by zero below, and done beyond the total would wrap the unsigned
  // subtraction.
  if (reading.seconds < kSecondsBeforeTimeLeft || reading.done == 0 ||
      reading.done >= reading.total) {
    return {};
  }
  // Assumes the rest goes at the pace so far: 25 of 100 done in 10 s leaves three times as much,
  // so 30 s.
  const double part_left =
      static_cast<double>(reading.total - reading.done) / static_cast<double>(reading.done);
  const auto seconds = static_cast<std::uint64_t>(std::ceil(reading.seconds * part_left));
  if (seconds < 60) return fmt::format(FMT_STRING(message::kSecondsLeft), seconds);
  // Minutes round up, so 61 s reads as 2 min and 7450 s as 125 minutes, shown as 2 h 5 min.
  const std::uint64_t minutes = (seconds + 59) / 60;
  if (minutes < 60) return fmt::format(FMT_STRING(message::kMinutesLeft), minutes);
  return fmt::format(FMT_STRING(message::kHoursLeft), minutes / 60, minutes % 60);
}

}  // namespace

std::string meter_text(const MeterReading& reading, std::size_t columns) {
  const unsigned percent = percent_of(reading);
  const std::string written = byte_amount(reading.written);
  const std::string rate = rate_of(reading);
  const std::string time_left = time_left_of(reading);
  // Every form is ASCII: its length in bytes is its width in columns.
  std::vector<std::string> forms;
  if (!time_left.empty()) {
    forms = {
        fmt::format(FMT_STRING(message::kMeterWithTimeLeft), percent, written, rate, time_left),
        fmt::format(FMT_STRING(message::kMeterWrittenTimeLeft), percent, written, time_left),
        fmt::format(FMT_STRING(message::kMeterPercentTimeLeft), percent, time_left),
    };
  } else {
    forms = {
        fmt::format(FMT_STRING(message::kMeterWithRate), percent, written, rate),
        fmt::format(FMT_STRING(message::kMeterWritten), percent, written),
    };
  }
  // Added in both cases, so the list is never empty and its last form is the shortest to cut.
  forms.push_back(fmt::format(FMT_STRING(message::kMeterPercent), percent));
  const std::size_t limit = console::line_width(columns);
  for (const std::string& form : forms) {
    if (form.size() <= limit) return form;
  }
  return forms.back().substr(0, limit);
}

}  // namespace io
