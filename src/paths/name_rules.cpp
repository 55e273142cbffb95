#include "paths/name_rules.h"

#include "common/ascii.h"

namespace {

std::string_view without_trailing(std::string_view text, std::string_view characters) {
  const std::size_t last = text.find_last_not_of(characters);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

bool is_superscript_one_to_three(std::string_view digit) {
  return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

bool is_device_base(std::string_view base) {
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (ascii_equal_nocase(base, device)) return true;
  }
  if (base.size() < 4) return false;
  const std::string_view prefix = base.substr(0, 3);
  if (!ascii_equal_nocase(prefix, "COM") && !ascii_equal_nocase(prefix, "LPT")) return false;
  const std::string_view digit = base.substr(3);
  // COM1 is a device and COM10 is not: exactly one digit, or one superscript of two bytes, may
  // follow the prefix.
  return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') ||
         is_superscript_one_to_three(digit);
}

bool is_reserved_windows_step(std::string_view step) {
  if (step.find(':') != std::string_view::npos) return true;
  const std::string_view trimmed = without_trailing(step, ". ");
  if (trimmed.empty()) return !step.empty() && step != ".";
  return is_device_base(without_trailing(trimmed.substr(0, trimmed.find('.')), " "));
}

}  // namespace

bool names_place_below(std::string_view name, PathStyle style) {
  bool names_something = false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !is_path_separator(name[end])) ++end;
    const std::string_view step = name.substr(start, end - start);
    if (step == "..") return false;
    if (style == PathStyle::windows && is_reserved_windows_step(step)) return false;
    if (!step.empty() && step != ".") names_something = true;
    start = end + 1;
  }
  return names_something;
}

std::string made_name(std::string_view name, PathStyle style) {
  const char separator = style == PathStyle::windows ? '\\' : '/';
  std::string made;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !is_path_separator(name[end])) ++end;
    std::string_view step = name.substr(start, end - start);
    if (style == PathStyle::windows) {
      // In this style "a/./b. " becomes "a\b".
      step = step == "." ? std::string_view() : without_trailing(step, ". ");
      if (!step.empty()) {
        if (!made.empty()) made += separator;
        made += step;
      }
    } else {
      // Empty steps stay: "a//b" keeps both separators.
      if (start > 0) made += separator;
      made += step;
    }
    start = end + 1;
  }
  return made;
}
