// Entry paths on POSIX: names come from archives made for Windows, so a
// backslash separates folders as a slash does. The name's steps have been
// checked already; no link is followed.

#include "platform/platform.h"

#include <algorithm>

namespace platform {

bool resolve_entry_path(const std::string& folder, const std::string& name, std::string& path) {
  std::string relative = name;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  path = folder + relative;
  return true;
}

}  // namespace platform
