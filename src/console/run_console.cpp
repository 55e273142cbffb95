#include "console/run_console.h"

#include "platform/console.h"
#include "platform/interrupts.h"
#include "text/utf8.h"
#include "text/wrap_words.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace console {

std::size_t line_width(std::size_t columns) { return columns == 0 ? SIZE_MAX : columns - 1; }

Console::Console(const Streams& streams)
    : streams_(streams),
      watched_(streams.person_watches()),
      coloured_(watched_ && streams.colour_wanted()) {}

std::size_t Console::error_columns() {
  if (!has_width_) has_width_ = streams_.error_columns() != 0;
  return *has_width_ ? streams_.error_columns() : 0;
}

// The rows that a line of standard error takes in `columns`, as it shows
// (escaped names as written out); where the width is unknown (0), the line
// whole, for whatever reads it.
std::vector<std::string> Console::error_rows(std::string_view text, std::size_t columns) {
  std::string room;
  std::string shown = escaped_for_terminal(platform::shown_text(text, room));
  if (columns == 0) return {std::move(shown)};
  return wrap_words(shown, line_width(columns));
}

// The line goes in one write, so that an interruption's line lands before
// it or after it, never inside.
void Console::write_line(std::string_view text) {
  const platform::ConsoleTurn turn;
  erase_meter_row();
  std::string room;
  streams_.write_output_line(platform::shown_text(text, room));
}

// A line's rows go in one write.
void Console::write_error_line(std::string_view text, const Colouring& colouring) {
  erase_meter_row();
  const std::vector<std::string> rows = error_rows(text, error_columns());
  const platform::ConsoleTurn turn;
  streams_.write_error_rows(rows, coloured_ ? colouring : Colouring{});
}

// Takes the meter's row off the screen as far as `text` will not cover it,
// and yields what to write first: a carriage return, where the row is gone
// or the text starts it anew. A carriage return and blanks reach only the
// cursor's row, a reflowed line's start is erased by the platform.
std::string Console::overwrite_meter(std::size_t text_width) {
  if (meter_width_ == 0) return "\r";
  const std::size_t width = line_width(error_columns());
  if (meter_width_ > width && streams_.erase_reflowed_line(meter_width_)) {
    meter_width_ = 0;
    return "";
  }
  const std::size_t old_width = std::min(meter_width_, width);
  meter_width_ = 0;
  if (old_width <= text_width) return "\r";
  return "\r" + std::string(old_width, ' ') + "\r";
}

void Console::draw_meter_row(const std::string& text) {
  const platform::ConsoleTurn turn;
  streams_.write_error_text(overwrite_meter(text.size()) + text);
  meter_width_ = text.size();
  prepare_interrupt();
}

void Console::erase_meter_row() {
  if (meter_width_ == 0) return;
  const platform::ConsoleTurn turn;
  const std::string erase = overwrite_meter(0);
  if (!erase.empty()) streams_.write_error_text(erase);
  prepare_interrupt();
}

void Console::set_interrupt_line(std::string_view words_before, std::string_view name,
                                 std::string_view words_after) {
  const platform::ConsoleTurn turn;
  interrupt_line_.clear();
  interrupt_line_.append(words_before);
  std::string room;
  append_escaped_for_terminal(platform::shown_text(name, room), interrupt_line_);
  interrupt_line_.append(words_after);
  interrupt_rows_.clear();
  prepare_interrupt();
}

void Console::clear_interrupt_line() {
  const platform::ConsoleTurn turn;
  interrupt_line_.clear();
  interrupt_rows_.clear();
  prepare_interrupt();
}

// Makes ready what an interruption writes now: on a terminal or console the
// meter's row and the "^C" that a terminal echoes after it go, then the
// interruption's line, broken to the width of now. A terminal that reports
// no width still shows the meter: its row is erased as wide as it was drawn.
// Where standard error has no width (a file, a pipe), nothing is erased and
// the line goes as it is, unbroken.
void Console::prepare_interrupt() {
  const std::size_t columns = error_columns();
  if (columns == 0 && meter_width_ == 0) {
    platform::prepare_interrupt_text({}, interrupt_line_);
    return;
  }
  if (columns != 0 && !interrupt_line_.empty() &&
      (interrupt_rows_.empty() || columns != interrupt_columns_)) {
    interrupt_rows_.clear();
    fmt::format_to(std::back_inserter(interrupt_rows_), FMT_STRING("{}"),
                   fmt::join(wrap_words(interrupt_line_, line_width(columns)), "\n"));
    interrupt_columns_ = columns;
  }
  const std::string erase =
      "\r" + std::string(std::min(meter_width_ + 2, line_width(columns)), ' ') + "\r";
  platform::prepare_interrupt_text(erase, columns == 0 ? interrupt_line_ : interrupt_rows_);
}

}  // namespace console
