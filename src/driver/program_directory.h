#pragma once

#include <string>

// Drive and directory of the running executable, ending in its separator;
// empty when the system cannot give the executable's path or its directory
// is too long to split. `started_as` is the program's own name as started
// (see platform::executable_path).
std::string program_directory(const std::string& started_as = "");
