#include "platform/console.h"

#include "platform/platform.h"

#include <iostream>

namespace {

// Where std::cout writes when the program starts: standard output. Lines go
// to the console directly only while std::cout still writes there; once it
// has been given another buffer, they follow it.
std::streambuf* const standard_output = std::cout.rdbuf();

}  // namespace

void write_line(std::string_view text) {
  if (std::cout.rdbuf() == standard_output && platform::write_console_line(text)) return;
  std::cout << text << '\n';
  std::cout.flush();
}

bool report_failure(std::string_view message) {
  write_line(message);
  return false;
}
