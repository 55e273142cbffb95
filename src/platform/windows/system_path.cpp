#include "platform/windows/system_path.h"

#include "text/extended_path.h"
#include "text/wtf8.h"

namespace platform {

// wchar_t is a UTF-16 unit on Windows, as char16_t is everywhere.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t holds UTF-16 units");

std::wstring wide_name(std::string_view name) {
  std::u16string units;
  if (!utf16_of_wtf8(name, units)) return {};
  return std::wstring(units.begin(), units.end());
}

std::wstring system_path(std::string_view path) { return wide_name(extended_length_form(path)); }

std::string narrow_name(std::wstring_view wide) {
  return wtf8_of_utf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace platform
