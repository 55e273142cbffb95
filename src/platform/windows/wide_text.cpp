/*
 * Converts text between a given code page and UTF-16, and looks up the code page of the user's
 * locale. Both converters measure first, then fill a string of exactly that size.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace platform {

std::wstring wide_of(std::string_view text, unsigned code_page) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // A null buffer of size 0 asks for the count of UTF-16 units: the single byte E9 in code page
  // 1252 needs 1.
  const int needed = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, &wide[0], needed);
  return wide;
}

unsigned user_legacy_code_page() {
  DWORD code_page = 0;
  // The number is written straight into code_page, so the buffer is its 4 bytes, given as 2
  // WCHARs.
  const int got = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT,
                                  LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                                  reinterpret_cast<LPWSTR>(&code_page),
                                  sizeof code_page / sizeof(WCHAR));
  return got != 0 ? code_page : 0;
}

std::string narrow_of(std::wstring_view wide, unsigned code_page) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // Counts bytes, not characters: one unit, U+20AC, needs 3 in UTF-8.
  const int needed =
      WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string text(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), size, &text[0], needed, nullptr, nullptr);
  return text;
}

}  // namespace platform
