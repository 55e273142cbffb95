#include "text/utf8.h"

#include "text/ascii.h"
#include "text/code_point_ranges.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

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

// The controls, and the characters that a terminal shows as nothing or that
// move their neighbours: a name holding one would show as another name.
constexpr CodePointRange kWrittenOut[] = {
    {0x0000, 0x001F},    // C0 controls
    {0x007F, 0x009F},    // DEL and the C1 controls
    {0x00AD, 0x00AD},    // soft hyphen
    {0x061C, 0x061C},    // Arabic letter mark
    {0x200B, 0x200F},    // zero-width space, non-joiner and joiner; the two direction marks
    {0x2028, 0x2029},    // line and paragraph separators
    {0x202A, 0x202E},    // bidirectional embeddings and overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x2069},    // bidirectional isolates
    {0x206A, 0x206F},    // deprecated format controls
    {0xFEFF, 0xFEFF},    // zero-width no-break space (byte order mark)
    {0xFFF9, 0xFFFB},    // interlinear annotation controls
    {0xE0000, 0xE007F},  // tag characters
};

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether `text` begins as a written-out character or byte does ("<U+",
// "<0x", or their lower-case forms, then hex digits and '>'), so that a name
// of those very letters cannot pass for one.
bool starts_like_written_out(std::string_view text) {
  if (text.size() < 5 || text[0] != '<') return false;
  const std::string_view mark = text.substr(1, 2);
  if (mark != "U+" && mark != "u+" && mark != "0x" && mark != "0X") return false;
  std::size_t at = 3;
  while (at < text.size() && is_hex_digit(text[at])) ++at;
  return at > 3 && at < text.size() && text[at] == '>';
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
  std::size_t i = 0;
  while ((i = end_of_ascii(bytes, i)) < bytes.size()) {
    const Utf8Character character = decode_at(bytes, i);
    if (!is_character(character)) return false;
    i += character.length;
  }
  return true;
}

// What shows as it is goes in runs, each appended at once.
std::string utf8_for_showing(std::string_view bytes) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  std::string shown;
  shown.reserve(bytes.size());
  std::size_t kept = 0;  // where the bytes not yet appended begin
  std::size_t i = 0;
  while ((i = end_of_ascii(bytes, i)) < bytes.size()) {
    const Utf8Character character = decode_at(bytes, i);
    if (is_character(character)) {
      i += character.length;
      continue;
    }
    shown.append(bytes.substr(kept, i - kept));
    shown += kReplacement;
    i += character.is_surrogate() ? character.length : 1;
    kept = i;
  }
  shown.append(bytes.substr(kept));
  return shown;
}

std::string escaped_for_terminal(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  append_escaped_for_terminal(bytes, shown);
  return shown;
}

// Printable ASCII but '<' shows as it is whatever follows it: only the other
// bytes are decoded, and what shows as it is goes in runs, each appended at
// once.
void append_escaped_for_terminal(std::string_view bytes, std::string& shown) {
  std::size_t kept = 0;  // where the bytes not yet appended begin
  std::size_t i = 0;
  while ((i = end_of_printable_ascii(bytes, i, '<')) < bytes.size()) {
    const Utf8Character character = decode_at(bytes, i);
    const bool written_out = !is_character(character) || in_ranges(character.value, kWrittenOut) ||
                             starts_like_written_out(bytes.substr(i));
    if (!written_out) {
      i += character.length;
      continue;
    }
    shown.append(bytes.substr(kept, i - kept));
    if (is_character(character)) {
      fmt::format_to(std::back_inserter(shown), FMT_STRING("<U+{:04X}>"),
                     static_cast<std::uint32_t>(character.value));
      i += character.length;
    } else {
      fmt::format_to(std::back_inserter(shown), FMT_STRING("<0x{:02X}>"),
                     static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
      ++i;
    }
    kept = i;
  }
  shown.append(bytes.substr(kept));
}
