// Length fields and counts that come from a file ask for no more memory
// than the file holds, and no offset wraps around.

#include "earc/extract_earc_archive.h"

#include "console_lines.h"
#include "fixtures.h"
#include "hostile_input.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Length fields that ask for up to 4 GiB must be checked against the file
// before any memory is asked for: the tool runs in 256 MiB of address space.
TEST(HostileInput, HugeLengthFieldsAskForNoMemory) {
  if (const char* why = why_memory_cannot_be_limited()) GTEST_SKIP() << why;
  constexpr std::size_t kLimit = std::size_t{256} << 20;
  struct HugeCase {
    const char* label;
    int stage;  // the stage that reads the file
    const char* file;
    std::string bytes;
  };
  const HugeCase cases[] = {
      {"chunk length 0xFFFFFFFF in 20 bytes", 1, "big.GZ",
       be32(0xFFFFFFFFu) + std::string(16, 'x')},
      {"entry size 0xFFFFFFFF", 2, "big.ELIXIR",
       earc_header(56, 1) + earc_row(0xFFFFFFFFu, "huge") + "abc"},
      {"entry count 0xFFFFFFFF", 2, "big.ELIXIR", earc_header(56, 0xFFFFFFFFu) + earc_row(1, "a")},
  };
  for (const HugeCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    tree.write_file(c.file, c.bytes);
    const Reported<int> run = run_tool_in(tree, {}, kLimit);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output, piped_lines(run_ending_in_stage(
                              c.stage, {progress(1, 1, tree.path(c.file)), kReadFailure})));
  }
}

// An archive of `length` bytes that begins with `head`; the rest is a hole
// that takes no room on disk. False where it cannot be written.
bool write_sparse_archive(const TempTree& tree, const std::string& name, const std::string& head,
                          std::uint64_t length) {
  test_platform::create_sparse_file(tree.path(name));
  std::fstream file(test_platform::file_path(tree.path(name)),
                    std::ios::in | std::ios::out | std::ios::binary);
  file.write(head.data(), static_cast<std::streamsize>(head.size()));
  file.seekp(static_cast<std::streamoff>(length - 1));
  file.put('\0');
  return static_cast<bool>(file.flush());
}

// An archive of 1 GiB whose table cannot fit in it is refused before any
// memory is taken for its rows. One whose table fits takes its rows' memory
// (1 GiB less 36 bytes here, of zeros): where there is none, the run ends
// with its line and status 0. The tool runs in 200 MiB of address space.
TEST(HostileInput, AnEntryCountTakesNoMoreMemoryThanItsArchiveHolds) {
  if (const char* why = why_memory_cannot_be_limited()) GTEST_SKIP() << why;
  constexpr std::size_t kLimit = std::size_t{200} << 20;
  constexpr std::uint64_t kLength = std::uint64_t{1} << 30;
  constexpr std::uint32_t kRowsThatFit = 19173960;  // 28 + 56 x 19,173,960 = 1,073,741,788
  struct CountCase {
    const char* label;
    std::uint32_t count;
    const char* line;
  };
  const CountCase cases[] = {
      {"count 0xFFFFFFFF", 0xFFFFFFFFu, kReadFailure},
      {"one row more than fit", kRowsThatFit + 1, kReadFailure},
      {"a count that fits", kRowsThatFit, kOutOfMemory},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    ASSERT_TRUE(write_sparse_archive(tree, "big.ELIXIR", earc_header(0, c.count), kLength))
        << "cannot write a 1 GiB sparse archive here";
    const Reported<int> run = run_tool_in(tree, {}, kLimit);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output, piped_lines(run_ending_in_stage(
                              2, {progress(1, 1, tree.path("big.ELIXIR")), c.line})));
  }
}

TEST(HostileInput, DataOffsetNearTheTopDoesNotWrapAround) {
  // 0xFFFFFFF0 + 28 wraps to 12 in 32 bits, which would read the header.
  const TempTree tree;
  const std::string archive = earc_header(0xFFFFFFF0u, 1) + earc_row(4, "far");
  tree.write_file("a.ELIXIR", archive);
  const Reported<bool> extracted = extract(tree.path("a.ELIXIR"));
  EXPECT_FALSE(extracted.result);
  EXPECT_EQ(extracted.output, lines({kReadFailure}));
  EXPECT_EQ(tree.read_file("a/far"), "");
}

// 100,000 entries natively; fewer where creating a file is slow.
TEST(HostileInput, ArchiveOfAHundredThousandEntries) {
  const int count = static_cast<int>(test_platform::kManyFiles);
  std::vector<EarcEntryFixture> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back({"e" + std::to_string(i), i % 3 == 0 ? "" : std::to_string(i)});
  }
  const TempTree tree;
  tree.write_file("many.ELIXIR", earc_archive(entries));
  const Reported<bool> extracted = extract(tree.path("many.ELIXIR"));
  EXPECT_TRUE(extracted.result);
  EXPECT_EQ(extracted.output, "");
  EXPECT_EQ(tree.read_file("many/e0"), "");
  EXPECT_EQ(tree.read_file("many/e1"), "1");
  const int last = count - 1;
  EXPECT_EQ(tree.read_file("many/e" + std::to_string(last)),
            last % 3 == 0 ? "" : std::to_string(last));
  EXPECT_EQ(tree.listing().size(), 2u + test_platform::kManyFiles);
}

}  // namespace
