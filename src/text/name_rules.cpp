/*
 * Judges names as text and spells admitted ones for use inside a folder. fault_of_name and
 * append_made_name both walk the steps of PathSteps: the first stops at the first fault, the
 * second joins what is left of each step. append_made_name checks nothing itself, so a name has to
 * pass names_place_below first; in the POSIX style a ".." step would be copied as it stands.
 */
#include "text/name_rules.h"

#include "text/ascii.h"
#include "text/path_steps.h"

#include <algorithm>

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
  // "COM" alone is no device and ends here. A superscript digit takes two bytes, so the rest is
  // compared whole, not by its first byte.
  if (base.size() < 4) return false;
  const std::string_view prefix = base.substr(0, 3);
  if (!ascii_equal_nocase(prefix, "COM") && !ascii_equal_nocase(prefix, "LPT")) return false;
  const std::string_view digit = base.substr(3);
  return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') ||
         is_superscript_one_to_three(digit);
}

bool holds_control_character(std::string_view step) {
  for (const char c : step) {
    // Where char is signed, bytes from 0x80 on are negative: c > 0 keeps them out, along with NUL.
    if (c > 0 && c < 0x20) return true;
  }
  return false;
}

// Windows refuses these in a name on every disk; ':' names a drive or an
// alternate data stream besides.
bool holds_character_windows_refuses(std::string_view step) {
  return step.find_first_of(":*?\"<>|") != std::string_view::npos || holds_control_character(step);
}

// "nul .txt." is trimmed to "nul .txt", cut at the first dot to "nul ", and trimmed again to
// "nul", a device.
bool is_device_name(std::string_view step) {
  const std::string_view trimmed = without_trailing(step, ". ");
  return !trimmed.empty() &&
         is_device_base(without_trailing(trimmed.substr(0, trimmed.find('.')), " "));
}

NameFault windows_fault_of_step(std::string_view step) {
  if (holds_character_windows_refuses(step)) return NameFault::windows_reserved;
  // An empty step and "." pass, since append_made_name leaves them out; "..." or a lone blank does
  // not.
  if (without_trailing(step, ". ").empty()) {
    return !step.empty() && step != "." ? NameFault::windows_reserved : NameFault::none;
  }
  return is_device_name(step) ? NameFault::windows_device : NameFault::none;
}

}  // namespace

bool names_place_below(std::string_view name, PathStyle style) {
  return fault_of_name(name, style) == NameFault::none;
}

NameFault fault_of_name(std::string_view name, PathStyle style) {
  std::string_view last;
  for (const std::string_view step : PathSteps(name)) {
    if (step == "..") return NameFault::climbs_out;
    if (style == PathStyle::windows) {
      const NameFault fault = windows_fault_of_step(step);
      if (fault != NameFault::none) return fault;
    }
    last = step;
  }
  // Only the last step counts here: "a//b" passes, "a/" does not.
  return last.empty() || last == "." ? NameFault::names_nothing : NameFault::none;
}

bool some_file_system_refuses(std::string_view name) {
  return name.find_first_of("/\\") != std::string_view::npos ||
         holds_character_windows_refuses(name) || is_device_name(name) ||
         (!name.empty() && (name.back() == '.' || name.back() == ' '));
}

std::string made_name(std::string_view name, PathStyle style) {
  std::string made;
  append_made_name(name, style, made);
  return made;
}

// In the POSIX style the steps joined by '/' are the name with each
// separator made a '/', copied whole.
void append_made_name(std::string_view name, PathStyle style, std::string& made) {
  // Marks where this name begins, so that text already in the string keeps its backslashes and
  // gets no separator after it.
  const std::size_t start = made.size();
  if (style == PathStyle::posix) {
    made.append(name);
    if (name.find('\\') != std::string_view::npos) {
      std::replace(made.begin() + static_cast<std::ptrdiff_t>(start), made.end(), '\\', '/');
    }
    return;
  }
  for (const std::string_view step : PathSteps(name)) {
    const std::string_view kept = step == "." ? std::string_view() : without_trailing(step, ". ");
    if (kept.empty()) continue;
    // Written only between kept steps: "./a//b." gives "a\b".
    if (made.size() > start) made += '\\';
    made += kept;
  }
}
