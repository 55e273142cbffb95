/*
 * Decides whether one step of a path is a name that Windows keeps for itself. is_reserved_step
 * looks for a colon, widens the step, strips it down to its base and hands that to is_device_base,
 * which compares it without regard to ASCII case.
 */
#include "platform/windows/reserved_names.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

std::wstring_view without_trailing(std::wstring_view text, std::wstring_view characters) {
  const std::size_t last = text.find_last_not_of(characters);
  return last == std::wstring_view::npos ? std::wstring_view() : text.substr(0, last + 1);
}

wchar_t upper_ascii(wchar_t c) { return (c >= L'a' && c <= L'z') ? c - (L'a' - L'A') : c; }

bool equal_ascii_nocase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
  }
  return true;
}

bool is_device_base(std::wstring_view base) {
  for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
    if (equal_ascii_nocase(base, device)) return true;
  }
  // Guards the substr and base[3] below, and lets COM10 through as an ordinary name.
  if (base.size() != 4) return false;
  if (!equal_ascii_nocase(base.substr(0, 3), L"COM") &&
      !equal_ascii_nocase(base.substr(0, 3), L"LPT")) {
    return false;
  }
  const wchar_t digit = base[3];
  return (digit >= L'0' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
         digit == L'\u00B3';
}

}  // namespace

bool is_reserved_step(std::string_view step) {
  if (step.find(':') != std::string_view::npos) return true;
  // As UTF-16, so that the superscript digits are recognised whatever bytes
  // the process's ANSI code page gives them.
  const std::wstring wide = wide_of(step, CP_ACP);
  const std::wstring_view trimmed = without_trailing(wide, L". ");
  // Nothing is left of "..", which is reserved, while "." and an empty step are not. A step that
  // could not be converted also ends here, as reserved.
  if (trimmed.empty()) return !step.empty() && step != ".";
  // "nul .txt" is cut at its dot to "nul ", then to "nul", which is a device.
  const std::wstring_view base = without_trailing(trimmed.substr(0, trimmed.find(L'.')), L" ");
  return is_device_base(base);
}

}  // namespace platform
