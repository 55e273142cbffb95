#include "text/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence that `lead` opens and the range its second byte
// must lie in, which rules out overlong forms, surrogates and values above
// U+10FFFF. Zero for a byte that opens nothing.
struct SequenceRule {
  std::size_t length;
  unsigned char second_min;
  unsigned char second_max;
};

SequenceRule rule_for(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// Length of the well-formed sequence that starts at `at`; 0 where none does.
std::size_t sequence_at(std::string_view bytes, std::size_t at) {
  const SequenceRule rule = rule_for(static_cast<unsigned char>(bytes[at]));
  if (rule.length == 0 || bytes.size() - at < rule.length) return 0;
  if (rule.length > 1) {
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    if (second < rule.second_min || second > rule.second_max) return 0;
    for (std::size_t k = 2; k < rule.length; ++k) {
      if (!is_continuation(static_cast<unsigned char>(bytes[at + k]))) return 0;
    }
  }
  return rule.length;
}

// A surrogate, U+D800 to U+DFFF, in the three bytes UTF-8's rule would give
// it: ED A0 80 to ED BF BF.
bool is_surrogate_at(std::string_view bytes, std::size_t at) {
  return bytes.size() - at >= 3 && static_cast<unsigned char>(bytes[at]) == 0xED &&
         static_cast<unsigned char>(bytes[at + 1]) >= 0xA0 &&
         is_continuation(static_cast<unsigned char>(bytes[at + 1])) &&
         is_continuation(static_cast<unsigned char>(bytes[at + 2]));
}

// The code point of the well-formed sequence of `length` bytes at `at`.
std::uint32_t code_point_at(std::string_view bytes, std::size_t at, std::size_t length) {
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  std::uint32_t value = static_cast<unsigned char>(bytes[at]) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) {
    value = (value << 6) | (static_cast<unsigned char>(bytes[at + k]) & 0x3F);
  }
  return value;
}

bool steers_terminal(std::uint32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F) ||
         (code_point >= 0x202A && code_point <= 0x202E) ||
         (code_point >= 0x2066 && code_point <= 0x2069);
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) {
  return sequence_at(bytes, at);
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = sequence_at(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string utf8_for_showing(std::string_view bytes) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  std::string shown;
  shown.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = sequence_at(bytes, i);
    if (length > 0) {
      shown.append(bytes.substr(i, length));
      i += length;
    } else {
      shown += kReplacement;
      i += is_surrogate_at(bytes, i) ? 3 : 1;
    }
  }
  return shown;
}

std::string escaped_for_terminal(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  char escape[16];
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = sequence_at(bytes, i);
    if (length == 0) {
      std::snprintf(escape, sizeof escape, "<0x%02X>", static_cast<unsigned char>(bytes[i]));
      shown += escape;
      ++i;
      continue;
    }
    const std::uint32_t code_point = code_point_at(bytes, i, length);
    if (steers_terminal(code_point)) {
      std::snprintf(escape, sizeof escape, "<U+%04X>", static_cast<unsigned>(code_point));
      shown += escape;
    } else {
      shown.append(bytes.substr(i, length));
    }
    i += length;
  }
  return shown;
}
