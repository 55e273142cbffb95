#include "platform/platform.h"

#include "common/path_text.h"
#include "platform/extended_path.h"
#include "platform/windows/system_path.h"

#include <windows.h>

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
bool create_directory(const std::string& path) {
  std::string_view folder = path;
  while (folder.size() > 1 && is_path_separator(folder.back())) folder.remove_suffix(1);
  const std::wstring wide = system_path(folder);
  return !wide.empty() && CreateDirectoryW(wide.c_str(), nullptr) != FALSE;
}

}  // namespace platform
