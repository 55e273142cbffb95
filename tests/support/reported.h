#pragma once

#include <string>

// What a run yielded and what it printed: an operation's result in this
// process, or a program's exit status; its standard output, and its
// standard error where the run was in this process (a program's standard
// error goes where the test's own goes).
template <typename Result>
struct Reported {
  Result result{};
  std::string output;
  std::string errors;
};
