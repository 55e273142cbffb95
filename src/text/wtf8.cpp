#include "text/wtf8.h"

#include <cstdint>

namespace {

bool is_high_surrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void append_code_point(std::uint32_t value, std::string& bytes) {
  auto byte = [&bytes](std::uint32_t b) { bytes.push_back(static_cast<char>(b)); };
  if (value < 0x80) {
    byte(value);
  } else if (value < 0x800) {
    byte(0xC0 | (value >> 6));
    byte(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    byte(0xE0 | (value >> 12));
    byte(0x80 | ((value >> 6) & 0x3F));
    byte(0x80 | (value & 0x3F));
  } else {
    byte(0xF0 | (value >> 18));
    byte(0x80 | ((value >> 12) & 0x3F));
    byte(0x80 | ((value >> 6) & 0x3F));
    byte(0x80 | (value & 0x3F));
  }
}

// The code point that starts at `at`, and the number of bytes it took; a
// length of 0 for bytes that spell none. Lone surrogates are code points
// here; the caller refuses a pair spelt as two of them.
struct Decoded {
  std::uint32_t value = 0;
  std::size_t length = 0;
};

Decoded decode_at(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  std::uint32_t value = 0;
  std::uint32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, smallest = 0x10000;
  } else {
    return {};
  }
  if (bytes.size() - at < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[at + k]);
    if ((next & 0xC0) != 0x80) return {};
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < smallest || value > 0x10FFFF) return {};
  return {value, length};
}

}  // namespace

std::string wtf8_of_utf16(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    if (is_high_surrogate(unit) && i + 1 < units.size() && is_low_surrogate(units[i + 1])) {
      append_code_point(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u), bytes);
      ++i;
    } else {
      append_code_point(unit, bytes);
    }
  }
  return bytes;
}

bool utf16_of_wtf8(std::string_view bytes, std::u16string& units) {
  std::u16string converted;
  converted.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded decoded = decode_at(bytes, at);
    if (decoded.length == 0) return false;
    if (decoded.value >= 0x10000) {
      const std::uint32_t offset = decoded.value - 0x10000;
      converted.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      converted.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      // A high surrogate ends the units only when it was spelt alone, so a
      // low one after it is a pair, which only the four-byte form spells.
      if (is_low_surrogate(decoded.value) && !converted.empty() &&
          is_high_surrogate(converted.back())) {
        return false;
      }
      converted.push_back(static_cast<char16_t>(decoded.value));
    }
    at += decoded.length;
  }
  units = std::move(converted);
  return true;
}

