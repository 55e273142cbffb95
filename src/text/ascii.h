#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A byte below 0x80: one character of its own in UTF-8, never part of another.
inline bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Where the run of ASCII bytes that starts at `at` ends: at the first byte
// from 0x80 on, or at the text's end.
std::size_t end_of_ascii(std::string_view text, std::size_t at);
// Where the run of printable ASCII (' ' to '~') that starts at `at` ends: at
// the first byte that is none, or that is `stop`, or at the text's end.
std::size_t end_of_printable_ascii(std::string_view text, std::size_t at, char stop);

// A byte with an ASCII capital letter made small; every other byte as it is.
inline unsigned char ascii_lower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Case-insensitive comparisons that fold only the ASCII letters, whatever the
// locale or code page: bytes 0x80-0xFF compare as they are. Inline: the run
// compares the path of every output it writes.
inline bool ascii_equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

inline bool ascii_ends_with_nocase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         ascii_equal_nocase(text.substr(text.size() - suffix.size()), suffix);
}

// The text with its ASCII letters in lower case, as the two above compare it.
std::string ascii_folded(std::string_view text);
