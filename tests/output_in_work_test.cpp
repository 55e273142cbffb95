// The output that an interruption names as left incomplete: a file that the
// output's open made, from that open on; a file that was there, from the
// first change of it on, its emptying too. Each case interrupts a process
// of its own (a death test) as a Ctrl+C would, and reads what the
// interruption wrote to standard error.

#include "io/output_file.h"

#include "platform/interrupts.h"
#include "platform/names.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Where the stages are when the output is in work: none (stage 0), or a
// stage's number and the file's of the stage's count.
struct InWork {
  std::uint32_t stage = 0;
  std::uint32_t file = 0;
  std::uint32_t count = 0;
};

// Opens the output at `path` in a run, does `change` to it, and is
// interrupted: the process ends there.
void interrupted_after(const std::string& path,
                       const std::function<void(io::OutputFile& out)>& change,
                       const InWork& in_work = {}) {
  platform::handle_interrupts();
  TestRun run;
  if (in_work.stage != 0) run.note_file_in_work(in_work.stage, in_work.file, in_work.count);
  io::OutputFile out(run);
  if (!out.open(path, platform::FileIdentity{})) return;
  change(out);
  test_platform::interrupt_this_process();
}

bool any_ending(int) { return true; }

// A regular expression that both flavours read as `text` itself, for text of
// printable ASCII.
std::string literally(const std::string& text) {
  std::string pattern;
  for (const char c : text) {
    if (std::string_view(".+*?^$()[]{}|\\").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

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

// The line tells how far the run got, where it runs stages, and what to do
// with the output: an output whose name ends in an extension that the run
// reads is to be deleted first, one in a folder named so is not.
TEST(OutputInWork, TheLineTellsWhereTheRunIsAndWhatToDo) {
  if (!test_platform::kInterruptsItself) GTEST_SKIP() << "this process cannot interrupt itself";
  const CaseFolder folder;
  std::filesystem::create_directories(test_platform::file_path(folder.path("inner.GZ")));
  const std::string again = "delete it, then run the tool again";
  const std::string whole = "run the tool again to unpack it whole";
  const struct {
    std::string name;
    InWork in_work;
    std::string line;
  } cases[] = {
      {"plain.cfg", {}, "Interrupted while writing {}: that file is incomplete; " + whole},
      {"data.bin",
       {2, 3, 40},
       "Interrupted in stage 2, at file 3 of 40, while writing {}: that file is incomplete; " +
           whole},
      {"inner.GZ.GZ",
       {1, 7, 9},
       "Interrupted in stage 1, at file 7 of 9, while writing {}: that file is incomplete; " +
           again},
      {"archive.elixir", {}, "Interrupted while writing {}: that file is incomplete; " + again},
      {std::string("inner.GZ") + platform::kPathSeparator + "plain",
       {},
       "Interrupted while writing {}: that file is incomplete; " + whole},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.path(c.name);
    const std::string line =
        c.line.substr(0, c.line.find("{}")) + path + c.line.substr(c.line.find("{}") + 2);
    EXPECT_EXIT(interrupted_after(
                    path, [](io::OutputFile&) {}, c.in_work),
                any_ending, literally(line));
  }
}

// A name as the line shows it: what would steer a terminal, or show as
// nothing, written out as in every line of standard error, right up to the
// words after it.
struct ShownName {
  std::string name;
  std::string shown;
};

std::vector<ShownName> shown_names() {
  std::vector<ShownName> names = {
      {"zero\xE2\x80\x8Bwidth.cfg", "zero<U+200B>width.cfg"},
      {"turned\xE2\x80\xAEgfc.exe", "turned<U+202E>gfc.exe"},
  };
  // Windows holds no control character, '<' or stray byte in a name.
  if (!test_platform::kWindowsNames) {
    names.push_back({"bell\x07.cfg", "bell<U+0007>.cfg"});
    names.push_back({"a<U+001B>.cfg", "a<U+003C>U+001B>.cfg"});
    names.push_back({"ends in <U+1B", "ends in <U+1B"});
    names.push_back({"stray\xFF", "stray<0xFF>"});
  }
  return names;
}

TEST(OutputInWork, TheLineWritesANamesControlsOut) {
  if (!test_platform::kInterruptsItself) GTEST_SKIP() << "this process cannot interrupt itself";
  const CaseFolder folder;
  for (const ShownName& name : shown_names()) {
    SCOPED_TRACE(name.shown);
    EXPECT_EXIT(interrupted_after(folder.path(name.name), [](io::OutputFile&) {}), any_ending,
                literally("Interrupted while writing " + folder.path(name.shown) +
                          ": that file is incomplete; run the tool again"));
  }
}

}  // namespace
