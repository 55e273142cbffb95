#include "text/ascii.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Runs of ASCII are read a word of eight bytes at a time, each byte tested
// at once with the others; the bytes from the word that holds the run's end
// on are read again one by one.
constexpr std::size_t kWordBytes = sizeof(std::uint64_t);
constexpr std::uint64_t kEachByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

std::uint64_t word_at(std::string_view text, std::size_t at) {
  std::uint64_t word;
  std::memcpy(&word, text.data() + at, kWordBytes);
  return word;
}

// Nonzero, in some byte's high bit, exactly when a byte of the word is
// below `bound` (at most 0x80): a borrow reaches a byte only from a lower
// byte that is below the bound itself.
std::uint64_t bytes_below(std::uint64_t word, unsigned char bound) {
  return (word - kEachByte * bound) & ~word;
}

// Nonzero, in some byte's high bit, exactly when a byte of the word is 0x7F
// or more: a byte from 0x80 on has its own high bit, and only one of 0xFF
// carries into the next.
std::uint64_t bytes_from_del(std::uint64_t word) { return word | (word + kEachByte); }

std::uint64_t bytes_equal(std::uint64_t word, char byte) {
  return bytes_below(word ^ (kEachByte * static_cast<unsigned char>(byte)), 1);
}

bool is_printable_other_than(char c, char stop) { return c >= ' ' && c <= '~' && c != stop; }

bool is_ascii_word(std::uint64_t word) { return (word & kHighBits) == 0; }

// Where the words from `at` on that all pass `in_run` end, as far as eight
// bytes are left; a text whose last eight bytes pass too ends there, the
// word that ends it read over the one before.
template <typename WordTest>
std::size_t end_of_words(std::string_view text, std::size_t at, WordTest in_run) {
  for (; text.size() - at >= kWordBytes; at += kWordBytes) {
    if (!in_run(word_at(text, at))) return at;
  }
  if (text.size() >= kWordBytes && at < text.size() &&
      in_run(word_at(text, text.size() - kWordBytes))) {
    return text.size();
  }
  return at;
}

}  // namespace

std::string ascii_folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(ascii_lower(c));
  return folded;
}

std::size_t end_of_ascii(std::string_view text, std::size_t at) {
  at = end_of_words(text, at, is_ascii_word);
  while (at < text.size() && is_ascii(text[at])) ++at;
  return at;
}

std::size_t end_of_printable_ascii(std::string_view text, std::size_t at, char stop) {
  at = end_of_words(text, at, [stop](std::uint64_t word) {
    return ((bytes_from_del(word) | bytes_below(word, ' ') | bytes_equal(word, stop)) &
            kHighBits) == 0;
  });
  while (at < text.size() && is_printable_other_than(text[at], stop)) ++at;
  return at;
}
