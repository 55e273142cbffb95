#include "platform/platform.h"

#include "text/path_text.h"
#include "text/extended_path.h"
#include "platform/windows/system_path.h"

#include <windows.h>

#include <string>

namespace platform {

const char kPathSeparator = '\\';
const PathStyle kPathStyle = PathStyle::windows;

// The system's own limits, in the tool's narrow form, where a UTF-16 unit
// takes at most three bytes: a path of 32,767 units, a name of 255.
const PieceCapacities kPieceCapacities = {2, 3 * 32767, 3 * 255, 3 * 255};

// The buffer grows until the whole path fits: a cut path would name
// another folder.
std::string executable_path(const std::string&) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD room = static_cast<DWORD>(buffer.size());
    const DWORD length = GetModuleFileNameW(nullptr, &buffer[0], room);
    if (length == 0) return {};
    if (length < room) {
      buffer.resize(length);
      return without_extended_prefix(narrow_name(buffer));
    }
    if (room >= 1u << 16) return {};
    buffer.resize(std::size_t{room} * 2);
  }
}

// The folder is named without its closing separator.
bool create_directory(const std::string& path, SystemError& error) {
  std::string_view folder = path;
  while (folder.size() > 1 && is_path_separator(folder.back())) folder.remove_suffix(1);
  const std::wstring wide = system_path(folder);
  if (wide.empty()) {
    error = SystemError{ERROR_BAD_PATHNAME};
    return false;
  }
  if (CreateDirectoryW(wide.c_str(), nullptr) != FALSE) return true;
  error = SystemError::last();
  return false;
}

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
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error.code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
  if (text != nullptr) LocalFree(text);
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) {
    words.pop_back();
  }
  const std::string number = "(Windows error " + std::to_string(error.code) + ")";
  return words.empty() ? number : narrow_name(words) + " " + number;
}

}  // namespace platform
