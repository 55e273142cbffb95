/*
 * Runs a fresh copy of the built tool from the folder under test and collects its exit status and
 * output.
 */
#include "tool_run.h"

#include "test_platform.h"

std::string tool_file_name() {
  const std::string built = test_platform::tool_executable();
  // Without a separator, npos + 1 wraps to 0 and the whole name is kept.
  return built.substr(built.find_last_of("/\\") + 1);
}

Reported<int> run_tool_in(const TempTree& tree, const std::vector<std::string>& arguments,
                          std::size_t memory_limit) {
  return run_tool_at(tree.root(), arguments, memory_limit);
}

Reported<int> run_tool_at(const std::string& folder, const std::vector<std::string>& arguments,
                          std::size_t memory_limit) {
  const std::string executable = folder + tool_file_name();
  test_platform::copy_executable(test_platform::tool_executable(), executable);
  Reported<int> run;
  // An empty working folder, distinct from the tool's own, which must outlive the run.
  const TempTree elsewhere;
  run.result = memory_limit == 0
                   ? test_platform::run_program(executable, arguments, elsewhere.root(), run.output)
                   : test_platform::run_program_with_memory_limit(
                         executable, arguments, elsewhere.root(), run.output, memory_limit);
  return run;
}
