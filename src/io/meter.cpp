/*
 * Turns progress reports into a meter row for a whole stage. start_stage() sets the sizes and the
 * starting clock and byte count, next_file() moves on to each file, and start() gives that file's
 * amount of work. advance() and set() then pass through tick(), which decides whether a redraw is
 * due.
 */
#include "io/meter.h"

#include "io/meter_text.h"
#include "platform/interrupts.h"

#include <algorithm>
#include <numeric>

namespace io {

void Meter::start_stage(std::vector<std::uint64_t> file_sizes) {
  console_.erase_meter_row();
  running_ = console_.person_watches();
  file_sizes_ = std::move(file_sizes);
  files_begun_ = 0;
  stage_total_ = std::accumulate(file_sizes_.begin(), file_sizes_.end(), std::uint64_t{0});
  files_done_ = 0;
  total_ = 0;
  done_ = 0;
  drawn_at_ = TimePoint();
  if (!running_) return;
  written_before_ = bytes_written_;
  started_ = clock_();
}

void Meter::next_file() {
  // The file before counts whole once the next begins: with sizes 10 and 30, the first call adds
  // nothing, the second 10, the third 30, and later ones nothing.
  if (files_begun_ > 0 && files_begun_ <= file_sizes_.size()) {
    files_done_ += file_sizes_[files_begun_ - 1];
  }
  ++files_begun_;
  total_ = 0;
  done_ = 0;
}

void Meter::start(std::uint64_t total) {
  total_ = total;
  done_ = 0;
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

// running_ stays set, so the next advance() or set() can draw the row again.
void Meter::stop() { console_.erase_meter_row(); }

// A file whose work is unknown counts once it is done; one that has grown
// since its size was asked, no more than that size.
std::uint64_t Meter::stage_done() const {
  if (files_begun_ == 0 || files_begun_ > file_sizes_.size() || total_ == 0) return files_done_;
  // Work is scaled to the file's size: 50 of 100 done in a file of 200 bytes counts as 100.
  const double part = static_cast<double>(std::min(done_, total_)) / static_cast<double>(total_);
  return files_done_ +
         static_cast<std::uint64_t>(static_cast<double>(file_sizes_[files_begun_ - 1]) * part);
}

void Meter::tick() {
  const TimePoint now = clock_();
  if (now - started_ < kDelay) return;
  // The interval holds back only a row still on screen; one that was erased returns at the next
  // tick.
  if (console_.meter_shown() && now - drawn_at_ < kRedrawInterval) return;
  draw(now);
}

void Meter::draw(TimePoint now) {
  const platform::ConsoleTurn turn;
  const MeterReading reading{stage_done(), stage_total_, bytes_written_ - written_before_,
                             std::chrono::duration<double>(now - started_).count()};
  console_.draw_meter_row(meter_text(reading, console_.error_columns()));
  drawn_at_ = now;
}

}  // namespace io
