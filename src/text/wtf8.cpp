#include "text/wtf8.h"

#include "text/ascii.h"
#include "text/utf8.h"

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

// A run of ASCII goes over at once, a unit for each byte: no surrogate
// stands beside it to pair.
bool utf16_of_wtf8(std::string_view bytes, std::u16string& units) {
  std::u16string converted;
  converted.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t ascii_end = end_of_ascii(bytes, at);
    converted.append(bytes.begin() + at, bytes.begin() + ascii_end);
    at = ascii_end;
    if (at == bytes.size()) break;
    const Utf8Character decoded = decode_at(bytes, at);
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
