// The meter's row as a person sees it come and go, in this process: a clock
// and standard streams of the test's own stand in for the system's. What a
// real terminal shows is checked through tmux (terminal/watched-run.sh).

#include "console/run_console.h"
#include "io/run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Standard streams that keep each write, in order, as the row it touches:
// "out: LINE", "err: LINE" or "meter: TEXT" (the meter's row).
class KeptStreams : public console::Streams {
 public:
  explicit KeptStreams(bool watched) : watched_(watched) {}

  void write_output_line(std::string_view shown) const override {
    writes.push_back("out: " + std::string(shown));
  }
  void write_error_rows(const std::vector<std::string>& rows,
                        const console::Colouring&) const override {
    for (const std::string& row : rows) writes.push_back("err: " + row);
  }
  void write_error_text(std::string_view text) const override {
    writes.push_back("meter: " + std::string(text));
  }
  std::size_t error_columns() const override { return 80; }
  bool erase_reflowed_line(std::size_t) const override { return false; }
  bool person_watches() const override { return watched_; }
  bool colour_wanted() const override { return false; }

  mutable std::vector<std::string> writes;

 private:
  bool watched_;
};

// A run whose meter reads a clock that the test moves.
struct MeteredRun {
  explicit MeteredRun(bool watched = true) : streams(watched) {}

  KeptStreams streams;
  std::chrono::steady_clock::time_point now;
  io::Run run{false, {".GZ"}, streams, [this] { return now; }};

  // Moves the clock to `at` after the start, then counts `bytes` of work.
  void advance_at(milliseconds at, std::uint64_t bytes) {
    now = std::chrono::steady_clock::time_point() + at;
    run.meter().advance(bytes);
  }
  // Starts a stage of one file of `size` bytes, whose work is as many.
  void start_one_file(std::uint64_t size) {
    run.meter().start_stage({size});
    run.meter().next_file();
    run.meter().start(size);
  }
  std::size_t drawn() const {
    std::size_t count = 0;
    for (const std::string& write : streams.writes) count += write.rfind("meter: \r ", 0) == 0;
    return count;
  }
};

TEST(MeterRows, TheMeterAppearsAfterASecondAndRedrawsAtMostFourTimesASecond) {
  MeteredRun metered;
  metered.start_one_file(1000);
  metered.advance_at(milliseconds(0), 100);
  metered.advance_at(milliseconds(999), 100);
  EXPECT_EQ(metered.drawn(), 0u);
  metered.advance_at(milliseconds(1000), 100);
  ASSERT_EQ(metered.drawn(), 1u);
  EXPECT_EQ(metered.streams.writes.back(), "meter: \r  30 %  0 B written  0 B/s");
  metered.advance_at(milliseconds(1249), 100);
  EXPECT_EQ(metered.drawn(), 1u);
  metered.advance_at(milliseconds(1250), 100);
  EXPECT_EQ(metered.drawn(), 2u);
  EXPECT_EQ(metered.streams.writes.back(), "meter: \r  50 %  0 B written  0 B/s");
}

// Every other line takes the meter's row off first, blanks over its whole
// width; the next piece of work draws it again at once.
TEST(MeterRows, TheMeterIsErasedBeforeAnyOtherLine) {
  MeteredRun metered;
  metered.start_one_file(1000);
  metered.advance_at(milliseconds(1000), 100);
  const std::string drawn = "  10 %  0 B written  0 B/s";
  const std::string erase = "meter: \r" + std::string(drawn.size(), ' ') + "\r";
  metered.run.write_line("Processing file 2 of 2: b.GZ.");
  metered.advance_at(milliseconds(1010), 100);
  metered.run.report_failure("Read failure.", Cause{"b.GZ", "it is cut short"});
  metered.advance_at(milliseconds(1020), 100);
  metered.run.meter().stop();
  EXPECT_EQ(
      metered.streams.writes,
      (std::vector<std::string>{"meter: \r" + drawn, erase, "out: Processing file 2 of 2: b.GZ.",
                                "meter: \r  20 %  0 B written  0 B/s", erase, "out: Read failure.",
                                "err: elixir-unpack: b.GZ: it is cut short",
                                "meter: \r  30 %  0 B written  0 B/s", erase}));
}

// The percentage is of the whole stage: a file counts by its size, the file
// at work by the part of its own work that is done (an archive's entries, a
// .GZ file's input), whatever that work's own unit.
TEST(MeterRows, ThePercentageIsOfTheWholeStage) {
  MeteredRun metered;
  io::Meter& meter = metered.run.meter();
  meter.start_stage({4000, 4000});
  meter.next_file();
  meter.start(100);
  metered.advance_at(milliseconds(1000), 50);
  EXPECT_EQ(metered.streams.writes.back(), "meter: \r  25 %  0 B written  0 B/s");
  metered.advance_at(milliseconds(1250), 50);
  EXPECT_EQ(metered.streams.writes.back(), "meter: \r  50 %  0 B written  0 B/s");
  meter.stop();
  meter.next_file();
  meter.start(10);
  metered.run.bytes_written = 3'000'000;
  metered.advance_at(milliseconds(4000), 5);
  EXPECT_EQ(metered.streams.writes.back(),
            "meter: \r  75 %  3.0 MB written  750.0 kB/s  about 2 s left");
}

// A file whose work is unknown (its length could not be told) counts once
// it is done; one that has grown since its size was asked counts no more
// than that size.
TEST(MeterRows, AFileCountsNoMoreThanItsSize) {
  MeteredRun metered;
  io::Meter& meter = metered.run.meter();
  meter.start_stage({1000, 1000, 2000});
  meter.next_file();
  meter.start(0);
  metered.advance_at(milliseconds(1000), 500);
  EXPECT_EQ(metered.streams.writes.back(), "meter: \r   0 %  0 B written  0 B/s");
  meter.next_file();
  meter.start(100);
  metered.advance_at(milliseconds(1250), 400);
  EXPECT_EQ(metered.streams.writes.back(), "meter: \r  50 %  0 B written  0 B/s");
}

TEST(MeterRows, NoMeterWhereNoPersonWatches) {
  MeteredRun metered(false);
  metered.start_one_file(1000);
  metered.advance_at(milliseconds(5000), 500);
  metered.run.meter().stop();
  EXPECT_TRUE(metered.streams.writes.empty());
}

}  // namespace
