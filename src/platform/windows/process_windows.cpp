#include "platform/process.h"

#include "platform/windows/wide_conversion.h"
#include "text/extended_path.h"

#include <windows.h>

namespace platform {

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

const Elevation kElevation = Elevation::administrator;

// A token that cannot be asked is taken as not elevated: the remedy that
// offers elevation is then shown where it may help.
bool system_runs_elevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool asked =
      GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
  CloseHandle(token);
  return asked && elevation.TokenIsElevated != 0;
}

}  // namespace platform
