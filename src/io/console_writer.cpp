#include "io/console_writer.h"

#include "common/byte_amount.h"
#include "common/messages.h"
#include "platform/console.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>

namespace io {

namespace {

// Where std::cout and std::cerr write when the program starts. Lines go to
// the console directly only while a stream still writes there; once it has
// been given another buffer (a test's), they follow it.
std::streambuf* const standard_output = std::cout.rdbuf();
std::streambuf* const standard_error = std::cerr.rdbuf();

bool watched() {
  static const bool person_watches = platform::person_watches();
  return person_watches;
}

void write_error_text(std::string_view text) {
  if (std::cerr.rdbuf() == standard_error && platform::write_console_text(text)) return;
  std::cerr << text;
  std::cerr.flush();
}

void write_error_line(std::string_view text) {
  const std::string shown = platform::shown_text(text);
  if (std::cerr.rdbuf() == standard_error &&
      platform::write_console_line(shown, platform::StandardStream::error)) {
    return;
  }
  std::cerr << shown << '\n';
  std::cerr.flush();
}

// Shown once a file's work has lasted this long, redrawn at most this often.
constexpr std::chrono::steady_clock::duration kMeterDelay = std::chrono::seconds(1);
constexpr std::chrono::steady_clock::duration kRedrawInterval = std::chrono::milliseconds(250);

// The width of the meter line that standard error shows now; 0 while none
// is drawn. It is the stream's state, which every line written erases.
std::size_t meter_width = 0;

// "  37 %  1.2 of 3.3 GB  410 MB/s"
std::string meter_text(std::uint64_t done, std::uint64_t total, double seconds) {
  const std::uint64_t shown = std::min(done, total);
  const unsigned percent = total == 0 ? 100 : static_cast<unsigned>(shown * 100 / total);
  const auto rate =
      static_cast<std::uint64_t>(seconds > 0 ? static_cast<double>(shown) / seconds : 0);
  return fmt::format(FMT_STRING(message::kMeter), percent, byte_number_in_unit_of(shown, total),
                     byte_amount(total), byte_amount(rate));
}

void erase_meter() {
  if (meter_width == 0) return;
  write_error_text("\r" + std::string(meter_width, ' ') + "\r");
  meter_width = 0;
}

}  // namespace

void write_line(std::string_view text) {
  erase_meter();
  const std::string shown = platform::shown_text(text);
  if (std::cout.rdbuf() == standard_output && platform::write_console_line(shown)) return;
  std::cout << shown << '\n';
  std::cout.flush();
}

bool report_failure(std::string_view message, const Cause& cause) {
  write_line(message);
  for (const std::string& line : cause_lines(cause)) write_error_line(line);
  return false;
}

void Meter::start(std::uint64_t total) {
  erase_meter();
  *this = Meter{};
  if (!watched()) return;
  running_ = true;
  total_ = total;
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

// A carriage return alone leaves the old line's tail on some consoles: a
// shorter line is padded with blanks.
void Meter::draw(Clock::time_point now) {
  const double seconds = std::chrono::duration<double>(now - started_).count();
  std::string text = meter_text(done_, total_, seconds);
  const std::size_t width = text.size();
  if (width < meter_width) text.append(meter_width - width, ' ');
  write_error_text("\r" + text);
  meter_width = std::max(width, meter_width);
  drawn_at_ = now;
}

void write_for_person(std::string_view text) {
  if (!watched()) return;
  erase_meter();
  write_error_line(text);
}

}  // namespace io
