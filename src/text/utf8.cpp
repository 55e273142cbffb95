#include "text/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence that `lead` opens and the range its second byte
// must lie in, which rules out overlong forms and values above U+10FFFF.
// Zero for a byte that opens nothing.
struct SequenceRule {
  std::size_t length;
  unsigned char second_min;
  unsigned char second_max;
};

SequenceRule rule_for(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// A character that stands in a text of its own: neither missing nor a
// surrogate.
bool is_character(const Utf8Character& character) {
  return character.length != 0 && !character.is_surrogate();
}

bool steers_terminal(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F) ||
         (code_point >= 0x202A && code_point <= 0x202E) ||
         (code_point >= 0x2066 && code_point <= 0x2069);
}

}  // namespace

Utf8Character decode_at(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  const SequenceRule rule = rule_for(lead);
  if (rule.length == 0 || bytes.size() - at < rule.length) return {};
  if (rule.length == 1) return {lead, 1};
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  if (second < rule.second_min || second > rule.second_max) return {};
  char32_t value = lead & (0x7Fu >> rule.length);
  for (std::size_t k = 1; k < rule.length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[at + k]);
    if (!is_continuation(next)) return {};
    value = (value << 6) | (next & 0x3Fu);
  }
  return {value, rule.length};
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Character character = decode_at(bytes, i);
    if (!is_character(character)) return false;
    i += character.length;
  }
  return true;
}

std::string utf8_for_showing(std::string_view bytes) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  std::string shown;
  shown.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Character character = decode_at(bytes, i);
    if (is_character(character)) {
      shown.append(bytes.substr(i, character.length));
      i += character.length;
    } else {
      shown += kReplacement;
      i += character.is_surrogate() ? character.length : 1;
    }
  }
  return shown;
}

std::string escaped_for_terminal(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  char escape[16];
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Character character = decode_at(bytes, i);
    if (!is_character(character)) {
      std::snprintf(escape, sizeof escape, "<0x%02X>", static_cast<unsigned char>(bytes[i]));
      shown += escape;
      ++i;
      continue;
    }
    const std::size_t length = character.length;
    if (steers_terminal(character.value)) {
      std::snprintf(escape, sizeof escape, "<U+%04X>", static_cast<unsigned>(character.value));
      shown += escape;
    } else {
      shown.append(bytes.substr(i, length));
    }
    i += length;
  }
  return shown;
}
