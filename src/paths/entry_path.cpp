/*
 * Tests the name as text first, then has the platform resolve it, and returns the path that
 * produced.
 */
#include "paths/entry_path.h"

#include "paths/name_rules.h"
#include "platform/platform.h"

std::optional<std::string> path_below(const std::string& folder, const std::string& name) {
  std::string path;
  if (!names_place_below(platform::as_utf8(name), platform::kPathStyle) ||
      !platform::resolve_entry_path(folder, name, path)) {
    return std::nullopt;
  }
  return path;
}
