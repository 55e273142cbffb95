#include "platform/platform.h"

#include <windows.h>

namespace platform {

const char kPathSeparator = '\\';
const PathStyle kPathStyle = PathStyle::windows;

// _splitpath's capacities: _MAX_DRIVE, _MAX_DIR, _MAX_FNAME and _MAX_EXT
// less their terminators.
const PieceCapacities kPieceCapacities = {2, 255, 255, 255};

// Under the UTF-8 code page IsDBCSLeadByte is false for every byte, which is
// right: no byte of a multi-byte UTF-8 character is a separator or a dot.
bool is_lead_byte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

// The paths the tool builds hold at most MAX_PATH - 1 characters. The call
// is given far more room than that, because a narrow result that does not
// fit may come back cut at a character's boundary without a sign of it, and
// a cut path names another folder; a path too long for MAX_PATH is not used.
std::string executable_path() {
  constexpr DWORD kRoom = 32768;
  std::string buffer(kRoom, '\0');
  const DWORD length = GetModuleFileNameA(nullptr, &buffer[0], kRoom);
  if (length == 0 || length >= MAX_PATH) return {};
  buffer.resize(length);
  return buffer;
}

// A named pipe lives in \\.\pipe\, which no name inside a folder reaches.
bool can_hold_output(const std::string&) { return true; }

bool create_directory(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

}  // namespace platform
