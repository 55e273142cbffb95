#include "earc/copy_entry_data.h"
#include "earc/extract_earc_archive.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "link_tree.h"
#include "temp_tree.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Every archive lies one level down, so that names climbing one or two levels
// out of its folder land inside the tree and show in its listing.
const std::string kArchive = "data/game.ELIXIR";
// The folder the entries are expected in: the archive's path without its extension. The slash at
// the end lets entry names be appended, and is also how the tree's listing marks a folder.
const std::string kFolder = "data/game/";

const std::string kReadFailureOutput = lines({kReadFailure});
const std::string kInvalid = lines({kInvalidArchive});
const std::string kCreateFailureOutput = lines({kCreateFailure});
const std::string kWriteFailureOutput = lines({kWriteFailure});

using test_platform::kWindowsNames;

Reported<bool> extract(const TempTree& tree) {
  return run_reported([&] { return extract_earc_archive(tree.path(kArchive)); });
}

// Files by their path below the tree's root, with their bytes.
using Files = std::map<std::string, std::string>;

// The tree holds exactly these folders and files, the files with these bytes.
void expect_tree(const TempTree& tree, std::vector<std::string> folders, const Files& files) {
  // The listing holds folders and files in one sorted sequence, so the expected files are added to
  // the folders before sorting.
  for (const auto& file : files) folders.push_back(file.first);
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(tree.listing(), folders);
  for (const auto& [path, bytes] : files) {
    // A missing file has already failed the comparison of the listing, so only files that are
    // there are read.
    if (tree.exists(path)) {
      EXPECT_EQ(tree.read_file(path), bytes) << path;
    }
  }
}

// Makes the archive's own folder but not the output folder; a test that needs that one beforehand
// makes it itself.
void write_archive(const TempTree& tree, const std::string& archive) {
  tree.make_directory("data");
  tree.write_file(kArchive, archive);
}

struct ArchiveCase {
  const char* label;
  std::string archive;
  bool result;
  std::string output;
  Files entries;  // every file expected in the archive's folder, by entry name
  // The archive passes data over, which standard error tells (its words are
  // tests/shortfalls_test.cpp's); on any other success it stays empty.
  bool loses_data = false;
};

// Extracts the case's archive in a fresh tree, which then holds the archive,
// its folder and the folder's expected files, nothing else.
void expect_extraction(const ArchiveCase& c) {
  SCOPED_TRACE(c.label);
  const TempTree tree;
  write_archive(tree, c.archive);
  const Reported<bool> extracted = extract(tree);
  EXPECT_EQ(extracted.result, c.result);
  if (c.result) {
    EXPECT_EQ(extracted.errors.empty(), !c.loses_data) << extracted.errors;
  }
  EXPECT_EQ(extracted.output, c.output);
  Files files{{kArchive, c.archive}};
  for (const auto& [name, bytes] : c.entries) files[kFolder + name] = bytes;
  expect_tree(tree, {"data/", kFolder}, files);
}

TEST(ExtractEarcArchive, MissingArchiveCreatesNothing) {
  TempTree tree;
  tree.make_directory("data");
  const Reported<bool> extracted = extract(tree);
  EXPECT_FALSE(extracted.result);
  EXPECT_EQ(extracted.output, lines({kOpenFailure}));
  expect_tree(tree, {"data/"}, {});
}

TEST(ExtractEarcArchive, BadHeaderLeavesTheEmptyFolder) {
  const std::string header = earc_header(0, 0);
  const std::vector<ArchiveCase> cases = {
      {"empty file", "", false, kReadFailureOutput, {}},
      {"one byte", "E", false, kReadFailureOutput, {}},
      {"three bytes", "EAR", false, kReadFailureOutput, {}},
      {"only the magic", "EARC", false, kReadFailureOutput, {}},
      {"four other bytes", "CRAE", false, kInvalid, {}},
      {"lower-case magic", earc_header(0, 0, "earc"), false, kInvalid, {}},
      {"ends after the first word", header.substr(0, 8), false, kReadFailureOutput, {}},
      {"ends before the entry count", header.substr(0, 20), false, kReadFailureOutput, {}},
      {"one byte short", header.substr(0, 27), false, kReadFailureOutput, {}},
  };
  for (const ArchiveCase& c : cases) expect_extraction(c);
}

TEST(ExtractEarcArchive, TableCutShortWritesNoEntryFile) {
  // Row "a" is whole in every cut; row "b" ends in its raw word, size or name.
  const std::string whole = earc_header(112, 2) + earc_row(1, "a") + earc_row(1, "b") + "ab";
  const std::size_t second_row = kEarcHeaderSize + kEarcRowSize;
  const std::vector<ArchiveCase> cases = {
      {"cut in the raw word", whole.substr(0, second_row + 2), false, kReadFailureOutput, {}},
      {"cut in the size", whole.substr(0, second_row + 6), false, kReadFailureOutput, {}},
      {"cut in the name", whole.substr(0, second_row + 30), false, kReadFailureOutput, {}},
      {"count far beyond the rows",
       earc_header(56, 0xFFFFFFFF) + earc_row(1, "a") + "a",
       false,
       kReadFailureOutput,
       {}},
  };
  for (const ArchiveCase& c : cases) expect_extraction(c);
}

TEST(ExtractEarcArchive, WritesEveryEntryFromWhereTheDataAreaSaysItStarts) {
  const std::string binary("\0\1\xff", 3);
  const std::string long_name(kEarcNameSize, 'n');
  const std::vector<ArchiveCase> cases = {
      {"no entries, any data offset", earc_header(0xFFFFFFFF, 0), true, "", {}},
      {"two entries",
       earc_archive({{"a.txt", "hello"}, {"b.bin", binary}}),
       true,
       "",
       {{"a.txt", "hello"}, {"b.bin", binary}}},
      {"size 0 among others",
       earc_archive({{"empty", ""}, {"after", "x"}}),
       true,
       "",
       {{"empty", ""}, {"after", "x"}}},
      {"data end at the last byte",
       earc_archive({{"one", "1"}, {"last", "tail"}}),
       true,
       "",
       {{"one", "1"}, {"last", "tail"}}},
      {"data area inside the table",
       earc_header(0, 2) + earc_row(4, "a", 0x41424344) + earc_row(4, "b"),
       true,
       "",
       {{"a", "ABCD"}, {"b", be32(4)}}},
      {"bytes between table and data, and after them",
       earc_header(56 + 3, 1) + earc_row(2, "a") + "gap" + "ok" + "trailing",
       true,
       "",
       {{"a", "ok"}}},
      {"the later of two rows of one name wins",
       earc_archive({{"same", "first"}, {"same", "second"}}),
       true,
       "",
       {{"same", "second"}},
       true},
      {"48-byte name without NUL", earc_archive({{long_name, "n"}}), true, "", {{long_name, "n"}}},
      {"bytes after the name's NUL",
       earc_header(56, 1) + earc_row(1, std::string("abc\0def", 7)) + "x",
       true,
       "",
       {{"abc", "x"}}},
      {"two dots inside a name", earc_archive({{"a..b", "dots"}}), true, "", {{"a..b", "dots"}}},
      {"size 0 past the end", earc_header(1000, 1) + earc_row(0, "zero"), true, "", {{"zero", ""}}},
      {"size 0 past 4 GiB",
       earc_header(0xFFFFFFFF, 1) + earc_row(0, "far"),
       true,
       "",
       {{"far", ""}}},
  };
  for (const ArchiveCase& c : cases) expect_extraction(c);
}

TEST(ExtractEarcArchive, DataPastTheEndLeaveAnEmptyEntryFile) {
  const std::string whole = earc_archive({{"one", "1"}, {"last", "tail"}});
  // Nothing is copied before the size is checked, not even the pieces that are there.
  const std::string big = earc_archive({{"big", std::string(2 * kEntryCopyPieceSize, 'b')}});
  const std::vector<ArchiveCase> cases = {
      {"data end one byte after the last",
       whole.substr(0, whole.size() - 1),
       false,
       kReadFailureOutput,
       {{"one", "1"}, {"last", ""}}},
      {"data start past the end",
       earc_header(1000, 1) + earc_row(1, "one"),
       false,
       kReadFailureOutput,
       {{"one", ""}}},
      {"data of two pieces one byte short",
       big.substr(0, big.size() - 1),
       false,
       kReadFailureOutput,
       {{"big", ""}}},
      {"size far beyond the archive",
       earc_header(56, 1) + earc_row(0xFFFFFFFF, "huge") + "abc",
       false,
       kReadFailureOutput,
       {{"huge", ""}}},
  };
  for (const ArchiveCase& c : cases) expect_extraction(c);
}

// A file that was there is emptied only once its entry's data are known to
// be in the archive, a size of 0 included: data that run past the end leave
// it as it was.
TEST(ExtractEarcArchive, AFileThatWasThereChangesOnlyWithItsNewData) {
  const std::string cut = earc_archive({{"notes.txt", "new notes"}});
  const std::vector<ArchiveCase> cases = {
      {"data past the end",
       cut.substr(0, cut.size() - 1),
       false,
       kReadFailureOutput,
       {{"notes.txt", "the user's notes"}}},
      {"data start past the end",
       earc_header(1000, 1) + earc_row(1, "notes.txt"),
       false,
       kReadFailureOutput,
       {{"notes.txt", "the user's notes"}}},
      {"an empty entry", earc_archive({{"notes.txt", ""}}), true, "", {{"notes.txt", ""}}},
      {"a shorter entry", earc_archive({{"notes.txt", "new"}}), true, "", {{"notes.txt", "new"}}},
  };
  for (const ArchiveCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    write_archive(tree, c.archive);
    tree.make_directory(kFolder);
    tree.write_file(kFolder + "notes.txt", "the user's notes");
    const Reported<bool> extracted = extract(tree);
    EXPECT_EQ(extracted.result, c.result);
    if (c.result) {
      EXPECT_EQ(extracted.errors, "");
    }
    EXPECT_EQ(extracted.output, c.output);
    expect_tree(tree, {"data/", kFolder},
                {{kArchive, c.archive}, {kFolder + "notes.txt", c.entries.at("notes.txt")}});
  }
}

TEST(ExtractEarcArchive, RefusesNamesThatDoNotLeadIntoTheFolder) {
  const std::vector<std::string> names = {"",       ".",       "..",        "../x",
                                          "..\\x",  "../../z", "x/../../y", "x\\..\\..\\y",
                                          "sub/..", "./..",    "x/../y",    "x\\..\\y"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string archive = earc_archive({{"first", "1"}, {name, "bad"}});
    const TempTree tree;
    write_archive(tree, archive);
    const Reported<bool> extracted = extract(tree);
    EXPECT_FALSE(extracted.result);
    EXPECT_EQ(extracted.output, kCreateFailureOutput);
    expect_tree(tree, {"data/", kFolder}, {{kArchive, archive}, {kFolder + "first", "1"}});
  }
}

// Device names, drives and streams lead out of any folder on Windows, on
// every version of it; elsewhere they are names. The process works from a
// folder of the test's own, so that a name taken relative to it shows too.
TEST(ExtractEarcArchive, DeviceAndStreamNamesAreRefusedOnWindowsOnly) {
  const std::vector<std::string> names = {
      "CON",    "con",     "NUL",          "nul.txt",        "AUX",    "PRN.log", "COM1",
      "com9.x", "COM0",    "LPT1",         "lpt0",           "CONIN$", "conout$", "CON .txt",
      "NUL. .", "sub/CON", "sub\\aux.dat", "one.txt:hidden", "C:x",    "a:b",     "sub/c:"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string archive = earc_archive({{"first", "1"}, {name, "device"}});
    const TempTree tree;
    const TempTree working;
    write_archive(tree, archive);
    tree.make_directory(kFolder + "sub");
    tree.write_file(kFolder + "one.txt", "one");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(working.root());
    const Reported<bool> extracted = extract(tree);
    std::filesystem::current_path(previous);
    EXPECT_EQ(extracted.result, !kWindowsNames);
    if (!kWindowsNames) {
      EXPECT_EQ(extracted.errors, "");
    }
    EXPECT_EQ(extracted.output, kWindowsNames ? kCreateFailureOutput : "");
    Files files{{kArchive, archive}, {kFolder + "first", "1"}, {kFolder + "one.txt", "one"}};
    if (!kWindowsNames) {
      std::string relative = name;
      std::replace(relative.begin(), relative.end(), '\\', '/');
      files[kFolder + relative] = "device";
    }
    expect_tree(tree, {"data/", kFolder, kFolder + "sub/"}, files);
    EXPECT_TRUE(working.listing().empty());
  }
}

TEST(ExtractEarcArchive, ReusesAnExistingFolderAndLeavesOtherFilesAlone) {
  const std::string archive = earc_archive({{"a.txt", "new"}});
  const TempTree tree;
  write_archive(tree, archive);
  tree.make_directory(kFolder);
  tree.write_file(kFolder + "a.txt", "old contents");
  tree.write_file(kFolder + "keep.txt", "keep");
  const Reported<bool> extracted = extract(tree);
  EXPECT_TRUE(extracted.result);
  EXPECT_EQ(extracted.errors, "");
  EXPECT_EQ(extracted.output, "");
  expect_tree(tree, {"data/", kFolder},
              {{kArchive, archive}, {kFolder + "a.txt", "new"}, {kFolder + "keep.txt", "keep"}});
}

TEST(ExtractEarcArchive, FileInPlaceOfTheFolderFailsTheFirstEntryOnly) {
  const std::vector<ArchiveCase> cases = {
      {"with entries", earc_archive({{"a", "1"}}), false, kCreateFailureOutput, {}},
      {"without entries", earc_header(0, 0), true, "", {}},
  };
  for (const ArchiveCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    write_archive(tree, c.archive);
    tree.write_file("data/game", "in the way");
    const Reported<bool> extracted = extract(tree);
    EXPECT_EQ(extracted.result, c.result);
    if (c.result) {
      EXPECT_EQ(extracted.errors, "");
    }
    EXPECT_EQ(extracted.output, c.output);
    expect_tree(tree, {"data/"}, {{kArchive, c.archive}, {"data/game", "in the way"}});
  }
}

TEST(ExtractEarcArchive, NamesWithASubfolderNeedItToExist) {
  struct SubfolderCase {
    std::string name;
    bool written;
  };
  const std::vector<SubfolderCase> cases = {
      {"sub/f", true}, {"sub\\f", true}, {"missing/f", false}, {"sub", false}};
  for (const SubfolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string archive = earc_archive({{c.name, "deep"}});
    const TempTree tree;
    write_archive(tree, archive);
    tree.make_directory(kFolder + "sub");
    const Reported<bool> extracted = extract(tree);
    EXPECT_EQ(extracted.result, c.written);
    if (c.written) {
      EXPECT_EQ(extracted.errors, "");
    }
    EXPECT_EQ(extracted.output, c.written ? "" : kCreateFailureOutput);
    Files files{{kArchive, archive}};
    if (c.written) files[kFolder + "sub/f"] = "deep";
    expect_tree(tree, {"data/", kFolder, kFolder + "sub/"}, files);
  }
}

// Bytes repeating every 251, a prime, so that data shifted by a piece's
// length or by a few bytes do not compare equal.
std::string patterned(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// Extracts an entry of `size` bytes into a link to /dev/full.
void expect_full_disk_failure(std::size_t size) {
  SCOPED_TRACE(size);
  const TempTree tree;
  write_archive(tree, earc_archive({{"first", "1"}, {"full", patterned(size)}}));
  tree.make_directory(kFolder);
  ASSERT_TRUE(test_platform::create_file_link("/dev/full", tree.path(kFolder + "full")));
  const Reported<bool> extracted = extract(tree);
  EXPECT_FALSE(extracted.result);
  // Windows writes to no device: there the entry's file is refused.
  EXPECT_EQ(extracted.output,
            test_platform::kWritesToDevices ? kWriteFailureOutput : kCreateFailureOutput);
  EXPECT_EQ(tree.read_file(kFolder + "first"), "1");
  // The link is listed, not read: the device never runs out of zeros.
  EXPECT_EQ(tree.listing(), (std::vector<std::string>{"data/", kArchive, kFolder, kFolder + "first",
                                                      kFolder + "full"}));
}

TEST(ExtractEarcArchive, FullDiskIsAWriteFailure) {
  if (!file_links_can_be_made_to("/dev/full")) {
    GTEST_SKIP() << "no link to a full device can be made here";
  }
  // Five bytes fail at their one write, which the full device refuses at
  // once; two pieces and a byte fail while being copied.
  for (const std::size_t size : {std::size_t{5}, 2 * kEntryCopyPieceSize + 1}) {
    expect_full_disk_failure(size);
  }
}

// Where the system copies nothing to a device (Linux's copy_file_range
// refuses /dev/null a small entry, which it would copy), the process copies
// that entry itself, and every later entry of the archive. Windows writes to no device: there the
// entry's file is refused.
TEST(ExtractEarcArchive, EntriesAroundADeviceArriveWhole) {
  if (!file_links_can_be_made_to("/dev/null")) {
    GTEST_SKIP() << "no link to /dev/null can be made here";
  }
  const std::size_t piece = kEntryCopyPieceSize;
  const std::string before = patterned(piece + 3);
  const std::string after = patterned(piece + 17);
  const std::string archive = earc_archive(
      {{"before", before}, {"null", patterned(1000)}, {"after", after}, {"last", "tail"}});
  const TempTree tree;
  write_archive(tree, archive);
  tree.make_directory(kFolder);
  ASSERT_TRUE(test_platform::create_file_link("/dev/null", tree.path(kFolder + "null")));
  const Reported<bool> extracted = extract(tree);
  const bool written = test_platform::kWritesToDevices;
  EXPECT_EQ(extracted.result, written);
  EXPECT_EQ(extracted.output, written ? "" : kCreateFailureOutput);
  std::vector<std::string> listed = {"data/", kArchive, kFolder, kFolder + "before",
                                     kFolder + "null"};
  if (written) {
    EXPECT_EQ(extracted.errors, "");
    listed.insert(listed.end(), {kFolder + "after", kFolder + "last"});
    EXPECT_TRUE(tree.read_file(kFolder + "after") == after) << "the entry after the device differs";
    EXPECT_EQ(tree.read_file(kFolder + "last"), "tail");
  }
  std::sort(listed.begin(), listed.end());
  // The link is listed, not read.
  EXPECT_EQ(tree.listing(), listed);
  EXPECT_TRUE(tree.read_file(kFolder + "before") == before)
      << "the entry before the device differs";
}

// A file that may not grow past the process's size limit (RLIMIT_FSIZE):
// the system's copy stops at the limit, or fails at its next piece with
// "File too large", and the process's own write meets that failure, which
// is told as ever, with what the file holds.
TEST(ExtractEarcArchive, AFileOverTheSizeLimitIsAWriteFailure) {
  struct LimitCase {
    const char* label;
    std::uint64_t limit;
    const char* held;
  };
  const std::size_t piece = kEntryCopyPieceSize;
  const std::vector<LimitCase> cases = {
      {"inside the first piece", 300000, "300.0 kB"},
      {"at the end of the first piece", piece, "1.0 MB"},
      {"inside the second piece", piece + 500000, "1.5 MB"},
  };
  const std::string data = patterned(2 * piece + 5);
  // The big entry's data begin on a block, where the system copies them.
  const std::uint32_t data_start = 4096 - 4;
  std::string archive = earc_header(data_start - kEarcHeaderSize, 2) + earc_row(4, "small") +
                        earc_row(static_cast<std::uint32_t>(data.size()), "big");
  archive += std::string(data_start - archive.size(), '\0') + "fits" + data;
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempTree tree;
    write_archive(tree, archive);
    Reported<bool> extracted;
    {
      const test_platform::FileSizeLimit limit(c.limit);
      if (!limit.active()) GTEST_SKIP() << "Windows sets no limit on the size of a file";
      extracted = extract(tree);
    }
    const std::string big = tree.path(kFolder + "big");
    EXPECT_FALSE(extracted.result);
    EXPECT_EQ(extracted.output, kWriteFailureOutput);
    EXPECT_EQ(extracted.errors,
              lines({"elixir-unpack: " + big + ": File too large",
                     "elixir-unpack: " + big + ": the file stays incomplete, holding " + c.held +
                         " of 2.1 MB; delete it before you start the game, or run the tool again "
                         "once the failure above is put right"}));
    EXPECT_EQ(tree.read_file(kFolder + "small"), "fits");
    EXPECT_TRUE(tree.read_file(kFolder + "big") == data.substr(0, c.limit))
        << "the big entry's file holds other bytes than the first " << c.limit;
  }
}

TEST(ExtractEarcArchive, EntriesLargerThanTheCopyPieceArriveWhole) {
  const std::size_t piece = kEntryCopyPieceSize;
  for (const std::size_t size : {piece - 1, piece, piece + 1, 3 * piece + 17}) {
    SCOPED_TRACE(size);
    const std::string data = patterned(size);
    const TempTree tree;
    write_archive(tree, earc_archive({{"big", data}, {"after", "tail"}}));
    const Reported<bool> extracted = extract(tree);
    EXPECT_TRUE(extracted.result);
    EXPECT_EQ(extracted.errors, "");
    EXPECT_EQ(extracted.output, "");
    const std::string written = tree.read_file(kFolder + "big");
    EXPECT_EQ(written.size(), size);
    EXPECT_TRUE(written == data) << "the big entry's bytes differ";
    EXPECT_EQ(tree.read_file(kFolder + "after"), "tail");
  }
}

TEST(ExtractEarcArchive, ReadsDataBeyondFourGibibytesFromTheirPlace) {
  // The data area starts at 2^32 + 12: with 32-bit positions it would be
  // read from offset 12, inside the header.
  const std::uint64_t data_area = (std::uint64_t{1} << 32) + 12;
  const auto data_offset = static_cast<std::uint32_t>(data_area - kEarcHeaderSize);
  const std::string head = earc_header(data_offset, 2) + earc_row(4, "one") + earc_row(3, "two");
  TempTree tree;
  tree.make_directory("data");
  test_platform::create_sparse_file(tree.path(kArchive));
  {
    std::fstream archive(tree.path(kArchive), std::ios::in | std::ios::out | std::ios::binary);
    archive.write(head.data(), static_cast<std::streamsize>(head.size()));
    archive.seekp(static_cast<std::streamoff>(data_area));
    archive.write("DATAEND", 7);
    ASSERT_TRUE(archive.flush()) << "cannot write a 4 GiB sparse archive here";
  }
  const Reported<bool> extracted = extract(tree);
  EXPECT_TRUE(extracted.result);
  EXPECT_EQ(extracted.errors, "");
  EXPECT_EQ(extracted.output, "");
  EXPECT_EQ(tree.listing(), (std::vector<std::string>{"data/", kArchive, kFolder, kFolder + "one",
                                                      kFolder + "two"}));
  EXPECT_EQ(tree.read_file(kFolder + "one"), "DATA");
  EXPECT_EQ(tree.read_file(kFolder + "two"), "END");
}

}  // namespace
