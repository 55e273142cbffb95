/*
 * Keeps the calling thread's last Windows error as a code, sorts codes into the kinds that callers
 * tell apart, and words one for the user. last() has to come straight after the failed call, since
 * a later system call may replace the code.
 */
#include "platform/system_error.h"

#include "common/messages.h"
#include "platform/windows/wide_conversion.h"

#include <fmt/format.h>
#include <windows.h>

namespace platform {

SystemError SystemError::last() { return SystemError{static_cast<long>(GetLastError())}; }

bool SystemError::means_exists() const {
  return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
}

bool SystemError::means_denied() const {
  return code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT ||
         code == ERROR_PRIVILEGE_NOT_HELD;
}

// MinGW's headers lack the quota's code.
constexpr long kDiskQuotaExceeded = 1295;

bool SystemError::means_full() const {
  return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL || code == kDiskQuotaExceeded;
}

// Language 0: the user's own language, or the system's where the message
// has no text in it.
std::string text_of(SystemError error) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores the address of its own buffer in `text`, hence the
  // cast; LocalFree releases it once the words are copied.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error.code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
  if (text != nullptr) LocalFree(text);
  // System messages end in a line break: "Access is denied.\r\n" loses both units here.
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) {
    words.pop_back();
  }
  if (words.empty()) return fmt::format(FMT_STRING(message::kWindowsErrorNumber), error.code);
  return fmt::format(FMT_STRING(message::kWindowsError), narrow_name(words), error.code);
}

}  // namespace platform
