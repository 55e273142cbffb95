// Folder and entry names beyond ASCII. The tool takes and prints UTF-8 on
// Linux and on Windows, where its names reach the system through the wide
// calls, as UTF-16; entry names written on a
// system with a legacy code page keep the names they had there.

#include "text/utf8.h"

#include "console_lines.h"
#include "fixtures.h"
#include "snapshot.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(Utf8, WellFormedSequencesOnly) {
  struct Utf8Case {
    const char* label;
    std::string bytes;
    bool valid;
  };
  const Utf8Case cases[] = {
      {"empty", "", true},
      {"ASCII", "plain.txt", true},
      {"two bytes", "caf\xC3\xA9", true},
      {"three bytes", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0", true},
      {"four bytes", "\xF0\x9F\x8E\xAE", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"Windows-1252", "caf\xE9.txt", false},
      {"Shift-JIS", "\x83\x51\x81\x5B\x83\x80", false},
      {"lone continuation", "\x80", false},
      {"cut short at the end", "caf\xC3", false},
      {"continuation missing inside",
       "\xE3\x82"
       "a",
       false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong dot in three bytes", "\xE0\x80\xAE", false},
      {"surrogate half", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"byte FF", "\xFF", false},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.label;
  }
}

const char* const kMusic = "\xE9\x9F\xB3\xE6\xA5\xBD.pak";          // 音楽.pak
const char* const kData = "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/";  // データ/
const char* const kVoice = "\xE5\xA3\xB0";                          // 声

// A game installed under the player's own names: each tree is unpacked, the
// progress lines carry its UTF-8 paths and the outputs have UTF-8 names. The
// game folder lies below the test's own folder, and nothing else there
// appears or changes.
TEST(NamesInAnyLanguage, GameFoldersAreUnpacked) {
  const std::vector<std::string> games = {
      "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0/",  // ゲーム
      "J\xC3\xA9r\xC3\xB4me/",                  // Jérôme
      "\xF0\x9F\x8E\xAE Spiele/",               // a game controller, then "Spiele"
  };
  const std::string archive = earc_archive({{"\xE9\x9F\xB3\xE5\xA3\xB0.wav", "onsei"},  // 音声.wav
                                            {"caf\xC3\xA9.txt", "noir"}});
  for (const std::string& game : games) {
    SCOPED_TRACE(game);
    const TempTree tree;
    const std::string data = "own/" + game + kData;
    tree.make_directory(data);
    tree.write_file(data + kMusic + ".GZ", chunked_file_of({"ongaku"}));
    tree.write_file(data + kVoice + ".ELIXIR", archive);
    test_platform::copy_executable(test_platform::tool_executable(),
                                   tree.path("own/" + game + tool_file_name()));
    Snapshot expected = snapshot(tree);

    const Reported<int> run = run_tool_at(tree.path("own/" + game));
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output, piped_lines({kStageOne, kGzDescription,
                                       progress(1, 1, tree.path(data + kMusic + ".GZ")), "",
                                       kStageTwo, kElixirDescription,
                                       progress(1, 1, tree.path(data + kVoice + ".ELIXIR")), ""}));
    expected[data + kMusic] = "ongaku";
    expected[data + kVoice + "/"] = "";
    expected[data + kVoice + "/\xE9\x9F\xB3\xE5\xA3\xB0.wav"] = "onsei";
    expected[data + kVoice + "/caf\xC3\xA9.txt"] = "noir";
    EXPECT_EQ(snapshot(tree), expected);
  }
}

// Entry names that are not UTF-8, and what each becomes: on POSIX the bytes
// themselves; on Windows the name read in the user's legacy code page, which
// is the name the file has on a system that runs in that code page. An
// outcome is the file's name, empty where the entry is refused, or none where
// bytes that are no character in the code page leave it open: Windows
// versions read such bytes differently.
using Outcome = std::optional<std::string>;

struct LegacyName {
  std::string stored;
  std::string as_bytes;  // where names are bytes
  std::string western;   // read as Windows-1252
  Outcome japanese;      // read as Shift-JIS (932)
};

// The legacy code page comes from the run: CTest states the one its locale
// gives, and a run that states one the user's locale does not report is
// set up wrongly, which fails. A run by hand that states none has nothing to
// compare.
class LegacyEntryNames : public testing::Test {
 protected:
  void SetUp() override {
    if (test_platform::takes_names_as_bytes()) return;
    const char* stated = std::getenv("ELIXIR_EXPECT_LEGACY_CODE_PAGE");
    if (stated == nullptr) {
      GTEST_SKIP() << "names are read in the legacy code page, and the run states none";
    }
    code_page_ = static_cast<unsigned>(std::strtoul(stated, nullptr, 10));
    ASSERT_TRUE(code_page_ == 1252 || code_page_ == 932)
        << "no expectations for the stated legacy code page " << stated;
    ASSERT_EQ(test_platform::reported_legacy_code_page(), code_page_)
        << "the run states legacy code page " << code_page_ << ", but the user's locale reports "
        << "another: its locale is not set up";
  }

  Outcome expected_name(const LegacyName& name) const {
    if (code_page_ == 1252) return name.western;
    if (code_page_ == 932) return name.japanese;
    return name.as_bytes;
  }

  unsigned code_page_ = 0;  // 0 where names are bytes
};

// Takes out of `after` what entries with open outcomes may have made inside
// `folder`: folders, and files that hold one of `data`. Yields how many files
// it took; what is left must be what the test expects.
std::size_t take_open_outcomes(Snapshot& after, const std::string& folder,
                               const std::set<std::string>& data) {
  std::size_t files = 0;
  for (auto it = after.begin(); it != after.end();) {
    const bool inside = it->first.size() > folder.size() && it->first.rfind(folder, 0) == 0;
    const bool is_folder = it->first.back() == '/';
    if (inside && (is_folder || data.count(it->second) != 0)) {
      files += is_folder ? 0 : 1;
      it = after.erase(it);
    } else {
      ++it;
    }
  }
  return files;
}

// Takes the refusals out of a run's output and yields how many there were.
std::size_t take_refusals(std::string& output) {
  const std::string refusal = piped_lines({kCreateFailure});
  std::size_t count = 0;
  for (std::size_t at; (at = output.find(refusal)) != std::string::npos; ++count) {
    output.erase(at, refusal.size());
  }
  return count;
}

const LegacyName kGameText = {"\x83\x51\x81\x5B\x83\x80.txt",  // ゲーム.txt in Shift-JIS
                              "\x83\x51\x81\x5B\x83\x80.txt",
                              "\xC6\x92Q\xC2\x81[\xC6\x92\xE2\x82\xAC.txt",
                              "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.txt"};
// ム and メ: the bytes 0x80 and 0x81 are no UTF-8, so without the legacy
// reading both would become the same replacement characters.
const LegacyName kMu = {"\x83\x80.txt", "\x83\x80.txt", "\xC6\x92\xE2\x82\xAC.txt",
                        "\xE3\x83\xA0.txt"};
const LegacyName kMe = {"\x83\x81.txt", "\x83\x81.txt", "\xC6\x92\xC2\x81.txt", "\xE3\x83\xA1.txt"};
// café.txt in Windows-1252; in Shift-JIS 0xE9 opens a character that the dot
// cannot end.
const LegacyName kCafe = {"caf\xE9.txt", "caf\xE9.txt", "caf\xC3\xA9.txt", std::nullopt};
// A lead byte with nothing after it.
const LegacyName kCutShort = {"x\x83", "x\x83", "x\xC6\x92", std::nullopt};

// Each entry with an open outcome is refused or written inside the archive's
// folder, and nothing else changes below the test's own folder.
TEST_F(LegacyEntryNames, KeepTheNamesTheyHadOnTheirSystem) {
  const std::vector<LegacyName> names = {kGameText, kMu, kMe, kCafe, kCutShort};
  std::vector<EarcEntryFixture> entries;
  for (const LegacyName& name : names) entries.push_back({name.stored, "from " + name.western});
  const TempTree tree;
  const std::string game = "own/game/";
  tree.make_directory(game);
  tree.write_file(game + "names.ELIXIR", earc_archive(entries));
  test_platform::copy_executable(test_platform::tool_executable(),
                                 tree.path(game + tool_file_name()));
  Snapshot expected = snapshot(tree);

  Reported<int> run = run_tool_at(tree.path(game));
  const std::size_t refused = take_refusals(run.output);
  EXPECT_EQ(run.output, piped_lines({kStageOne, kGzDescription, kNothingInTree, "", kStageTwo,
                                     kElixirDescription,
                                     progress(1, 1, tree.path(game + "names.ELIXIR")), ""}));
  expected[game + "names/"] = "";
  std::set<std::string> open_data;
  for (const LegacyName& name : names) {
    const Outcome outcome = expected_name(name);
    if (outcome) expected[game + "names/" + *outcome] = "from " + name.western;
    if (!outcome) open_data.insert("from " + name.western);
  }
  Snapshot after = snapshot(tree);
  const std::size_t written = take_open_outcomes(after, game + "names/", open_data);
  EXPECT_EQ(written + refused, open_data.size());
  EXPECT_EQ(after, expected);
}

// A name that the legacy reading changes around its separators is checked as
// it is read: what is refused stays refused, and whatever is written lies in
// the archive's folder. The archive lies deeper below the test's own folder
// than any name climbs.
TEST_F(LegacyEntryNames, ReadNamesStillKeepToTheFolder) {
  const std::vector<LegacyName> names = {
      // 0x81 0x5C is one Shift-JIS character; the ".." steps after it remain.
      {"\x81\\..\\..\\escaped.txt", "", "", ""},
      // In Shift-JIS 0x81 cannot take the slash as its second byte.
      {"..\x81/escaped.txt", "", "", std::nullopt},
  };
  const std::string folder = "1/2/3/game/game/";
  for (const LegacyName& name : names) {
    SCOPED_TRACE(name.stored);
    const TempTree tree;
    tree.make_directory("1/2/3/game");
    tree.write_file("1/2/3/game/game.ELIXIR",
                    earc_archive({{"first", "1"}, {name.stored, "escaped"}}));
    test_platform::copy_executable(test_platform::tool_executable(),
                                   tree.path("1/2/3/game/" + tool_file_name()));
    Snapshot expected = snapshot(tree);

    Reported<int> run = run_tool_at(tree.path("1/2/3/game/"));
    const std::size_t refused = take_refusals(run.output);
    const Outcome outcome = expected_name(name);
    expected[folder] = "";
    expected[folder + "first"] = "1";
    Snapshot after = snapshot(tree);
    if (outcome) {
      EXPECT_EQ(refused, outcome->empty() ? 1u : 0u);
      if (!outcome->empty()) expected[folder + *outcome] = "escaped";
    } else {
      EXPECT_EQ(take_open_outcomes(after, folder, {"escaped"}) + refused, 1u);
    }
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
