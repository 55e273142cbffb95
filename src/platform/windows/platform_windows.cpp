#include "platform/platform.h"

#include <windows.h>

namespace platform {

const char kPathSeparator = '\\';

// _splitpath's capacities: _MAX_DRIVE, _MAX_DIR, _MAX_FNAME and _MAX_EXT
// less their terminators.
const PieceCapacities kPieceCapacities = {2, 255, 255, 255};

// Under the UTF-8 code page IsDBCSLeadByte is false for every byte, which is
// right: no byte of a multi-byte UTF-8 character is a separator or a dot.
bool is_lead_byte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

std::string executable_path() {
  char buffer[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(buffer, length);
}

bool create_directory(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

bool directory_identity(const std::string& path, DirectoryIdentity& identity) {
  // FILE_FLAG_BACKUP_SEMANTICS lets CreateFile open a folder; no access right
  // is asked for, only the handle's identity.
  const HANDLE handle =
      CreateFileA(path.empty() ? "." : path.c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info) != FALSE;
  CloseHandle(handle);
  if (!known) return false;
  identity.volume = info.dwVolumeSerialNumber;
  identity.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return true;
}

}  // namespace platform
