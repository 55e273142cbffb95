// Entry paths on POSIX: names come from archives made for Windows, so a
// backslash separates folders as a slash does.

#include "platform/platform.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// Resolution is lexical: no link is followed. A ".." step is refused
// wherever it stands, even where it would lexically stay inside the folder:
// after a link to a folder elsewhere, the system climbs from that folder, not
// from the lexical parent.
bool stays_strictly_inside(std::string_view relative) {
  bool names_something = false;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    const std::string_view step = relative.substr(start, end - start);
    if (step == "..") return false;
    if (!step.empty() && step != ".") names_something = true;
    start = end + 1;
  }
  return names_something;  // only "." and empty steps name the folder itself
}

}  // namespace

bool resolve_entry_path(const std::string& folder, const std::string& name, std::string& path) {
  std::string relative = name;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  if (!stays_strictly_inside(relative)) return false;
  path = folder + relative;
  return true;
}

}  // namespace platform
