#include "paths/path_below.h"

#include "platform/names.h"
#include "text/name_rules.h"

#include <string_view>

bool make_path_below(const std::string& folder, const std::string& name, std::string& path) {
  const PathStyle style = platform::kPathStyle;
  if (!names_place_below(name, style)) return false;
  // No made name is longer than the name; the room of the last path made
  // is most often enough.
  if (path.capacity() < folder.size() + name.size()) path.reserve(folder.size() + name.size());
  path.assign(folder);
  append_made_name(name, style, path);
  const std::string_view made = std::string_view(path).substr(folder.size());
  // A second line of defence: what is added to the folder must itself be an
  // admitted name in the form the tool makes, so that nothing it adds can
  // lead out of the folder or be read by the system as something else. A
  // name made as it stands (most are) is the name just admitted, and made
  // as it stands again: the rules read nothing but its bytes.
  return made == name || (names_place_below(made, style) && made_name(made, style) == made);
}

std::optional<std::string> path_below(const std::string& folder, const std::string& name) {
  std::string path;
  if (!make_path_below(folder, name, path)) return std::nullopt;
  return path;
}
