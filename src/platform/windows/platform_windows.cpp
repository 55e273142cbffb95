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

}  // namespace platform
