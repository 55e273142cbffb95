// The meter's line: the percentage of the work, the bytes written and their
// rate, the time left once it has settled; never as wide as the terminal,
// giving up the rate first, then the amount, and the time left last.

#include "io/meter_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One reading and terminal width, with the exact text expected. Spaces count: the percentage is
// padded to four characters, as in "  37", "   1" and " 100", so later parts don't shift as it
// grows.
struct MeterCase {
  const char* what;
  io::MeterReading reading;  // done, total, written, seconds
  // Zero stands for an unknown width, which turns off all shortening.
  std::size_t columns;
  std::string shown;
};

// At 3.0 seconds the time left is shown, while the cases at 2.5 seconds have none. 63 parts remain
// at 37 per 3 seconds, about 5.1 seconds, which is rounded up to 6; 1.2 GB over 3 seconds gives
// 400.0 MB/s.
const io::MeterReading kSettled{37, 100, 1'200'000'000, 3.0};

// The widths sit on the boundaries. The whole settled line has 50 characters and so needs 51
// columns; without the rate it has 38 and needs 39; with only percentage and time left it has 22,
// too many for 20 columns. Changing any wording or padding moves these limits.
const MeterCase kMeterCases[] = {
    {"before the estimate settles, no time left",
     {37, 100, 1'200'000'000, 2.5},
     80,
     "  37 %  1.2 GB written  480.0 MB/s"},
    {"settled, 80 columns", kSettled, 80, "  37 %  1.2 GB written  400.0 MB/s  about 6 s left"},
    {"settled, 120 columns", kSettled, 120, "  37 %  1.2 GB written  400.0 MB/s  about 6 s left"},
    {"all fits with the last column free", kSettled, 51,
     "  37 %  1.2 GB written  400.0 MB/s  about 6 s left"},
    {"40 columns: the rate goes first", kSettled, 40, "  37 %  1.2 GB written  about 6 s left"},
    {"without the rate, the last column free", kSettled, 39,
     "  37 %  1.2 GB written  about 6 s left"},
    {"then the amount", kSettled, 38, "  37 %  about 6 s left"},
    {"20 columns: the percentage alone", kSettled, 20, "  37 %"},
    {"not settled: the rate goes first",
     {37, 100, 1'200'000'000, 2.5},
     34,
     "  37 %  1.2 GB written"},
    {"not settled: then the amount", {37, 100, 1'200'000'000, 2.5}, 22, "  37 %"},
    {"what is still too wide is cut", kSettled, 5, "  37"},
    {"one column leaves none", kSettled, 1, ""},
    {"an unknown width keeps it whole", kSettled, 0,
     "  37 %  1.2 GB written  400.0 MB/s  about 6 s left"},
    {"kB/s", {50, 100, 6'000, 4.0}, 80, "  50 %  6.0 kB written  1.5 kB/s  about 4 s left"},
    {"GB/s",
     {25, 100, 8'400'000'000, 4.0},
     120,
     "  25 %  8.4 GB written  2.1 GB/s  about 12 s left"},
    {"GB/s, 40 columns",
     {25, 100, 8'400'000'000, 4.0},
     40,
     "  25 %  8.4 GB written  about 12 s left"},
    {"minutes left",
     {10, 100, 1'000'000'000, 20.0},
     80,
     "  10 %  1.0 GB written  50.0 MB/s  about 3 min left"},
    {"hours left",
     {1, 100, 100'000'000, 100.0},
     80,
     "   1 %  100.0 MB written  1.0 MB/s  about 2 h 45 min left"},
    {"hours left, 40 columns", {1, 100, 100'000'000, 100.0}, 40, "   1 %  about 2 h 45 min left"},
    {"all done: no time left", {100, 100, 7'800'000, 5.0}, 80, " 100 %  7.8 MB written  1.6 MB/s"},
    {"nothing written yet", {0, 100, 0, 5.0}, 80, "   0 %  0 B written  0 B/s"},
    {"no work at all is done at once", {0, 0, 0, 5.0}, 80, " 100 %  0 B written  0 B/s"},
};

TEST(MeterText, ShowsWhatFitsInTheWidth) {
  for (const MeterCase& c : kMeterCases) {
    SCOPED_TRACE(c.what);
    const std::string text = io::meter_text(c.reading, c.columns);
    EXPECT_EQ(text, c.shown);
    // With zero columns the whole line is expected, so no length could pass this check. The text
    // is plain ASCII, so its size in bytes is its width in columns.
    if (c.columns > 0) {
      EXPECT_LT(text.size(), c.columns);
    }
  }
}

}  // namespace
