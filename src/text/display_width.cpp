#include "text/display_width.h"

#include "text/ascii.h"
#include "text/code_point_ranges.h"
#include "text/utf8.h"

namespace {

// Combining marks and the characters that take no column of their own.
constexpr CodePointRange kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x3099, 0x309A}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};

// East Asian Wide and Fullwidth characters, in the blocks where they lie.
constexpr CodePointRange kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x3098},   {0x309B, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};

unsigned columns_of(char32_t c) {
  if (in_ranges(c, kZeroWidth)) return 0;
  if (in_ranges(c, kWide)) return 2;
  return 1;
}

// The character at `at`; a byte that opens no well-formed sequence, and
// each byte of a surrogate, stands for U+FFFD on its own.
Utf8Character character_at(std::string_view text, std::size_t at) {
  const Utf8Character character = decode_at(text, at);
  if (character.length == 0 || character.is_surrogate()) return {0xFFFD, 1};
  return character;
}

}  // namespace

// Every ASCII byte, a control too, takes one column: only the others are
// decoded.
std::size_t display_width(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t ascii_end = end_of_ascii(text, at);
    columns += ascii_end - at;
    at = ascii_end;
    if (at == text.size()) break;
    const Utf8Character character = character_at(text, at);
    columns += columns_of(character.value);
    at += character.length;
  }
  return columns;
}

std::size_t character_length(std::string_view text, std::size_t at) {
  // An ASCII byte before another, or at the end, has no mark after it.
  if (is_ascii(text[at]) && (at + 1 == text.size() || is_ascii(text[at + 1]))) return 1;
  std::size_t end = at + character_at(text, at).length;
  while (end < text.size()) {
    const Utf8Character next = character_at(text, end);
    if (columns_of(next.value) != 0) break;
    end += next.length;
  }
  return end - at;
}
