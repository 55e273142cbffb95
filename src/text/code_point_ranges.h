#pragma once

#include <cstddef>

// A run of code points, both ends included, for the tables of characters
// that are shown in a way of their own.
struct CodePointRange {
  char32_t first;
  char32_t last;
};

template <std::size_t count>
bool in_ranges(char32_t code_point, const CodePointRange (&ranges)[count]) {
  for (const CodePointRange& range : ranges) {
    if (code_point >= range.first && code_point <= range.last) return true;
  }
  return false;
}
