// Entry paths on Windows: the system's own resolution decides where a name
// leads, so that what is checked is what CreateFile will open.

#include "platform/platform.h"

#include "common/ascii.h"

#include <windows.h>

#include <string_view>

namespace platform {

namespace {

bool full_path_of(const std::string& path, std::string& full) {
  const DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return false;
  std::string buffer(needed, '\0');
  const DWORD length = GetFullPathNameA(path.c_str(), needed, &buffer[0], nullptr);
  if (length == 0 || length >= needed) return false;
  buffer.resize(length);
  full = std::move(buffer);
  return true;
}

}  // namespace

// GetFullPathNameA resolves the name as CreateFile will (it drops trailing
// dots and spaces, and some versions turn device names into \\.\ paths),
// and the result must lie strictly inside the folder.
bool resolve_entry_path(const std::string& folder, const std::string& name, std::string& path) {
  std::string full_folder;
  std::string full_entry;
  if (!full_path_of(folder, full_folder) || !full_path_of(folder + name, full_entry)) return false;
  if (full_folder.back() != kPathSeparator) full_folder += kPathSeparator;
  const bool strictly_inside =
      full_entry.size() > full_folder.size() &&
      ascii_equal_nocase(std::string_view(full_entry).substr(0, full_folder.size()), full_folder);
  if (!strictly_inside) return false;
  path = std::move(full_entry);
  return true;
}

}  // namespace platform
