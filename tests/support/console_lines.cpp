/*
 * Builds the console text that tests compare against; lines and piped_lines differ in the line end
 * they hand to ended_by.
 */
#include "console_lines.h"

#include "test_platform.h"

namespace {

// The last line gets its end too: {"A", ""} with "\n" becomes "A\n\n".
std::string ended_by(const std::vector<std::string>& text, const std::string& line_end) {
  std::string joined;
  for (const std::string& line : text) joined += line + line_end;
  return joined;
}

}  // namespace

std::string lines(const std::vector<std::string>& text) { return ended_by(text, "\n"); }

std::string piped_lines(const std::vector<std::string>& text) {
  return ended_by(text, test_platform::kLineEnd);
}

std::string progress(int position, int count, const std::string& path) {
  return "Processing file " + std::to_string(position) + " of " + std::to_string(count) + ": " +
         path + ".";
}
