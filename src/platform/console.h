#pragma once

#include <string_view>

// Every line the tool prints goes through here: standard output, one line
// feed, flushed at once so that progress shows before the work it announces.
void write_line(std::string_view text);

// Prints a failure message as one line and yields false, so that an
// operation can end with `return report_failure(message::kReadFailure);`.
bool report_failure(std::string_view message);
