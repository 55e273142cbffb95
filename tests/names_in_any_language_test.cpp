// Folder and entry names beyond ASCII. The tool takes and prints UTF-8 on
// Linux and, through its manifest, on Windows; entry names written on a
// system with a legacy code page keep the names they had there.

#include "platform/utf8.h"

#include "fixtures.h"
#include "snapshot.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
      {"continuation missing inside", "\xE3\x82" "a", false},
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

const char* const kMusic = "\xE9\x9F\xB3\xE6\xA5\xBD.pak";  // 音楽.pak
const char* const kData = "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/";  // データ/
const char* const kVoice = "\xE5\xA3\xB0";  // 声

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

    const ToolRun run = run_tool_at(tree.path("own/" + game));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              lines({"STAGE 1", "Processing .GZ files...",
                     progress(1, 1, tree.path(data + kMusic + ".GZ")), "", "STAGE 2",
                     "Processing .ELIXIR files...",
                     progress(1, 1, tree.path(data + kVoice + ".ELIXIR")), ""}));
    expected[data + kMusic] = "ongaku";
    expected[data + kVoice + "/"] = "";
    expected[data + kVoice + "/\xE9\x9F\xB3\xE5\xA3\xB0.wav"] = "onsei";
    expected[data + kVoice + "/caf\xC3\xA9.txt"] = "noir";
    EXPECT_EQ(snapshot(tree), expected);
  }
}

// Entry names that are not UTF-8, and what each becomes: on POSIX (and on
// Windows without the UTF-8 code page) the bytes themselves; under the UTF-8
// code page the name read in the user's legacy code page, which is the name
// the tool gave the file there before.
struct LegacyName {
  std::string stored;
  std::string as_bytes;  // where names are bytes
  std::string western;   // read as Windows-1252
  std::string japanese;  // read as Shift-JIS (932)
};

class LegacyEntryNames : public testing::Test {
 protected:
  void SetUp() override {
    const char* expected = std::getenv("ELIXIR_EXPECT_LEGACY_CODE_PAGE");
    code_page_ = test_platform::legacy_code_page();
    if (expected != nullptr && std::to_string(code_page_) != expected) {
      FAIL() << "the legacy code page is " << code_page_ << ", not " << expected;
    }
    if (code_page_ != 0 && code_page_ != 1252 && code_page_ != 932) {
      GTEST_SKIP() << "no expectations for legacy code page " << code_page_;
    }
  }

  // The name the entry's file gets here; empty where there is none.
  std::string expected_name(const LegacyName& name) const {
    if (code_page_ == 1252) return name.western;
    if (code_page_ == 932) return name.japanese;
    return name.as_bytes;
  }

  unsigned code_page_ = 0;
};

const LegacyName kGameText = {"\x83\x51\x81\x5B\x83\x80.txt",  // ゲーム.txt in Shift-JIS
                              "\x83\x51\x81\x5B\x83\x80.txt",
                              "\xC6\x92Q\xC2\x81[\xC6\x92\xE2\x82\xAC.txt",
                              "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.txt"};
// ム and メ: the bytes 0x80 and 0x81 are no UTF-8, so without the legacy
// reading both would become the same replacement characters.
const LegacyName kMu = {"\x83\x80.txt", "\x83\x80.txt", "\xC6\x92\xE2\x82\xAC.txt", "\xE3\x83\xA0.txt"};
const LegacyName kMe = {"\x83\x81.txt", "\x83\x81.txt", "\xC6\x92\xC2\x81.txt", "\xE3\x83\xA1.txt"};
// café.txt in Windows-1252; in Shift-JIS 0xE9 opens a character that the dot
// cannot end, and the pair becomes the code page's replacement character.
const LegacyName kCafe = {"caf\xE9.txt", "caf\xE9.txt", "caf\xC3\xA9.txt", "caf\xE3\x83\xBBtxt"};
// A lead byte with nothing after it.
const LegacyName kCutShort = {"x\x83", "x\x83", "x\xC6\x92", "x\xE3\x83\xBB"};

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

  const ToolRun run = run_tool_at(tree.path(game));
  EXPECT_EQ(run.output, lines({"STAGE 1", "Processing .GZ files...",
                               "No files found in current directory or subdirectories.", "",
                               "STAGE 2", "Processing .ELIXIR files...",
                               progress(1, 1, tree.path(game + "names.ELIXIR")), ""}));
  expected[game + "names/"] = "";
  for (const LegacyName& name : names) {
    expected[game + "names/" + expected_name(name)] = "from " + name.western;
  }
  EXPECT_EQ(snapshot(tree), expected);
}

// A name that the legacy reading changes around its separators is checked as
// it is read: what is refused stays refused, and whatever is written lies in
// the archive's folder. The archive lies deeper below the test's own folder
// than any name climbs.
TEST_F(LegacyEntryNames, ReadNamesStillKeepToTheFolder) {
  const std::vector<LegacyName> names = {
      // 0x81 0x5C is one Shift-JIS character; the ".." steps after it remain.
      {"\x81\\..\\..\\escaped.txt", "", "", ""},
      // In Shift-JIS 0x81 takes the slash with it, which leaves one step.
      {"..\x81/escaped.txt", "", "", "..\xE3\x83\xBB" "escaped.txt"},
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

    const ToolRun run = run_tool_at(tree.path("1/2/3/game/"));
    const std::string written = expected_name(name);
    EXPECT_EQ(run.output.find("Failed to create output file.") != std::string::npos,
              written.empty());
    expected[folder] = "";
    expected[folder + "first"] = "1";
    if (!written.empty()) expected[folder + written] = "escaped";
    EXPECT_EQ(snapshot(tree), expected);
  }
}

}  // namespace
