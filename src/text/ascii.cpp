#include "text/ascii.h"

#include <cstddef>

namespace {

unsigned char fold(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

}  // namespace

bool ascii_equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

bool ascii_ends_with_nocase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         ascii_equal_nocase(text.substr(text.size() - suffix.size()), suffix);
}

std::string ascii_folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(fold(c));
  return folded;
}
