#pragma once

#include "report/cause.h"
#include "report/shortfall.h"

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

// Tells on standard error, as a cause's lines, what the run passes over at
// the cost of data, and counts it for the verdict.
void report_shortfall(Shortfall kind, const Cause& cause);

// A folder that the search could not list: the failure's line and its
// cause, as report_failure; the folder counts once in the run, however many
// searches meet it. Yields false.
bool report_unsearched_folder(std::string_view message, const Cause& cause);

// What the run has passed over so far.
const Shortfalls& shortfalls_in_run();

// The meter of one file's work, on standard error where a person watches.
// Once the work has lasted about a second it shows how far it has got,
// redrawn a few times a second; it is erased before any other line is
// written, and by stop(). One meter is drawn at a time.
class Meter {
 public:
  // The meter tells the rate of the bytes counted in `bytes_written` (the
  // run's count), which must outlive it.
  explicit Meter(const std::uint64_t& bytes_written) : bytes_written_(&bytes_written) {}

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

  const std::uint64_t* bytes_written_;
  bool running_ = false;
  std::uint64_t total_ = 0;
  std::uint64_t done_ = 0;
  std::uint64_t written_before_ = 0;  // by the run, when the file's work began
  Clock::time_point started_;
  Clock::time_point drawn_at_;
};

// The output file being written, which an interruption of the run names as
// incomplete on standard error (platform/interrupts.h): the line is made
// ready here, escaped and broken as every line of standard error, so that
// the handler only writes it. None once the file is done with.
void note_output_in_work(const std::string& path);
void note_output_done();

// Writes a line to standard error only where a person watches the run.
void write_for_person(std::string_view text);

}  // namespace io
