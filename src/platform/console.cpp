#include "platform/console.h"

#include "platform/platform.h"

#include <iostream>
#include <string>

namespace {

// Where std::cout writes when the program starts: standard output. Lines go
// to the console directly only while std::cout still writes there; once it
// has been given another buffer, they follow it.
std::streambuf* const standard_output = std::cout.rdbuf();

}  // namespace

void write_line(std::string_view text) {
  const std::string shown = platform::shown_text(text);
  if (std::cout.rdbuf() == standard_output && platform::write_console_line(shown)) return;
  std::cout << shown << '\n';
  std::cout.flush();
}

bool report_failure(std::string_view message) {
  write_line(message);
  return false;
}
