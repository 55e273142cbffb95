#pragma once

#include "temp_tree.h"

#include <map>
#include <string>

// Every folder and file below the tree's root, files with their bytes.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const TempTree& tree);

// What is below the tree's root and outside the folder (relative, ending in '/').
Snapshot outside_of(const Snapshot& taken, const std::string& folder);
