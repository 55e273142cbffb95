#pragma once

#include "console/run_console.h"
#include "io/interrupted_line.h"
#include "io/meter.h"
#include "io/run_inputs.h"
#include "platform/console.h"
#include "report/cause.h"
#include "report/shortfall.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace io {

// Everything that lives as long as one run, which the driver makes once and
// hands to each stage, and each stage to the search, the decoder and the
// extractor: the console, the meter of the stage at work, the bytes written,
// what the run has passed over, the outputs it left incomplete, where the
// stages are, its inputs, and whether the process is elevated. Every line
// the run prints goes through it.
class Run {
 public:
  // `elevated` is whether the process has the rights that elevating would
  // give it (platform::runs_elevated), which the remedies offer only where
  // it has not; `read_extensions`, those of the files the stages read
  // (".GZ"), an output of which an interruption tells to delete first.
  Run(bool elevated, std::vector<std::string_view> read_extensions,
      const console::Streams& streams = console::standard_streams(),
      MeterClock clock = std::chrono::steady_clock::now);
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  console::Console& console() { return console_; }
  Meter& meter() { return meter_; }
  RunInputs& inputs() { return inputs_; }
  const Shortfalls& shortfalls() const { return shortfalls_; }
  bool elevated() const { return elevated_; }

  // The bytes that the run's output files have been given, for its verdict.
  std::uint64_t bytes_written = 0;

  // Writes one line to standard output.
  void write_line(std::string_view text) { console_.write_line(text); }
  // Writes a line to standard error only where a person watches the run,
  // all of it in `colour` where colour shows.
  void write_for_person(std::string_view text, platform::Colour colour = platform::Colour::none);

  // Prints a failure: its lines on standard output, in their order, then its
  // cause's lines (report/cause.h) on standard error, their prefix red where
  // colour shows (a shortfall's, yellow). Yields false, so that an operation
  // can end with `return run.report(failure);`.
  bool report(const Failure& failure);
  // A failure of one line.
  bool report_failure(std::string_view message, const Cause& cause);
  // Tells a cause's lines (report/cause.h) on standard error. Damaged data
  // in an input that another input of the run writes is told as what a
  // stopped run left (RunInputs::maker_of). Its prefix shows in `colour`
  // where colour shows.
  void tell(const Cause& cause, platform::Colour colour);
  // The remedy of the last failure reported, which may ask for more lines
  // after it: Remedy::none before any.
  Remedy last_remedy() const { return last_remedy_; }
  // Tells on standard error, as a cause's lines, what the run passes over at
  // the cost of data, and counts it for the verdict.
  void report_shortfall(const ShortfallNotice& notice);
  // A folder that the search could not list: the failure's line and its
  // cause, as report_failure; the folder counts once in the run, however
  // many searches meet it. Yields false.
  bool report_unsearched_folder(std::string_view message, const Cause& cause);

  // The file that a stage works on: the stage's number, from 1, and the
  // file's of the stage's `count`, from 1, which an interruption tells.
  void note_file_in_work(std::uint32_t stage, std::uint32_t file, std::uint32_t count);

  // The output file being written, which an interruption of the run names
  // as incomplete; none once the file is done with.
  void note_output_in_work(const std::string& path);
  void note_output_done();

  // An output that its operation leaves incomplete after a failure, holding
  // `held` bytes of `whole` where that is known: told on standard error,
  // after the failure's cause, unless that cause `told` it already, and kept
  // for the verdict.
  void note_output_left(const std::string& path, std::uint64_t held,
                        std::optional<std::uint64_t> whole, bool told);
  // The outputs that the run left incomplete, in the order it left them.
  const std::vector<std::string>& incomplete_outputs() const { return incomplete_outputs_; }

 private:
  bool print(const Failure& failure, platform::Colour colour);
  Cause as_told(const Cause& cause) const;
  bool read_again(std::string_view path) const;

  const bool elevated_;
  const std::vector<std::string_view> read_extensions_;
  console::Console console_;
  Meter meter_;
  RunInputs inputs_;
  Shortfalls shortfalls_;
  std::vector<std::string> incomplete_outputs_;
  // The interruption's words around the output's path, for where the
  // stages are: none (stage 0) where no stage runs the operation.
  InterruptedLine interrupted_line_;
  // The remedy of the last failure reported, which may ask for more lines
  // after it, and tells what an output it left incomplete waits for.
  Remedy last_remedy_ = Remedy::none;
};

}  // namespace io
