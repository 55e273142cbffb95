#include "io/meter.h"

#include "io/meter_text.h"
#include "platform/interrupts.h"

namespace io {

void Meter::start(std::uint64_t total) {
  console_.erase_meter_row();
  running_ = false;
  done_ = 0;
  total_ = 0;
  drawn_at_ = TimePoint();
  if (!console_.person_watches()) return;
  running_ = true;
  total_ = total;
  written_before_ = bytes_written_;
  started_ = clock_();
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
  console_.erase_meter_row();
  running_ = false;
}

void Meter::tick() {
  const TimePoint now = clock_();
  if (now - started_ < kDelay) return;
  if (console_.meter_shown() && now - drawn_at_ < kRedrawInterval) return;
  draw(now);
}

void Meter::draw(TimePoint now) {
  const platform::ConsoleTurn turn;
  const MeterReading reading{done_, total_, bytes_written_ - written_before_,
                             std::chrono::duration<double>(now - started_).count()};
  console_.draw_meter_row(meter_text(reading, console_.error_columns()));
  drawn_at_ = now;
}

}  // namespace io
