#include "platform/process.h"

#include "platform/windows/handle_identity.h"
#include "platform/windows/wide_conversion.h"
#include "text/extended_path.h"

#include <windows.h>

#include <iostream>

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

namespace {

// A folder's identity, by a handle that may only read its attributes.
FileIdentity folder_identity(const std::wstring& path) {
  const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  const FileIdentity identity = identity_of_handle(handle);
  CloseHandle(handle);
  return identity;
}

}  // namespace

bool is_working_folder(const std::string& folder) {
  const FileIdentity here = folder_identity(L".");
  const FileIdentity there = folder_identity(extended_wide_path(folder));
  return !here.known() || !there.known() || here == there;
}

const Elevation kElevation = Elevation::administrator;

// A token that cannot be asked is taken as not elevated: the remedy that
// offers elevation is then shown where it may help.
bool runs_elevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool asked =
      GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
  CloseHandle(token);
  return asked && elevation.TokenIsElevated != 0;
}

void ignore_broken_pipes() {}

namespace {

// A handle that names no open object: none was given, or the value given is
// no handle of this process, and a file opened later could get that value.
bool names_nothing(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return true;
  SetLastError(NO_ERROR);
  return GetFileType(handle) == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR;
}

}  // namespace

// Handles are not taken lowest first as POSIX descriptors are, so nothing is
// opened in a missing stream's place: the stream is put in its failed state,
// in which it writes nothing, and its handle is set to none, so that a value
// that a file opened later may get is never written through
// (GetStdHandle then gives null to the console's writes and the console
// control handler).
void open_missing_standard_streams() {
  const struct {
    DWORD which;
    std::ostream& stream;
  } standard[] = {{STD_OUTPUT_HANDLE, std::cout}, {STD_ERROR_HANDLE, std::cerr}};
  for (const auto& entry : standard) {
    if (!names_nothing(GetStdHandle(entry.which))) continue;
    entry.stream.setstate(std::ios::badbit);
    SetStdHandle(entry.which, nullptr);
  }
}

}  // namespace platform
