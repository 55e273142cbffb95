#pragma once

#include <string>
#include <vector>

// Full paths in the order in which they are to be processed.
using PathList = std::vector<std::string>;
