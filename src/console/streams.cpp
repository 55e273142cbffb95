#include "console/streams.h"

#include "platform/console.h"

#include <fmt/format.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace console {

namespace {

// Where std::cout and std::cerr write when the program starts. Lines go to
// the console directly only while a stream still writes there.
std::streambuf* const standard_output = std::cout.rdbuf();
std::streambuf* const standard_error = std::cerr.rdbuf();

bool error_is_standard() { return std::cerr.rdbuf() == standard_error; }

class StandardStreams final : public Streams {
 public:
  void write_output_line(std::string_view shown) const override {
    if (std::cout.rdbuf() == standard_output && platform::write_console_line(shown)) return;
    std::cout << std::string(shown) + '\n';
    std::cout.flush();
  }

  void write_error_rows(const std::vector<std::string>& rows,
                        const Colouring& colouring) const override {
    if (error_is_standard() && colouring.colour != platform::Colour::none &&
        platform::write_coloured_error_rows(rows, colouring.length, colouring.colour)) {
      return;
    }
    if (error_is_standard() &&
        platform::write_console_line(fmt::format(FMT_STRING("{}"), fmt::join(rows, "\r\n")),
                                     platform::StandardStream::error)) {
      return;
    }
    std::cerr << fmt::format(FMT_STRING("{}\n"), fmt::join(rows, "\n"));
    std::cerr.flush();
  }

  void write_error_text(std::string_view text) const override {
    if (error_is_standard() && platform::write_console_text(text)) return;
    std::cerr << text;
    std::cerr.flush();
  }

  std::size_t error_columns() const override {
    return error_is_standard() ? platform::standard_error_columns() : 0;
  }

  bool erase_reflowed_line(std::size_t drawn) const override {
    return error_is_standard() && platform::erase_reflowed_line(drawn);
  }

  bool person_watches() const override { return platform::person_watches(); }

  // A display's reading of the environment, as TMUX's is: it changes what
  // shows, never what is written to a file or a pipe.
  bool colour_wanted() const override {
    const char* const no_color = std::getenv("NO_COLOR");
    const char* const term = std::getenv("TERM");
    return (no_color == nullptr || *no_color == '\0') &&
           (term == nullptr || std::string_view(term) != "dumb");
  }
};

const StandardStreams standard;

}  // namespace

const Streams& standard_streams() { return standard; }

}  // namespace console
