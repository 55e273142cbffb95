#include "platform/windows/wide_conversion.h"

#include "text/extended_path.h"
#include "text/wtf8.h"

#include <windows.h>

namespace platform {

// wchar_t is a UTF-16 unit on Windows, as char16_t is everywhere.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t holds UTF-16 units");

std::wstring wide_name(std::string_view name) {
  std::u16string units;
  if (!utf16_of_wtf8(name, units)) return {};
  return std::wstring(units.begin(), units.end());
}

std::wstring console_wide(std::string_view text) {
  std::wstring wide = wide_name(text);
  if (wide.empty() && !text.empty()) wide = wide_from_code_page(text, CP_UTF8);
  return wide;
}

std::wstring extended_wide_path(std::string_view path) {
  return wide_name(extended_length_form(path));
}

std::string narrow_name(std::wstring_view wide) {
  return wtf8_of_utf16(std::u16string(wide.begin(), wide.end()));
}

std::wstring wide_from_code_page(std::string_view text, unsigned code_page) {
  // The converter treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The explicit length means that no terminator is counted, so the result's size is exactly the
  // text's.
  const int needed = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, &wide[0], needed);
  return wide;
}

unsigned user_legacy_code_page() {
  DWORD code_page = 0;
  const int got =
      GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                      reinterpret_cast<LPWSTR>(&code_page), sizeof code_page / sizeof(WCHAR));
  return got != 0 ? code_page : 0;
}

}  // namespace platform
