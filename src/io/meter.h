#pragma once

#include "console/run_console.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace io {

// The clock the meter reads: the steady clock, or a test's.
using MeterClock = std::function<std::chrono::steady_clock::time_point()>;

// The meter of one stage's work, on standard error where a person watches.
// The stage's work is its files' sizes: a file that is done counts whole,
// the file at work by the part of its own work that is done. Once the stage
// has lasted about a second the meter shows how far it has got, redrawn a
// few times a second; it is erased before any other line is written, and by
// stop(). One meter is drawn at a time.
class Meter {
 public:
  // Shown once a stage's work has lasted this long, redrawn at most this often.
  static constexpr std::chrono::steady_clock::duration kDelay = std::chrono::seconds(1);
  static constexpr std::chrono::steady_clock::duration kRedrawInterval =
      std::chrono::milliseconds(250);

  // The meter tells the rate of the bytes counted in `bytes_written` (the
  // run's count), which must outlive it, as must the console.
  Meter(console::Console& console, const std::uint64_t& bytes_written, MeterClock clock)
      : console_(console), bytes_written_(bytes_written), clock_(std::move(clock)) {}

  // The stage's files, in the order they are handled, are of these sizes
  // (nothing is drawn where no person watches, and the sizes need not be
  // asked there).
  void start_stage(std::vector<std::uint64_t> file_sizes);
  // The stage's next file begins.
  void next_file();

  // The file at work has `total` bytes of work to be gone through.
  void start(std::uint64_t total);
  // `count` more bytes of the file's work have been gone through. Costs a
  // clock reading at most.
  void advance(std::uint64_t count);
  // The bytes of the file's work gone through so far are `done`.
  void set(std::uint64_t done);
  // Takes the meter off the screen until the work goes on.
  void stop();

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  void tick();
  void draw(TimePoint now);
  std::uint64_t stage_done() const;

  console::Console& console_;
  const std::uint64_t& bytes_written_;
  MeterClock clock_;
  bool running_ = false;
  std::vector<std::uint64_t> file_sizes_;
  std::size_t files_begun_ = 0;
  std::uint64_t stage_total_ = 0;
  std::uint64_t files_done_ = 0;      // the sizes of the stage's files before the one at work
  std::uint64_t total_ = 0;           // of the file's work
  std::uint64_t done_ = 0;            // of the file's work
  std::uint64_t written_before_ = 0;  // by the run, when the stage's work began
  TimePoint started_;
  TimePoint drawn_at_;
};

}  // namespace io
