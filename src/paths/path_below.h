#pragma once

#include <optional>
#include <string>

// Where the tool makes or opens a file or folder called `name` inside
// `folder` (a path that ends in a separator, as the system listed it): the
// name must pass the name rules of the system's style, and its steps are
// made as made_name() gives them, joined to the folder as it stands. The
// path given is the one to open or create, as it is. Nothing for a name
// that the rules refuse. Serves a stage-1 output's name, an archive's stem
// for the archive's folder, and an entry's name. report/cause.h says in
// words why a name is refused.
std::optional<std::string> path_below(const std::string& folder, const std::string& name);
// The same, made in `path`, whose room a caller that makes a path for every
// entry of an archive keeps; false, `path` holding nothing of use, for a
// name that the rules refuse.
bool make_path_below(const std::string& folder, const std::string& name, std::string& path);
