#pragma once

#include "console/streams.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The columns a line may take on a terminal or console `columns` wide: one
// less, so that no line fills a row, whose last column moves a console's
// cursor to the next; no limit (SIZE_MAX) where the width is unknown (0).
std::size_t line_width(std::size_t columns);

// The console of one run: it owns both standard streams, so that nothing is
// written over a meter's row that has not been erased.
//
// Standard output takes the run's lines, which scripts read: a line's own
// bytes, never broken. Standard error takes prose for a person: every line
// is escaped (no name in it can steer the terminal it is shown on) and, on
// a terminal or console, broken at words to the width a line may take. One
// row of standard error may hold the meter, which every other line erases
// first.
class Console {
 public:
  explicit Console(const Streams& streams = standard_streams());
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writes one line to standard output, flushed at once so that progress
  // shows before the work it announces.
  void write_line(std::string_view text);
  // Writes one line of prose to standard error; coloured as `colouring`
  // says where a person watches and wants colour.
  void write_error_line(std::string_view text, const Colouring& colouring = {});

  // Whether a person watches the run, asked once.
  bool person_watches() const { return watched_; }
  // The columns of standard error's terminal or console, read anew each
  // time, as the window may be resized; 0 where it shows none or its width
  // is unknown. A stream that had no width at its first reading has none
  // for the whole run: no system call is spent on it for every entry of an
  // archive.
  std::size_t error_columns();

  // Draws the meter's row anew as `text`, which fits line_width().
  void draw_meter_row(const std::string& text);
  // Takes the meter's row off the screen, where one is drawn.
  void erase_meter_row();
  bool meter_shown() const { return meter_width_ != 0; }

  // What an interruption of the run writes from now on, as one line of
  // standard error (platform/interrupts.h): `words_before`, `name` and
  // `words_after`. Only the name is escaped: the words are the tool's own,
  // printable ASCII without '<', and those after it begin with none of what
  // could carry on a name's last character or written-out form (a byte
  // from 0x80 on, a hex digit, 'U', 'u', 'x', 'X', '+' or '>'), so that the
  // line shows as it would escaped whole.
  void set_interrupt_line(std::string_view words_before, std::string_view name,
                          std::string_view words_after);
  // An interruption writes no line from now on.
  void clear_interrupt_line();

 private:
  std::vector<std::string> error_rows(std::string_view text, std::size_t columns);
  std::string overwrite_meter(std::size_t text_width);
  void prepare_interrupt();

  const Streams& streams_;
  const bool watched_;
  const bool coloured_;
  std::optional<bool> has_width_;  // taken at the first reading of the width
  // The width of the meter's row that standard error shows now; 0 while
  // none is drawn.
  std::size_t meter_width_ = 0;
  // The interruption's line as it shows (its name escaped), and its rows as
  // they were broken for `interrupt_columns_` where standard error has a
  // width. Both keep their room from one output to the next.
  std::string interrupt_line_;
  std::string interrupt_rows_;
  std::size_t interrupt_columns_ = 0;
};

}  // namespace console
