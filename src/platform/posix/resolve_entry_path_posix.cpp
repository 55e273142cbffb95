// Entry paths on POSIX: names come from archives made for Windows, so a
// backslash separates folders as a slash does. The name rules have checked
// the name's steps already; no link is followed.

#include "platform/platform.h"

#include "common/path_text.h"

#include <algorithm>

namespace platform {

bool resolve_entry_path(const std::string& folder, const std::string& name, std::string& path) {
  std::string relative = name;
  std::replace_if(relative.begin(), relative.end(), is_path_separator, kPathSeparator);
  path = folder + relative;
  return true;
}

}  // namespace platform
