// The output that an interruption names as left incomplete: a file that the
// output's open made, from that open on; a file that was there, from the
// first change of it on, its emptying too. Each case interrupts a process
// of its own (a death test) as a Ctrl+C would, and reads what the
// interruption wrote to standard error.

#include "io/output_file.h"

#include "platform/interrupts.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

constexpr char kFolderVariable[] = "ELIXIR_OUTPUT_IN_WORK_FOLDER";

// The folder that a case writes in: a tree of the test's own. A death
// test's child that is started anew (on Windows always) runs the case from
// its start: it is told the parent's folder in the environment instead of
// making one that nothing would remove once its interruption ends it.
class CaseFolder {
 public:
  CaseFolder() {
    if (const char* const parents = std::getenv(kFolderVariable)) {
      root_ = parents;
      return;
    }
    tree_.emplace();
    root_ = tree_->root();
    test_platform::set_environment(kFolderVariable, root_);
  }
  ~CaseFolder() {
    if (tree_) test_platform::set_environment(kFolderVariable, "");
  }
  CaseFolder(const CaseFolder&) = delete;
  CaseFolder& operator=(const CaseFolder&) = delete;

  std::string path(const std::string& name) const { return root_ + name; }

 private:
  std::optional<TempTree> tree_;
  std::string root_;
};

// The interruption's line for an output named `name`, as a regular
// expression that both of GoogleTest's regex flavours read.
std::string interrupted_line_of(const std::string& name) {
  return "Interrupted while writing .*" + name + ": that file is incomplete";
}

// Opens the output at `path` in a run, does `change` to it, and is
// interrupted: the process ends there.
void interrupted_after(const std::string& path,
                       const std::function<void(io::OutputFile& out)>& change) {
  platform::handle_interrupts();
  TestRun run;
  io::OutputFile out(run);
  if (!out.open(path, platform::FileIdentity{})) return;
  change(out);
  test_platform::interrupt_this_process();
}

bool any_ending(int) { return true; }

TEST(OutputInWork, ANewFileIsNamedFromItsOpenOn) {
  if (!test_platform::kInterruptsItself) GTEST_SKIP() << "this process cannot interrupt itself";
  const CaseFolder folder;
  const std::string path = folder.path("new.cfg");
  EXPECT_EXIT(interrupted_after(path, [](io::OutputFile&) {}), any_ending,
              interrupted_line_of("new\\.cfg"));
}

TEST(OutputInWork, AFileThatWasThereIsNamedFromItsEmptyingOn) {
  if (!test_platform::kInterruptsItself) GTEST_SKIP() << "this process cannot interrupt itself";
  const CaseFolder folder;
  const std::string path = folder.path("old.cfg");
  std::ofstream(test_platform::file_path(path), std::ios::binary) << "an earlier run's";
  EXPECT_EXIT(interrupted_after(path, [](io::OutputFile& out) { out.discard_old_data(); }),
              any_ending, interrupted_line_of("old\\.cfg"));
}

}  // namespace
