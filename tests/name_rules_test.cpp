// The rules by which a name from an archive may name a place inside a
// folder, for both systems' styles, on both builds: they read text and never
// ask the system.

#include "text/name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  std::string name;
  bool posix;    // admitted in the POSIX style
  bool windows;  // admitted in the Windows style
};

const NameCase kNames[] = {
    // Names of the folder itself, or of a place above it.
    {"", false, false},
    {".", false, false},
    {"./", false, false},
    {"/", false, false},
    {"..", false, false},
    {"../x", false, false},
    {"a/../b", false, false},
    {"a\\..\\b", false, false},
    {"a/..", false, false},
    // Names of a folder inside it, which give no file of their own.
    {"new/", false, false},
    {"new\\", false, false},
    {"a/b/", false, false},
    {"a/.", false, false},
    {"a\\b\\.", false, false},
    // Ordinary steps, one or several, by either separator.
    {"sound.pak", true, true},
    {"a/b", true, true},
    {"a\\b", true, true},
    {"a//b", true, true},
    {"./a", true, true},
    {"/a", true, true},
    {"a..b", true, true},
    {"...", true, false},
    {".hidden", true, true},
    {"x.", true, true},
    {"caf\xC3\xA9", true, true},
    {"caf\xE9", true, true},
    // Not device names.
    {"CONSOLE", true, true},
    {"CON1", true, true},
    {"COM10", true, true},
    {"COM", true, true},
    {"LPT", true, true},
    {"NULL.txt", true, true},
    {"xCON", true, true},
    {"CO N", true, true},
    {"COMa", true, true},
    {"a.CON", true, true},
    {"con_", true, true},
    {"COM\xE2\x81\xB4", true, true},  // a superscript four
    // Device names, in any step.
    {"CON", true, false},
    {"con", true, false},
    {"Con.txt", true, false},
    {"NUL.tar.gz", true, false},
    {"AUX ", true, false},
    {"PRN.", true, false},
    {"COM1", true, false},
    {"com9.log", true, false},
    {"COM0", true, false},
    {"LPT0", true, false},
    {"lpt9", true, false},
    {"CONIN$", true, false},
    {"conout$.x", true, false},
    {"CON .txt", true, false},
    {"NUL. . ", true, false},
    {"CON  ", true, false},
    {"COM\xC2\xB9", true, false},
    {"com\xC2\xB2.txt", true, false},
    {"LPT\xC2\xB3", true, false},
    {"data/aux/x.bin", true, false},
    {"data\\nul.txt", true, false},
    // Drives and alternate data streams.
    {"a:b", true, false},
    {"C:", true, false},
    {":", true, false},
    {"x:$DATA", true, false},
    {"dir/file.txt:stream", true, false},
    // Characters that no Windows file name holds, on any disk.
    {"a?b.txt", true, false},
    {"*", true, false},
    {"a<b", true, false},
    {"a>b", true, false},
    {"a|b", true, false},
    {"say \"hi\"", true, false},
    {"data/a?b/x.bin", true, false},
    {"a\x01"
     "b",
     true, false},
    {"tab\there", true, false},
    {"a\x1F", true, false},
    {"a\x7F"
     "b",
     true, true},
    {"a+b=c;d,e[f]", true, true},
    // Steps of only dots and spaces.
    {" ", true, false},
    {". .", true, false},
    {" ..", true, false},
    {"a/ /b", true, false},
};

TEST(NameRules, EachStyleAdmitsOnlyNamesBelowTheFolder) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE("\"" + c.name + "\"");
    EXPECT_EQ(names_place_below(c.name, PathStyle::posix), c.posix);
    EXPECT_EQ(names_place_below(c.name, PathStyle::windows), c.windows);
  }
}

struct MadeCase {
  std::string name;
  std::string posix;    // as made in the POSIX style
  std::string windows;  // as made in the Windows style
};

// Windows takes the tool's paths literally, so the tool drops what Windows'
// own rules would drop: a file named "x." would be one Explorer cannot
// delete.
const MadeCase kMade[] = {
    {"x.txt", "x.txt", "x.txt"},
    {"a/b\\c", "a/b/c", "a\\b\\c"},
    {"x.", "x.", "x"},
    {"x. . ", "x. . ", "x"},
    {"dir. /file ", "dir. /file ", "dir\\file"},
    {"a//b", "a//b", "a\\b"},
    {"./a/./b", "./a/./b", "a\\b"},
    {"/a", "/a", "a"},
    {".hidden", ".hidden", ".hidden"},
    {"a..b", "a..b", "a..b"},
    {"caf\xC3\xA9. ", "caf\xC3\xA9. ", "caf\xC3\xA9"},
};

TEST(NameRules, NamesAreMadeInEachStyle) {
  for (const MadeCase& c : kMade) {
    SCOPED_TRACE("\"" + c.name + "\"");
    EXPECT_EQ(made_name(c.name, PathStyle::posix), c.posix);
    EXPECT_EQ(made_name(c.name, PathStyle::windows), c.windows);
    // What is made is itself an admitted name, in the form the tool makes.
    EXPECT_TRUE(names_place_below(c.windows, PathStyle::windows));
    EXPECT_EQ(made_name(c.windows, PathStyle::windows), c.windows);
  }
}

// What some file system refuses, by the name alone, in whichever style the
// name comes: FAT's characters and trailing dots and blanks, and the names
// that Windows keeps for devices.
struct RefusedCase {
  std::string name;
  bool refused;
};

const RefusedCase kRefused[] = {
    {"s0.cfg", false},
    {"sound.pak", false},
    {".hidden", false},
    {"a..b", false},
    {"a b", false},
    {"caf\xC3\xA9", false},
    {"a+b=c;d,e[f]", false},
    {"CONSOLE", false},
    {"a\x7F"
     "b",
     false},
    {"a?b.txt", true},
    {"*", true},
    {"a:b", true},
    {"a<b", true},
    {"a>b", true},
    {"a|b", true},
    {"a\"b", true},
    {"a\\b", true},
    {"a/b", true},
    {"a\x01"
     "b",
     true},
    {"a\x1F", true},
    {"x.", true},
    {"x ", true},
    {"CON", true},
    {"nul.txt", true},
    {"COM1", true},
};

TEST(NameRules, SomeFileSystemRefusesOnlyNamesThatHoldWhatOneRefuses) {
  for (const RefusedCase& c : kRefused) {
    SCOPED_TRACE("\"" + c.name + "\"");
    EXPECT_EQ(some_file_system_refuses(c.name), c.refused);
  }
}

}  // namespace
