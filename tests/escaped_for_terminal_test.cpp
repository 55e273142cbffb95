// What a name becomes on standard error: every character that could steer a
// terminal, written out where it stood; all else as it was.

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
  std::string bytes;
  std::string shown;
};

const EscapeCase kCases[] = {
    {"", ""},
    {"C:\\Games\\music.pak.GZ", "C:\\Games\\music.pak.GZ"},
    // A title and a colour, and the bell that ends the title.
    {"\x1b]2;PWNED\x07\x1b[31mred.GZ", "<U+001B>]2;PWNED<U+0007><U+001B>[31mred.GZ"},
    {"a\rb\nc\td", "a<U+000D>b<U+000A>c<U+0009>d"},
    {std::string("a\0b", 3), "a<U+0000>b"},
    {"\x1f \x7f ~", "<U+001F> <U+007F> ~"},
    // C1 controls, in UTF-8, and the letters beside them.
    {"\xc2\x80 \xc2\x9b \xc2\x9f \xc2\xa0 \xc3\xa9",
     "<U+0080> <U+009B> <U+009F> \xc2\xa0 \xc3\xa9"},
    // The bidirectional controls; the marks beside them reorder nothing
    // by themselves.
    {"\xe2\x80\xaa\xe2\x80\xae\xe2\x80\xad", "<U+202A><U+202E><U+202D>"},
    {"\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xa5\xe2\x80\xa9",
     "<U+2066><U+2069>\xe2\x81\xa5\xe2\x80\xa9"},
    // Bytes that are no UTF-8: a lone CSI, a cut sequence, an overlong ESC,
    // a surrogate.
    {"a\x9b" "31m", "a<0x9B>31m"},
    {"\xe3\x82", "<0xE3><0x82>"},
    {"\xc0\x9b", "<0xC0><0x9B>"},
    {"\xed\xa0\x80", "<0xED><0xA0><0x80>"},
    // Beyond the controls, every script shows as it is.
    {"\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0 \xf0\x9f\x8e\xae",
     "\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0 \xf0\x9f\x8e\xae"},
    // The escape's own letters are no escape.
    {"<U+001B>", "<U+001B>"},
};

TEST(EscapedForTerminal, ControlsAndBytesThatAreNoUtf8AreWrittenOut) {
  for (const EscapeCase& test : kCases) {
    EXPECT_EQ(escaped_for_terminal(test.bytes), test.shown) << test.shown;
  }
}

}  // namespace
