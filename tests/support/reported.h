#pragma once

#include <string>

// What a run yielded and what it printed: an operation's result in this
// process, or a program's exit status.
template <typename Result>
struct Reported {
  Result result{};
  std::string output;
};
