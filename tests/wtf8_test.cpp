// Every sequence of UTF-16 units, lone surrogates included, has one narrow
// form and comes back from it exactly; bytes that are no WTF-8 are refused.

#include "text/wtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string hex_of(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 0xF];
    hex += ' ';
  }
  return hex;
}

struct Wtf8Case {
  std::u16string units;
  std::string bytes;
};

const Wtf8Case kForms[] = {
    {u"", ""},
    {u"data.GZ", "data.GZ"},
    {u"caf\u00E9", "caf\xC3\xA9"},
    {u"\u20AC", "\xE2\x82\xAC"},
    {u"\u30C7\u30FC\u30BF", "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF"},
    {u"\uFFFF", "\xEF\xBF\xBF"},
    {u"\xD834\xDD1E", "\xF0\x9D\x84\x9E"},  // U+1D11E, a pair
    {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF
    {u"\xD800", "\xED\xA0\x80"},            // a lone high surrogate
    {u"\xDFFF", "\xED\xBF\xBF"},            // a lone low surrogate
    {u"a\xD800"
     u"b",
     "a\xED\xA0\x80"
     "b"},
    {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},  // low before high: no pair
    {u"\xD800\xD800\xDC00", "\xED\xA0\x80\xF0\x90\x80\x80"},
    {u"\xD83D", "\xED\xA0\xBD"},  // half of an emoji, as a name may end
    // Runs of ASCII, which go over whole, beside a lone surrogate and a pair.
    {u"abcdefghijklmnop\xD800qrstuvwxyz012345", "abcdefghijklmnop\xED\xA0\x80qrstuvwxyz012345"},
    {u"abcdefghijklmnop\xD834\xDD1E"
     u"abcdefghijklmnop",
     "abcdefghijklmnop\xF0\x9D\x84\x9E"
     "abcdefghijklmnop"},
};

TEST(Wtf8, EveryUnitSequenceHasOneFormAndComesBack) {
  for (const Wtf8Case& c : kForms) {
    SCOPED_TRACE(hex_of(c.bytes));
    EXPECT_EQ(hex_of(wtf8_of_utf16(c.units)), hex_of(c.bytes));
    std::u16string back = u"left alone";
    EXPECT_TRUE(utf16_of_wtf8(c.bytes, back));
    EXPECT_EQ(back, c.units);
  }
}

TEST(Wtf8, BytesThatAreNoWtf8AreRefused) {
  for (const std::string& bytes : {
           std::string("\x80"),                                      // a continuation alone
           std::string("a\xFF"),                                     // a byte no UTF-8 holds
           std::string("\xC0\x80"),                                  // an overlong NUL
           std::string("\xC1\xBF"),                                  // an overlong two-byte form
           std::string("\xE0\x9F\xBF"),                              // an overlong three-byte form
           std::string("\xF0\x8F\xBF\xBF"),                          // an overlong four-byte form
           std::string("\xF4\x90\x80\x80"),                          // past U+10FFFF
           std::string("\xF5\x80\x80\x80"),                          // a lead past U+10FFFF
           std::string("\xE2\x82"),                                  // cut short
           std::string("\xE2\x28\xAC"),                              // a continuation missing
           std::string("\xED\xA0\x80\xED\xB0\x80"),                  // a pair as two lone halves
           std::string("caf\xE9"),                                   // Latin-1, not UTF-8
           std::string("abcdefghijklmnop\xED\xA0\x80\xED\xB0\x80"),  // the same after a run
       }) {
    SCOPED_TRACE(hex_of(bytes));
    std::u16string units = u"left alone";
    EXPECT_FALSE(utf16_of_wtf8(bytes, units));
    EXPECT_EQ(units, u"left alone");
  }
}

}  // namespace
