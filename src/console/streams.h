#pragma once

#include "platform/console.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// How a line of standard error is coloured where colour shows: its first
// `length` bytes (all of it where the line is shorter) in `colour`.
struct Colouring {
  platform::Colour colour = platform::Colour::none;
  std::size_t length = 0;
};

// Where a console's text goes: the process's two standard streams, or a
// test's stand-in that keeps what it is given.
class Streams {
 public:
  virtual ~Streams() = default;

  // One line of standard output, as it is shown, its line end added, in one
  // write.
  virtual void write_output_line(std::string_view shown) const = 0;
  // The rows of one line of standard error, in one write, coloured where
  // standard error is a terminal or console.
  virtual void write_error_rows(const std::vector<std::string>& rows,
                                const Colouring& colouring) const = 0;
  // Text without a line end on standard error: the meter's row.
  virtual void write_error_text(std::string_view text) const = 0;
  // The columns of the terminal or console that standard error shows now;
  // 0 where it shows none or its width is unknown.
  virtual std::size_t error_columns() const = 0;
  // Erases a line `drawn` columns wide that the terminal has reflowed onto
  // rows above the cursor's (platform::erase_reflowed_line); false where it
  // has not.
  virtual bool erase_reflowed_line(std::size_t drawn) const = 0;
  // Whether a person watches the run (platform::person_watches).
  virtual bool person_watches() const = 0;
  // Whether the person wants colour: NO_COLOR is unset or empty, and TERM
  // is not "dumb".
  virtual bool colour_wanted() const = 0;
};

// The process's own standard streams. While std::cout or std::cerr has been
// given another buffer (a test's), its lines follow that buffer, and
// standard error then has no width.
const Streams& standard_streams();

}  // namespace console
