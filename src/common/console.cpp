/*
 * Writes lines to standard output, flushing each so that it appears at once.
 */
#include "common/console.h"

#include <iostream>

void write_line(std::string_view text) {
  std::cout << text << '\n';
  std::cout.flush();
}

bool report_failure(std::string_view message) {
  write_line(message);
  return false;
}
