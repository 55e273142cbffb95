#pragma once

#include "console/run_console.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace io {

// The clock the meter reads: the steady clock, or a test's.
using MeterClock = std::function<std::chrono::steady_clock::time_point()>;

// The meter of one file's work, on standard error where a person watches.
// Once the work has lasted about a second it shows how far it has got,
// redrawn a few times a second; it is erased before any other line is
// written, and by stop(). One meter is drawn at a time.
class Meter {
 public:
  // Shown once a file's work has lasted this long, redrawn at most this often.
  static constexpr std::chrono::steady_clock::duration kDelay = std::chrono::seconds(1);
  static constexpr std::chrono::steady_clock::duration kRedrawInterval =
      std::chrono::milliseconds(250);

  // The meter tells the rate of the bytes counted in `bytes_written` (the
  // run's count), which must outlive it, as must the console.
  Meter(console::Console& console, const std::uint64_t& bytes_written, MeterClock clock)
      : console_(console), bytes_written_(bytes_written), clock_(std::move(clock)) {}

  // `total` bytes are to be gone through.
  void start(std::uint64_t total);
  // `count` more bytes have been gone through. Costs a clock reading at most.
  void advance(std::uint64_t count);
  // The bytes gone through so far are `done`.
  void set(std::uint64_t done);
  void stop();

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  void tick();
  void draw(TimePoint now);

  console::Console& console_;
  const std::uint64_t& bytes_written_;
  MeterClock clock_;
  bool running_ = false;
  std::uint64_t total_ = 0;
  std::uint64_t done_ = 0;
  std::uint64_t written_before_ = 0;  // by the run, when the file's work began
  TimePoint started_;
  TimePoint drawn_at_;
};

}  // namespace io
