// A run started with no standard output or error: whatever the tool opens
// first must not stand in for one, so a failure's lines, which have nowhere
// to go, reach no output file, and the run ends as any other.

#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

TEST(ClosedStreams, AFailureAfterAnOutputWasOpenedReachesNoOutput) {
  const TempTree tree;
  const std::string first = sample_bytes(70000, 1);
  const std::string second = sample_bytes(70000, 2);
  const std::string damaged = with_wrong_check(zlib_stream(second));
  tree.make_directory("bad");
  tree.write_file("bad/bad.GZ", chunked_file({zlib_stream(first), damaged}));
  const std::string executable = tree.root() + tool_file_name();
  test_platform::copy_executable(test_platform::tool_executable(), executable);
  const TempTree elsewhere;

  EXPECT_EQ(test_platform::run_program_without_output_streams(executable, elsewhere.root()), 0);

  // The output holds its own data alone: the first chunk's, and what the
  // damaged chunk decoded before its check failed, but no line of the
  // failure. The tree holds nothing else new.
  ASSERT_TRUE(tree.exists("bad/bad")) << "the run wrote nothing";
  const std::string written = tree.read_file("bad/bad");
  EXPECT_GE(written.size(), first.size());
  EXPECT_TRUE((first + second).compare(0, written.size(), written) == 0 &&
              written.size() <= first.size() + second.size())
      << "bad holds more than its data: ..."
      << written.substr(written.size() - std::min<std::size_t>(written.size(), 120));
  EXPECT_EQ(tree.listing(),
            (std::vector<std::string>{"bad/", "bad/bad", "bad/bad.GZ", tool_file_name()}));
  EXPECT_TRUE(elsewhere.listing().empty());
}

}  // namespace
