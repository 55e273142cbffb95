#pragma once

#include "report/cause.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace io {

// The console writer: it owns both standard streams, so that nothing is
// written over a meter line that has not been erased.
//
// Standard output takes the run's lines, which scripts read. Standard error
// takes the cause of each failure, and, only where a person watches the run
// (platform::person_watches), the meter of a long file's work and the
// verdict at the end.

// Writes one line to standard output, one line feed, flushed at once so that
// progress shows before the work it announces.
void write_line(std::string_view text);

// Prints a failure message as one line on standard output, then its cause's
// lines (report/cause.h) on standard error, and yields false, so that an
// operation can end with `return report_failure(message::kReadFailure, cause);`.
bool report_failure(std::string_view message, const Cause& cause);

// The meter of one file's work, on standard error where a person watches.
// Once the work has lasted about a second it shows how far it has got,
// redrawn a few times a second; it is erased before any other line is
// written, and by stop(). One meter is drawn at a time.
class Meter {
 public:
  // `total` bytes are to be gone through.
  void start(std::uint64_t total);
  // `count` more bytes have been gone through. Costs a clock reading at most.
  void advance(std::uint64_t count);
  // The bytes gone through so far are `done`.
  void set(std::uint64_t done);
  void stop();

 private:
  using Clock = std::chrono::steady_clock;

  void tick();
  void draw(Clock::time_point now);

  bool running_ = false;
  std::uint64_t total_ = 0;
  std::uint64_t done_ = 0;
  Clock::time_point started_;
  Clock::time_point drawn_at_;
};

// Writes a line to standard error only where a person watches the run.
void write_for_person(std::string_view text);

}  // namespace io
