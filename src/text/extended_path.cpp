/*
 * Puts the extended-length prefix on absolute drive and server paths and takes it off again,
 * working on the text alone. A prefix already there is looked for in the path as given; the two
 * absolute forms are matched on a copy with backslashes, so "C:/a" gives "\\?\C:\a".
 */
#include "text/extended_path.h"

#include <algorithm>

namespace {

constexpr std::string_view kPrefix = "\\\\?\\";
constexpr std::string_view kUncPrefix = "\\\\?\\UNC\\";

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string with_backslashes(std::string_view path) {
  std::string copy(path);
  std::replace(copy.begin(), copy.end(), '/', '\\');
  return copy;
}

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

}  // namespace

std::string extended_length_form(std::string_view path) {
  if (starts_with(path, kPrefix)) return std::string(path);
  const std::string native = with_backslashes(path);
  const bool drive_absolute =
      native.size() >= 3 && is_letter(native[0]) && native[1] == ':' && native[2] == '\\';
  if (drive_absolute) return std::string(kPrefix) + native;
  const bool unc = native.size() > 2 && starts_with(native, "\\\\") && native[2] != '?' &&
                   native[2] != '.' && native[2] != '\\';
  // The prefix ends in a backslash of its own, so the path's leading two are cut.
  if (unc) return std::string(kUncPrefix) + native.substr(2);
  return std::string(path);
}

std::string without_extended_prefix(std::string_view path) {
  // Tested before the shorter prefix, which it begins with.
  if (starts_with(path, kUncPrefix)) return "\\\\" + std::string(path.substr(kUncPrefix.size()));
  if (starts_with(path, kPrefix)) return std::string(path.substr(kPrefix.size()));
  return std::string(path);
}
