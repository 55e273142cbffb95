#include "io/console_writer.h"

#include "common/byte_amount.h"
#include "common/messages.h"
#include "platform/console.h"
#include "text/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>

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

// Every line on standard error passes here, so that no name in a cause can
// steer the terminal it is shown on; standard output keeps a name's bytes.
void write_error_line(std::string_view text) {
  const std::string shown = escaped_for_terminal(platform::shown_text(text));
  if (std::cerr.rdbuf() == standard_error &&
      platform::write_console_line(shown, platform::StandardStream::error)) {
    return;
  }
  std::cerr << shown << '\n';
  std::cerr.flush();
}

using Clock = std::chrono::steady_clock;

// Shown once a file's work has lasted this long, redrawn at most this often.
constexpr Clock::duration kMeterDelay = std::chrono::seconds(1);
constexpr Clock::duration kRedrawInterval = std::chrono::milliseconds(250);

struct Meter {
  bool running = false;
  std::uint64_t total = 0;
  std::uint64_t done = 0;
  Clock::time_point started;
  Clock::time_point drawn_at;
  std::size_t width = 0;  // of the line on the screen; 0 while none is drawn
};

Meter meter;

// "  37 %  1.2 of 3.3 GB  410 MB/s"
std::string meter_text(std::uint64_t done, std::uint64_t total, double seconds) {
  const std::uint64_t shown = std::min(done, total);
  const unsigned percent = total == 0 ? 100 : static_cast<unsigned>(shown * 100 / total);
  const auto rate =
      static_cast<std::uint64_t>(seconds > 0 ? static_cast<double>(shown) / seconds : 0);
  return fmt::format(FMT_STRING(message::kMeter), percent, byte_number_in_unit_of(shown, total),
                     byte_amount(total), byte_amount(rate));
}

// A carriage return alone leaves the old line's tail on some consoles: a
// shorter line is padded with blanks.
void draw_meter(Clock::time_point now) {
  const double seconds = std::chrono::duration<double>(now - meter.started).count();
  std::string text = meter_text(meter.done, meter.total, seconds);
  const std::size_t width = text.size();
  if (width < meter.width) text.append(meter.width - width, ' ');
  write_error_text("\r" + text);
  meter.width = std::max(width, meter.width);
  meter.drawn_at = now;
}

void erase_meter() {
  if (meter.width == 0) return;
  write_error_text("\r" + std::string(meter.width, ' ') + "\r");
  meter.width = 0;
}

void tick_meter() {
  const Clock::time_point now = Clock::now();
  if (now - meter.started < kMeterDelay) return;
  if (meter.width > 0 && now - meter.drawn_at < kRedrawInterval) return;
  draw_meter(now);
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

void start_meter(std::uint64_t total) {
  erase_meter();
  meter = Meter{};
  if (!watched()) return;
  meter.running = true;
  meter.total = total;
  meter.started = Clock::now();
}

void advance_meter(std::uint64_t count) {
  if (!meter.running) return;
  meter.done += count;
  tick_meter();
}

void set_meter(std::uint64_t done) {
  if (!meter.running) return;
  meter.done = done;
  tick_meter();
}

void stop_meter() {
  erase_meter();
  meter.running = false;
}

void write_for_person(std::string_view text) {
  if (!watched()) return;
  erase_meter();
  write_error_line(text);
}
