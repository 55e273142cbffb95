// The one UTF-8 decoder: what each form decodes to, and how validation,
// showing and WTF-8 take a surrogate.

#include "text/utf8.h"
#include "text/wtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
  const char* label;
  std::string bytes;
  char32_t value;      // of the character at the start
  std::size_t length;  // 0: the bytes spell none
  bool surrogate;
};

const DecodeCase kDecodes[] = {
    {"ASCII", "A", U'A', 1, false},
    {"two bytes", "\xC3\xA9", 0xE9, 2, false},
    {"three bytes", "\xE3\x81\x82", 0x3042, 3, false},
    {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4, false},
    {"the highest character", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, false},
    {"only the first character", "ab", U'a', 1, false},
    {"the first surrogate", "\xED\xA0\x80", 0xD800, 3, true},
    {"the last surrogate", "\xED\xBF\xBF", 0xDFFF, 3, true},
    {"just below the surrogates", "\xED\x9F\xBF", 0xD7FF, 3, false},
    {"a continuation byte alone", "\x80", 0, 0, false},
    {"a lead that opens nothing", "\xFF", 0, 0, false},
    {"overlong two bytes", "\xC0\xAF", 0, 0, false},
    {"overlong three bytes", "\xE0\x9F\xBF", 0, 0, false},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0, 0, false},
    {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0, false},
    {"cut short", "\xE3\x81", 0, 0, false},
    {"a second byte that continues nothing",
     "\xC3"
     "A",
     0, 0, false},
    {"a last byte that continues nothing",
     "\xE3\x81"
     "A",
     0, 0, false},
};

TEST(Utf8, DecodesOneCharacterAtATime) {
  for (const DecodeCase& c : kDecodes) {
    SCOPED_TRACE(c.label);
    const Utf8Character character = decode_at(c.bytes, 0);
    EXPECT_EQ(character.length, c.length);
    if (c.length != 0) {
      EXPECT_EQ(character.value, c.value);
    }
    EXPECT_EQ(character.is_surrogate(), c.surrogate);
  }
}

// Validation refuses a surrogate, which names no character; showing puts
// one U+FFFD in place of its three bytes; WTF-8 takes it as the lone unit.
TEST(Utf8, ASurrogateIsRefusedShownAsOneReplacementAndTakenByWtf8) {
  const std::string surrogate = "a\xED\xB2\x80z";
  EXPECT_FALSE(is_valid_utf8(surrogate));
  EXPECT_EQ(utf8_for_showing(surrogate), "a\xEF\xBF\xBDz");
  std::u16string units;
  ASSERT_TRUE(utf16_of_wtf8(surrogate, units));
  EXPECT_EQ(units, (std::u16string{u'a', char16_t{0xDC80}, u'z'}));
  EXPECT_EQ(utf8_for_showing("a\xC0z"), "a\xEF\xBF\xBDz");
}

// Runs of ASCII go over whole; what follows them is decoded as anywhere.
struct ShowingCase {
  const char* label;
  std::string bytes;
  bool valid;
  std::string shown;
};

const ShowingCase kShowings[] = {
    {"ASCII alone", "abcdefghijklmnopqrstuvwxyz", true, "abcdefghijklmnopqrstuvwxyz"},
    {"a character after a run", "abcdefghijklmnop\xC3\xA9", true, "abcdefghijklmnop\xC3\xA9"},
    {"four bytes between runs", "abcdefgh\xF0\x9F\x98\x80ijklmnop", true,
     "abcdefgh\xF0\x9F\x98\x80ijklmnop"},
    {"a byte that opens nothing after a run", "abcdefghijklmnop\xC0z", false,
     "abcdefghijklmnop\xEF\xBF\xBDz"},
    {"a sequence cut short at the end", "abcdefghijklmnop\xC3", false,
     "abcdefghijklmnop\xEF\xBF\xBD"},
    {"a surrogate between runs", "abcdefghijklmnop\xED\xA0\x80qrstuvwxyz0123456", false,
     "abcdefghijklmnop\xEF\xBF\xBDqrstuvwxyz0123456"},
};

TEST(Utf8, ValidatesAndShowsPastRunsOfAscii) {
  for (const ShowingCase& c : kShowings) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
    EXPECT_EQ(utf8_for_showing(c.bytes), c.shown);
  }
}

}  // namespace
