#pragma once

#include <optional>
#include <string>

// Where a file or folder called `name` inside `folder` (a path that ends in a
// separator) is opened or made: the name must pass the name rules of the
// system's style (paths/name_rules.h), and the system must resolve it to a
// place strictly inside the folder. The path given is the one that was
// checked, to be used as it is. Nothing for a name that fails either test.
// Serves an archive's stem, for the archive's folder, and an entry's name.
std::optional<std::string> path_below(const std::string& folder, const std::string& name);
