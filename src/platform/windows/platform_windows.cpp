#include "platform/platform.h"

#include <windows.h>

namespace platform {

const char kPathSeparator = '\\';

// _splitpath's capacities: _MAX_DRIVE, _MAX_DIR, _MAX_FNAME and _MAX_EXT
// less their terminators.
const PieceCapacities kPieceCapacities = {2, 255, 255, 255};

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

}  // namespace platform
