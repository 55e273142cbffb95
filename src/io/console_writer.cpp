#include "io/console_writer.h"

#include "common/messages.h"
#include "io/meter_text.h"
#include "io/output_file.h"
#include "paths/path_pieces.h"
#include "platform/console.h"
#include "platform/interrupts.h"
#include "text/ascii.h"
#include "platform/fs.h"
#include "text/utf8.h"
#include "text/wrap_words.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace io {

namespace {

// Where std::cout and std::cerr write when the program starts. Lines go to
// the console directly only while a stream still writes there; once it has
// been given another buffer (a test's), they follow it.
std::streambuf* const standard_output = std::cout.rdbuf();
std::streambuf* const standard_error = std::cerr.rdbuf();

bool watched() {
  // Asked of the platform once, on the first call, and kept for the rest of the run.
  static const bool person_watches = platform::person_watches();
  return person_watches;
}

void write_error_text(std::string_view text) {
  if (std::cerr.rdbuf() == standard_error && platform::write_console_text(text)) return;
  std::cerr << text;
  std::cerr.flush();
}

// The columns of the terminal or console that standard error shows, read
// anew each time, as the window may be resized; 0 where it shows none or
// its width is unknown. A stream that had no width at its first reading has
// none for the whole run: no system call is spent on it for every entry of
// an archive.
std::size_t error_columns() {
  if (std::cerr.rdbuf() != standard_error) return 0;
  static const bool has_width = platform::standard_error_columns() != 0;
  return has_width ? platform::standard_error_columns() : 0;
}

// The rows that a line of standard error takes: on a terminal or console,
// broken at words to one column less than its width, as it shows (escaped
// names as written out); elsewhere the line whole, for whatever reads it.
std::vector<std::string> error_rows(const std::string& shown) {
  const std::size_t columns = error_columns();
  return wrap_words(shown, columns == 0 ? 0 : columns - 1);
}

// Every line on standard error passes here, so that no name in a cause can
// steer the terminal it is shown on; standard output keeps a name's bytes,
// and its lines are never broken. A line's rows go in one write.
void write_error_line(std::string_view text) {
  const std::vector<std::string> rows = error_rows(escaped_for_terminal(platform::shown_text(text)));
  const platform::ConsoleTurn turn;
  if (std::cerr.rdbuf() == standard_error &&
      platform::write_console_line(fmt::format(FMT_STRING("{}"), fmt::join(rows, "\r\n")),
                                   platform::StandardStream::error)) {
    return;
  }
  std::cerr << fmt::format(FMT_STRING("{}\n"), fmt::join(rows, "\n"));
  std::cerr.flush();
}

// What the run has passed over, for its verdict.
Shortfalls run_shortfalls;

// Shown once a file's work has lasted this long, redrawn at most this often.
constexpr std::chrono::steady_clock::duration kMeterDelay = std::chrono::seconds(1);
constexpr std::chrono::steady_clock::duration kRedrawInterval = std::chrono::milliseconds(250);

// The width of the meter line that standard error shows now; 0 while none
// is drawn. It is the stream's state, which every line written erases.
std::size_t meter_width = 0;

// The columns a line may take: one less than the terminal's, read anew each
// time, as the window may have been resized; no limit where it is unknown.
std::size_t usable_columns() {
  const std::size_t columns = platform::standard_error_columns();
  return columns == 0 ? SIZE_MAX : columns - 1;
}

// Takes the meter's line off the screen as far as `text` will not cover it,
// and yields what to write first: a carriage return, where the line is gone
// or the text starts it anew. A carriage return and blanks reach only the
// cursor's row, a reflowed line's start is erased by the platform.
std::string overwrite_meter(std::size_t text_width) {
  if (meter_width == 0) return "\r";
  const std::size_t columns = usable_columns();
  if (meter_width > columns && std::cerr.rdbuf() == standard_error &&
      platform::erase_reflowed_line(meter_width)) {
    meter_width = 0;
    return "";
  }
  const std::size_t old_width = std::min(meter_width, columns);
  meter_width = 0;
  if (old_width <= text_width) return "\r";
  return "\r" + std::string(old_width, ' ') + "\r";
}

// The output that an interruption names, and the rows of its line as they
// were broken for `interrupt_columns`; empty while no output is in work.
std::string output_in_work;
std::string interrupt_rows;
std::size_t interrupt_columns = 0;

bool is_read_by_the_tool(const std::string& path) {
  const std::string extension = extension_of(path);
  return ascii_equal_nocase(extension, ".GZ") || ascii_equal_nocase(extension, ".ELIXIR");
}

// Makes ready what an interruption writes now: on a terminal or console the
// meter's line and the "^C" that a terminal echoes after it go, then the
// line that names the output in work, broken to the width of now.
void prepare_interrupt() {
  const std::size_t columns = error_columns();
  if (!output_in_work.empty() && (interrupt_rows.empty() || columns != interrupt_columns)) {
    const std::string text =
        is_read_by_the_tool(output_in_work)
            ? fmt::format(FMT_STRING(message::kInterruptedReadAgain), output_in_work)
            : fmt::format(FMT_STRING(message::kInterrupted), output_in_work);
    interrupt_rows = fmt::format(
        FMT_STRING("{}"),
        fmt::join(error_rows(escaped_for_terminal(platform::shown_text(text))), "\n"));
    interrupt_columns = columns;
  }
  const std::string erase =
      columns == 0 ? std::string()
                   : "\r" + std::string(std::min(meter_width + 2, columns - 1), ' ') + "\r";
  platform::prepare_interrupt_text(erase, interrupt_rows);
}

void erase_meter() {
  if (meter_width == 0) return;
  const platform::ConsoleTurn turn;
  const std::string erase = overwrite_meter(0);
  if (!erase.empty()) write_error_text(erase);
  prepare_interrupt();
}

}  // namespace

// The line goes in one write, so that an interruption's line lands before
// it or after it, never inside.
void write_line(std::string_view text) {
  const platform::ConsoleTurn turn;
  erase_meter();
  const std::string shown = platform::shown_text(text);
  if (std::cout.rdbuf() == standard_output && platform::write_console_line(shown)) return;
  std::cout << shown + '\n';
  std::cout.flush();
}

bool report_failure(std::string_view message, const Cause& cause) {
  write_line(message);
  for (const std::string& line : cause_lines(cause)) write_error_line(line);
  return false;
}

void report_shortfall(Shortfall kind, const Cause& cause) {
  erase_meter();
  for (const std::string& line : cause_lines(cause)) write_error_line(line);
  run_shortfalls.add(kind);
}

bool report_unsearched_folder(std::string_view message, const Cause& cause) {
  run_shortfalls.add(Shortfall::folder_not_searched, cause.path);
  return report_failure(message, cause);
}

const Shortfalls& shortfalls_in_run() { return run_shortfalls; }

void Meter::start(std::uint64_t total) {
  erase_meter();
  *this = Meter(*bytes_written_);
  if (!watched()) return;
  running_ = true;
  total_ = total;
  written_before_ = *bytes_written_;
  started_ = Clock::now();
}

void Meter::advance(std::uint64_t count) {
  if (!running_) return;
  done_ += count;
  tick();
}

void Meter::set(std::uint64_t done) {
  if (!running_) return;
  done_ = done;
  tick();
}

void Meter::stop() {
  erase_meter();
  running_ = false;
}

void Meter::tick() {
  const Clock::time_point now = Clock::now();
  if (now - started_ < kMeterDelay) return;
  if (meter_width > 0 && now - drawn_at_ < kRedrawInterval) return;
  draw(now);
}

void Meter::draw(Clock::time_point now) {
  const platform::ConsoleTurn turn;
  const MeterReading reading{done_, total_, *bytes_written_ - written_before_,
                             std::chrono::duration<double>(now - started_).count()};
  const std::string text = meter_text(reading, platform::standard_error_columns());
  write_error_text(overwrite_meter(text.size()) + text);
  meter_width = text.size();
  drawn_at_ = now;
  prepare_interrupt();
}

void note_output_in_work(const std::string& path) {
  const platform::ConsoleTurn turn;
  output_in_work = path;
  interrupt_rows.clear();
  prepare_interrupt();
}

void note_output_done() {
  const platform::ConsoleTurn turn;
  output_in_work.clear();
  interrupt_rows.clear();
  prepare_interrupt();
}

void write_for_person(std::string_view text) {
  if (!watched()) return;
  erase_meter();
  write_error_line(text);
}

}  // namespace io
