// The stream over an open file that the format readers take: every mix of
// short and long reads and of seeks, inside and outside what its buffer
// holds, gives the file's own bytes at the file's own positions.

#include "io/file_stream.h"
#include "platform/fs.h"

#include "fixtures.h"
#include "temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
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
  io::FileInputStream in(file, kBuffer);
  std::uint64_t expected_position = 0;
  // A case ends at its first wrong step: the steps after it build on it.
  for (std::size_t k = 0; k < c.steps.size(); ++k) {
    const Step& step = c.steps[k];
    SCOPED_TRACE("step " + std::to_string(k));
    in.clear();  // a read past the end fails the stream
    if (step.position >= 0) {
      ASSERT_TRUE(in.seekg(step.position));
      expected_position = static_cast<std::uint64_t>(step.position);
    }
    ASSERT_EQ(static_cast<std::uint64_t>(in.tellg()), expected_position);
    std::string read(step.count, '\0');
    in.read(&read[0], static_cast<std::streamsize>(step.count));
    const std::size_t left =
        expected_position < bytes.size() ? bytes.size() - expected_position : 0;
    const std::size_t got = std::min(step.count, left);
    ASSERT_EQ(static_cast<std::size_t>(in.gcount()), got);
    const std::string want = got > 0 ? bytes.substr(expected_position, got) : std::string();
    ASSERT_TRUE(read.substr(0, got) == want)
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
      // The long read goes past the buffer, which must not be taken to hold
      // the bytes just before the file's position.
      {"a seek back after a long read",
       {{-1, 10}, {-1, 2 * kBuffer - 10}, {2 * kBuffer - 100, 100}}},
      {"a seek to the end and past it",
       {{static_cast<long long>(bytes.size()), 10},
        {static_cast<long long>(bytes.size()) + 50, 1},
        {3, 3}}},
  };
  for (const StepsCase& c : cases) expect_file_bytes(c, tree, bytes);
}

// Random reads and seeks, each checked against the file's own bytes. The
// reads are short, about the buffer's size and longer, so that they come
// from the buffer, refill it and pass it by; most seeks land near the
// position, inside what the buffer may hold or just past it. Seeded, so
// that a failing round is the same on every run.
StepsCase random_steps(std::uint32_t seed, std::size_t rounds, std::size_t file_size) {
  std::mt19937 random(seed);
  const auto below = [&random](std::size_t bound) {
    return bound == 0 ? std::size_t{0} : static_cast<std::size_t>(random() % bound);
  };
  StepsCase c{"random reads and seeks", {}};
  long long position = 0;
  for (std::size_t round = 0; round < rounds; ++round) {
    Step step{-1, 0};
    switch (below(4)) {
      case 0:
        break;
      case 1:
        step.position = static_cast<long long>(below(file_size + 100));
        break;
      default: {
        const long long near = position + static_cast<long long>(below(4 * kBuffer)) -
                               static_cast<long long>(3 * kBuffer);
        step.position = near < 0 ? 0 : near;
      }
    }
    const std::size_t reach[] = {16, kBuffer + 16, 3 * kBuffer};
    step.count = below(reach[below(3)]);
    if (step.position >= 0) position = step.position;
    position = std::min<long long>(position + static_cast<long long>(step.count),
                                   static_cast<long long>(file_size));
    c.steps.push_back(step);
  }
  return c;
}

TEST(FileReadBuffer, RandomReadsAndSeeksGiveTheFilesBytes) {
  const TempTree tree;
  const std::string bytes = sample_bytes(10 * kBuffer + 123);
  tree.write_file("data", bytes);
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    expect_file_bytes(random_steps(seed, 2000, bytes.size()), tree, bytes);
  }
}

TEST(FileReadBuffer, TheEndIsTheFilesLength) {
  const TempTree tree;
  tree.write_file("data", std::string(5000, 'x'));
  platform::File file = platform::File::open_input(tree.path("data"));
  ASSERT_TRUE(file.is_open());
  io::FileInputStream in(file, kBuffer);
  char four[4];
  in.read(four, 4);
  EXPECT_EQ(static_cast<std::uint64_t>(in.seekg(0, std::ios::end).tellg()), 5000u);
  EXPECT_EQ(static_cast<std::uint64_t>(in.seekg(-10, std::ios::end).tellg()), 4990u);
  EXPECT_EQ(static_cast<std::uint64_t>(in.seekg(5, std::ios::cur).tellg()), 4995u);
}

}  // namespace
