// The stream over an open file that the format readers take: every mix of
// short and long reads and of seeks, inside and outside what its buffer
// holds, gives the file's own bytes at the file's own positions.

#include "platform/file_stream.h"
#include "platform/platform.h"

#include "fixtures.h"
#include "temp_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBuffer = 4096;

// A seek to `position` (none where negative), then a read of `count` bytes.
struct Step {
  long long position;
  std::size_t count;
};

struct StepsCase {
  const char* label;
  std::vector<Step> steps;
};

void expect_file_bytes(const StepsCase& c, const TempTree& tree, const std::string& bytes) {
  SCOPED_TRACE(c.label);
  platform::File file = platform::File::open_input(tree.path("data"));
  ASSERT_TRUE(file.is_open());
  platform::FileInputStream in(file, kBuffer);
  std::uint64_t expected_position = 0;
  for (const Step& step : c.steps) {
    if (step.position >= 0) {
      in.clear();
      ASSERT_TRUE(in.seekg(step.position));
      expected_position = static_cast<std::uint64_t>(step.position);
    }
    EXPECT_EQ(static_cast<std::uint64_t>(in.tellg()), expected_position);
    std::string read(step.count, '\0');
    in.read(&read[0], static_cast<std::streamsize>(step.count));
    const std::size_t left =
        expected_position < bytes.size() ? bytes.size() - expected_position : 0;
    const std::size_t got = std::min(step.count, left);
    EXPECT_EQ(static_cast<std::size_t>(in.gcount()), got);
    const std::string want = got > 0 ? bytes.substr(expected_position, got) : std::string();
    EXPECT_TRUE(read.substr(0, got) == want)
        << "at " << expected_position << ", " << step.count << " bytes";
    expected_position += got;
  }
}

TEST(FileReadBuffer, ReadsAndSeeksGiveTheFilesBytes) {
  const TempTree tree;
  const std::string bytes = sample_bytes(10 * kBuffer + 123);
  tree.write_file("data", bytes);
  const std::vector<StepsCase> cases = {
      {"small reads in a row", {{-1, 4}, {-1, 56}, {-1, 1000}, {-1, 3036}, {-1, 7}}},
      {"a read of exactly the buffer", {{-1, kBuffer}, {-1, kBuffer}, {-1, 1}}},
      {"a long read after a short one", {{-1, 10}, {-1, 5 * kBuffer + 17}, {-1, 9}}},
      {"the whole file and past its end", {{-1, 12 * kBuffer}}},
      {"seeks forward inside the buffer", {{-1, 4}, {100, 8}, {2000, 16}, {4095, 2}}},
      {"a seek back inside the buffer", {{-1, 3000}, {1000, 100}, {0, 4}}},
      {"seeks past the buffer, both ways", {{-1, 4}, {9 * kBuffer, 40}, {5, 5}, {kBuffer, 1}}},
      {"a seek to the end and past it", {{static_cast<long long>(bytes.size()), 10},
                                          {static_cast<long long>(bytes.size()) + 50, 1},
                                          {3, 3}}},
  };
  for (const StepsCase& c : cases) expect_file_bytes(c, tree, bytes);
}

TEST(FileReadBuffer, TheEndIsTheFilesLength) {
  const TempTree tree;
  tree.write_file("data", std::string(5000, 'x'));
  platform::File file = platform::File::open_input(tree.path("data"));
  ASSERT_TRUE(file.is_open());
  platform::FileInputStream in(file, kBuffer);
  char four[4];
  in.read(four, 4);
  EXPECT_EQ(static_cast<std::uint64_t>(in.seekg(0, std::ios::end).tellg()), 5000u);
  EXPECT_EQ(static_cast<std::uint64_t>(in.seekg(-10, std::ios::end).tellg()), 4990u);
  EXPECT_EQ(static_cast<std::uint64_t>(in.seekg(5, std::ios::cur).tellg()), 4995u);
}

}  // namespace
