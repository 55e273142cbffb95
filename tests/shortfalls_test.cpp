// What a run passes over at the cost of data, which is no failure: each is
// told on standard error where it happens and counted for the verdict,
// while standard output stays as it is. Bytes after a stream that are no
// stream cost nothing and are not told.

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs a table of cases in which decoding or extracting gives up some data, or meets something
// harmless that looks similar, and checks that the operation still succeeds. A case's set-up
// writes its input into a fresh temporary tree, fills in what is expected and returns the
// operation without running it. The single test body then runs that operation under capture and
// compares standard output, standard error, the listed files and the count per shortfall kind.
// Set-up has to come first, since the expected messages contain the tree's paths and offsets
// worked out from the streams it builds.
const std::string kCause = "elixir-unpack: ";
const std::string kRepair = kCause + kRemedyRepair;

// One case: the input it makes below the tree, the lines it prints, the
// files it leaves and the shortfall the verdict counts, if any.
struct Expected {
  std::vector<std::string> output;
  std::vector<std::string> errors;
  // Files listed here are read back and compared; one that is left out goes unnoticed, so an empty
  // list checks no content.
  std::vector<std::pair<std::string, std::string>> files;  // path in the tree, content
  int counted = -1;                                        // a Shortfall, or -1 for none
};

struct Case {
  // Becomes part of the test's name, so it must be unique and hold just letters, digits and
  // underscores, as GoogleTest requires.
  std::string name;
  std::function<Operation(const TempTree& tree, Expected& expected)> set_up;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"ChunkPassedOverInTheMiddle",
       [](const TempTree& tree, Expected& expected) {
         const std::string first = zlib_stream(std::string(100000, 'a'));
         // The middle chunk holds a gzip stream where a zlib one belongs. Its first two bytes,
         // 0x1f 0x8b, make 8075, which is no multiple of 31, so zlib rejects the header after
         // reading 2 bytes. The chunk's offset counts the first chunk's 4-byte size field as well
         // as its stream.
         tree.write_file("m.GZ", chunked_file({first, gzip_stream("lost"), zlib_stream("c")}));
         expected = {{" total_in = 2"},
                     {kCause + tree.path("m.GZ") + ": damaged data, passed over: " +
                          tree.path("m") + " lacks the data of chunk 2 at byte " +
                          std::to_string(4 + first.size()) + " (zlib: incorrect header check)",
                      kRepair},
                     {{"m", std::string(100000, 'a') + "c"}},
                     static_cast<int>(Shortfall::chunk_passed_over)};
         return decoding(tree.path("m.GZ"));
       }},
      {"StreamCutShortInsideItsChunk",
       [](const TempTree& tree, Expected& expected) {
         const std::string data = sample_bytes(200000);
         std::string stream = zlib_stream(data);
         // Cut before the chunk is framed, so the size field matches the shortened stream: the
         // chunk is whole and the zlib stream in it is not.
         stream.resize(stream.size() - 100);
         tree.write_file("s.GZ", chunked_file({stream}));
         expected = {{},
                     {kCause + tree.path("s.GZ") + ": damaged data, cut short: " + tree.path("s") +
                          " lacks the rest of chunk 1 at byte 0, which ends before its zlib "
                          "stream does",
                      kRepair},
                     {},
                     static_cast<int>(Shortfall::stream_cut_short)};
         return decoding(tree.path("s.GZ"));
       }},
      {"SecondStreamInOneChunk",
       [](const TempTree& tree, Expected& expected) {
         const std::string first = zlib_stream("ab");
         // Both streams share one chunk. The byte in the message counts from the start of the
         // chunk's data, so it is the first stream's length without the 4-byte size field.
         tree.write_file("t.GZ", chunked_file({first + zlib_stream("cd")}));
         expected = {{},
                     {kCause + tree.path("t.GZ") + ": data left out: " + tree.path("t") +
                      " lacks what chunk 1 at byte 0 holds after its zlib stream, a second one "
                      "at its byte " +
                      std::to_string(first.size()) + ", which is not decoded"},
                     {{"t", "ab"}},
                     static_cast<int>(Shortfall::second_stream)};
         return decoding(tree.path("t.GZ"));
       }},
      {"PaddingAfterTheStreamIsNoLoss",
       [](const TempTree& tree, Expected& expected) {
         tree.write_file("p.GZ", chunked_file({zlib_stream("ab") + std::string(16, '\0'),
                                               zlib_stream("cd") + "trailing text"}));
         expected = {{}, {}, {{"p", "abcd"}}, -1};
         return decoding(tree.path("p.GZ"));
       }},
      {"EntryReplacesAnEarlierOneOfTheSameName",
       [](const TempTree& tree, Expected& expected) {
         // The repeated name is not next to its first use, and entries are numbered from 1: the
         // third replaces the first, while b.txt between them stays.
         tree.write_file("r.ELIXIR",
                         earc_archive({{"a.txt", "one"}, {"b.txt", "bee"}, {"a.txt", "two"}}));
         expected = {{},
                     {kCause + tree.path("r.ELIXIR") +
                      ": entry 3 replaces entry 1 of the same "
                      "name"},
                     {{"r/a.txt", "two"}, {"r/b.txt", "bee"}},
                     static_cast<int>(Shortfall::entry_replaced)};
         return extracting(tree.path("r.ELIXIR"));
       }},
      {"NamesTheFileSystemTakesForOne",
       [](const TempTree& tree, Expected& expected) {
         tree.write_file("c.ELIXIR", earc_archive({{"Read.me", "one"}, {"READ.ME", "two"}}));
         // A file system blind to case (Windows) writes one file twice.
         if (test_platform::kWindowsNames) {
           expected = {
               {},
               {kCause + tree.path("c.ELIXIR") + ": entry 2 replaces entry 1 of the same name"},
               {{"c/Read.me", "two"}},
               static_cast<int>(Shortfall::entry_replaced)};
         } else {
           expected = {{}, {}, {{"c/Read.me", "one"}, {"c/READ.ME", "two"}}, -1};
         }
         return extracting(tree.path("c.ELIXIR"));
       }},
  };
  return table;
}

class Shortfalls : public testing::TestWithParam<Case> {};

TEST_P(Shortfalls, ToldOnStandardErrorAndCountedWithTheOutputUnchanged) {
  const TempTree tree;
  Expected expected;
  // Runs outside the capture, so that what is captured comes from the operation alone.
  const Operation operation = GetParam().set_up(tree, expected);
  TestRun test_run;
  const Reported<bool> run = run_reported([&] { return operation(test_run); });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.output, lines(expected.output));
  EXPECT_EQ(run.errors, lines(expected.errors));
  for (const auto& [name, content] : expected.files) EXPECT_EQ(tree.read_file(name), content);
  // Goes through the kinds one by one, so a shortfall counted twice or under the wrong kind fails
  // too. With -1 no kind matches, and each count must be 0.
  for (std::size_t kind = 0; kind < kShortfallKinds; ++kind) {
    const auto shortfall = static_cast<Shortfall>(kind);
    EXPECT_EQ(test_run.shortfalls().of(shortfall),
              static_cast<int>(kind) == expected.counted ? 1u : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Shortfalls, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

}  // namespace
