#pragma once

#include "reported.h"
#include "temp_tree.h"
#include "test_platform.h"

#include <cstddef>
#include <string>
#include <vector>

// Running the real executable on a tree, as a user would. A run's result is
// the program's exit status, -1 where it could not be run or did not end by
// itself.

// The executable's file name, as it is built.
std::string tool_file_name();

// Copies the tool into the tree's root and runs it from another folder, as a
// user who starts it by its full path would. A memory limit of 0 means none.
Reported<int> run_tool_in(const TempTree& tree, const std::vector<std::string>& arguments = {},
                          std::size_t memory_limit = 0);

// Why a run here cannot be held to a memory limit; null where it can.
inline const char* why_memory_cannot_be_limited() {
  if (!test_platform::kCanLimitMemory) return "no memory limit for a child here";
#ifdef ELIXIR_SANITIZED
  return "sanitizers reserve far more address space than the limit";
#else
  return nullptr;
#endif
}

// The same for a game folder given by its full path, ending in a separator.
Reported<int> run_tool_at(const std::string& folder, const std::vector<std::string>& arguments = {},
                          std::size_t memory_limit = 0);
