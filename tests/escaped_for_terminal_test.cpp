// What a name becomes on standard error: every character that could steer a
// terminal, written out where it stood; all else as it was.

#include "text/display_width.h"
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
    // The bidirectional controls and marks, which reorder the characters
    // beside them; U+2065, between them, is none.
    {"\xe2\x80\xaa\xe2\x80\xae\xe2\x80\xad", "<U+202A><U+202E><U+202D>"},
    {"\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xa5\xe2\x80\xac", "<U+2066><U+2069>\xe2\x81\xa5<U+202C>"},
    {"a\xe2\x80\x8e-\xe2\x80\x8f-\xd8\x9c.GZ", "a<U+200E>-<U+200F>-<U+061C>.GZ"},
    {"\xe2\x81\xaa\xe2\x81\xaf", "<U+206A><U+206F>"},
    // Characters that show as nothing: a.GZ would pass for ab.GZ.
    {"a\xe2\x80\x8b"
     "b.GZ",
     "a<U+200B>b.GZ"},
    {"\xe2\x80\x8c\xe2\x80\x8d\xe2\x81\xa0\xe2\x81\xa4\xef\xbb\xbf",
     "<U+200C><U+200D><U+2060><U+2064><U+FEFF>"},
    {"soft\xc2\xadhyphen", "soft<U+00AD>hyphen"},
    {"\xf3\xa0\x80\x80\xf3\xa0\x80\x81\xf3\xa0\x81\xbf", "<U+E0000><U+E0001><U+E007F>"},
    {"\xf3\xa0\x82\x80", "\xf3\xa0\x82\x80"},  // U+E0080, past the tags
    // Characters that break a line or annotate one.
    {"a\xe2\x80\xa8"
     "b\xe2\x80\xa9",
     "a<U+2028>b<U+2029>"},
    {"\xef\xbf\xb9x\xef\xbf\xbay\xef\xbf\xbb", "<U+FFF9>x<U+FFFA>y<U+FFFB>"},
    // Their neighbours show as they are.
    {"\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xa7\xe2\x80\xaf\xef\xbb\xbe\xef\xbf\xbc",
     "\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xa7\xe2\x80\xaf\xef\xbb\xbe\xef\xbf\xbc"},
    // Bytes that are no UTF-8: a lone CSI, a cut sequence, an overlong ESC,
    // a surrogate.
    {"a\x9b"
     "31m",
     "a<0x9B>31m"},
    {"\xe3\x82", "<0xE3><0x82>"},
    {"\xc0\x9b", "<0xC0><0x9B>"},
    {"\xed\xa0\x80", "<0xED><0xA0><0x80>"},
    // Beyond the controls, every script shows as it is.
    {"\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0 \xf0\x9f\x8e\xae",
     "\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0 \xf0\x9f\x8e\xae"},
    // A name of the escapes' own letters cannot pass for an escape: the '<'
    // that begins one is written out.
    {"a<U+001B>b.GZ", "a<U+003C>U+001B>b.GZ"},
    {"<U+1B><u+e0001><0x9B><0x9b>", "<U+003C>U+1B><U+003C>u+e0001><U+003C>0x9B><U+003C>0x9b>"},
    {"<<U+0041>>", "<<U+003C>U+0041>>"},
    // Other uses of '<' are letters like any.
    {"<U+> <U+12 <0x> <U+G1> <V+12> < U+12> <>", "<U+> <U+12 <0x> <U+G1> <V+12> < U+12> <>"},
    {"<U+001B", "<U+001B"},
    // Runs of plain bytes, copied whole, around what is written out: at a
    // run's end, at the edge of eight bytes, in the last eight.
    {"abcdefghijklmnopqrstuvwxyz0123456789 ~!", "abcdefghijklmnopqrstuvwxyz0123456789 ~!"},
    {"abcdefghijklmno\x1b", "abcdefghijklmno<U+001B>"},
    {"abcdefgh\x1b"
     "abcdefgh",
     "abcdefgh<U+001B>abcdefgh"},
    {"abcdefg\x7fhijklmnop", "abcdefg<U+007F>hijklmnop"},
    {"abcdefghijklmnopqr\x01", "abcdefghijklmnopqr<U+0001>"},
    {"abcdefgh<U+0041>ijklmnop", "abcdefgh<U+003C>U+0041>ijklmnop"},
    {"abcdefghijklmno<U+41>", "abcdefghijklmno<U+003C>U+41>"},
    {"abcdefghijklmnop<", "abcdefghijklmnop<"},
    {"<abcdefghijklmnop", "<abcdefghijklmnop"},
    {"abcdefghijklmno\xc3\xa9pqrstuvw", "abcdefghijklmno\xc3\xa9pqrstuvw"},
    {"abcdefghijklmno\x80pqrstuvw", "abcdefghijklmno<0x80>pqrstuvw"},
    {"\xe2\x80\x8b"
     "abcdefghijklmnop\xe3\x82",
     "<U+200B>abcdefghijklmnop<0xE3><0x82>"},
};

TEST(EscapedForTerminal, ControlsAndBytesThatAreNoUtf8AreWrittenOut) {
  for (const EscapeCase& test : kCases) {
    EXPECT_EQ(escaped_for_terminal(test.bytes), test.shown) << test.shown;
  }
}

// A caller that keeps one string for every line gets what is there, then
// the escaped bytes.
TEST(EscapedForTerminal, AppendsToWhatIsThere) {
  for (const EscapeCase& test : kCases) {
    std::string shown = "elixir-unpack: <";
    append_escaped_for_terminal(test.bytes, shown);
    EXPECT_EQ(shown, "elixir-unpack: <" + test.shown) << test.shown;
  }
}

// A line is broken by the columns of what it shows: a written-out character
// takes its letters' columns, where the character itself would take none
// (or, for a tag, one that no terminal draws).
TEST(EscapedForTerminal, WrittenOutCharactersTakeTheColumnsOfTheirLetters) {
  for (const char* name :
       {"a\xe2\x80\x8b"
        "b",
        "\xf3\xa0\x80\x81x", "soft\xc2\xadhyphen", "\xef\xbb\xbf\xe2\x80\x8f", "a<U+001B>b"}) {
    const std::string shown = escaped_for_terminal(name);
    EXPECT_EQ(display_width(shown), shown.size()) << shown;
  }
}

}  // namespace
