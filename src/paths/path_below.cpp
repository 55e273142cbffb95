#include "paths/path_below.h"

#include "platform/names.h"
#include "text/name_rules.h"

std::optional<std::string> path_below(const std::string& folder, const std::string& name) {
  const PathStyle style = platform::kPathStyle;
  if (!names_place_below(name, style)) return std::nullopt;
  const std::string made = made_name(name, style);
  // A second line of defence: what is added to the folder must itself be an
  // admitted name in the form the tool makes, so that nothing it adds can
  // lead out of the folder or be read by the system as something else.
  if (!names_place_below(made, style) || made_name(made, style) != made) return std::nullopt;
  return folder + made;
}
