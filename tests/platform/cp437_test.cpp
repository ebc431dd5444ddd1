#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pm {
namespace {

TEST(Cp437, MapsTheGlyphsTheGameDrawsWith) {
    struct Case {
        uint8_t byte;
        char32_t unicode;
        char ascii;
    };
    const Case cases[] = {
        {0x18, U'\u2191', '^'}, {0x19, U'\u2193', 'v'}, {0x1A, U'\u2192', '>'}, {0x1B, U'\u2190', '<'},
        {0x60, U'`', '`'},      {0x9C, U'\u00A3', 'L'}, {0xB0, U'\u2591', '.'}, {0xB1, U'\u2592', ':'},
        {0xB2, U'\u2593', '#'}, {0xB3, U'\u2502', '|'}, {0xBA, U'\u2551', '|'}, {0xC4, U'\u2500', '-'},
        {0xCD, U'\u2550', '-'}, {0xDA, U'\u250C', '+'}, {0xBF, U'\u2510', '+'}, {0xC0, U'\u2514', '+'},
        {0xD9, U'\u2518', '+'}, {0xC9, U'\u2554', '+'}, {0xBC, U'\u255D', '+'}, {0xC3, U'\u251C', '+'},
        {0xB4, U'\u2524', '+'}, {0xC2, U'\u252C', '+'}, {0xC1, U'\u2534', '+'}, {0xD5, U'\u2552', '+'},
        {0xBE, U'\u255B', '+'}, {0xD6, U'\u2553', '+'}, {0xBD, U'\u255C', '+'}, {0xDB, U'\u2588', '#'},
        {0xFE, U'\u25A0', '#'}, {0x81, U'\u00FC', 'u'}, {0xE1, U'\u00DF', 'B'}, {0x7F, U'\u2302', '^'},
        {0x00, U' ', ' '},      {0x01, U'\u263A', 'o'}, {0xFF, U'\u00A0', ' '}, {'A', U'A', 'A'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437::toUnicode(c.byte), c.unicode) << "byte 0x" << std::hex << int(c.byte);
        EXPECT_EQ(cp437::toAscii(c.byte), c.ascii) << "byte 0x" << std::hex << int(c.byte);
    }
}

TEST(Cp437, EveryByteHasItsOwnPrintableCharacter) {
    std::set<char32_t> seen;
    // An int, because a uint8_t would wrap from 255 to 0 and the loop would never end.
    for (int b = 0; b < 256; ++b) {
        char32_t u = cp437::toUnicode(static_cast<uint8_t>(b));
        EXPECT_GE(u, U' ') << "byte " << b << " maps to a control character";
        EXPECT_FALSE(u >= 0x7F && u < 0xA0) << "byte " << b << " maps to a control character";
        // Byte 0x00 maps to the same space as 0x20, so it is left out of the test for duplicates.
        if (b != 0x00) {
            EXPECT_TRUE(seen.insert(u).second) << "byte " << b << " shares its character";
        }
        char a = cp437::toAscii(static_cast<uint8_t>(b));
        EXPECT_TRUE(a >= 0x20 && a <= 0x7E) << "byte " << b << " has no printable stand-in";
        // Stops short of 0x7F, which has a glyph of its own, U+2302, where ASCII has a control
        // character.
        if (b >= 0x20 && b < 0x7F) {
            EXPECT_EQ(u, static_cast<char32_t>(b));
            EXPECT_EQ(a, static_cast<char>(b));
        }
    }
}

TEST(Cp437, EncodesUtf8OfEveryLength) {
    auto utf8 = [](char32_t u) {
        char bytes[4];
        // The bytes are not ended by a zero, so the returned length has to set the size of the
        // string.
        int n = cp437::encodeUtf8(u, bytes);
        return std::string(bytes, static_cast<size_t>(n));
    };
    EXPECT_EQ(utf8(U'A'), "A");
    EXPECT_EQ(utf8(U'\u00A3'), "\xC2\xA3");
    EXPECT_EQ(utf8(U'\u2591'), "\xE2\x96\x91");
    EXPECT_EQ(utf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
    // A surrogate such as 0xD800 and anything above 0x10FFFF have no UTF-8 form; both come out as
    // U+FFFD, the replacement character.
    EXPECT_EQ(utf8(char32_t{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8(char32_t{0x110000}), "\xEF\xBF\xBD");
    std::string text;
    // Takes code page bytes, not Unicode: 0x9C adds two bytes, 0xC4 three and 'x' one, each after
    // what is already there.
    cp437::appendUtf8(text, 0x9C);
    cp437::appendUtf8(text, 0xC4);
    cp437::appendUtf8(text, 'x');
    EXPECT_EQ(text, "\xC2\xA3\xE2\x94\x80x");
}

}  // namespace
}  // namespace pm
