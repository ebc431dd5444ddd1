#include "platform/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"

// curses last: its macros would clash with the standard headers.
#include <curses.h>

namespace pm::terminal {
namespace {

std::vector<int> decoded(bool functionKey, int value) {
    int out[2] = {-1, -1};
    int n = decodeKey(functionKey, value, out);
    return std::vector<int>(out, out + n);
}

TEST(TerminalKeys, KeysBecomeTheGamesCodes) {
    using V = std::vector<int>;
    struct Case {
        bool functionKey;
        int value;
        V codes;
    } cases[] = {
        {true, KEY_UP, V{0, key::up}},
        {true, KEY_DOWN, V{0, key::down}},
        {true, KEY_LEFT, V{0, key::left}},
        {true, KEY_RIGHT, V{0, key::right}},
        {false, '\r', V{key::enter}},
        {false, '\n', V{key::enter}},
        {true, KEY_ENTER, V{key::enter}},
        {false, 27, V{key::esc}},
        {false, 127, V{key::backspace}},
        {false, 8, V{key::backspace}},
        {true, KEY_BACKSPACE, V{key::backspace}},
        {false, ' ', V{key::space}},
        {false, 'y', V{'y'}},
        {false, 'N', V{'N'}},
        {false, 9, V{9}},
        // Other function keys and a NUL (which would read as an extended
        // key's prefix) are not the game's keys.
        {true, KEY_F(1), V{}},
        {true, KEY_HOME, V{}},
        {true, KEY_NPAGE, V{}},
        {true, KEY_DC, V{}},
        {false, 0, V{}},
        // Characters outside ASCII arrive as their code page 437 code.
        {false, 0xE9, V{0x82}},
        {false, 0xA3, V{0x9C}},
        {false, 0x4E00, V{}},
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.functionKey, c.value), c.codes) << "value " << c.value;
}

TEST(TerminalKeys, EveryCodePage437CharacterComesBackFromItsUnicode) {
    for (int c = 0x80; c <= 0xFF; ++c)
        EXPECT_EQ(cp437FromUnicode(static_cast<int>(cp437::toUnicode(static_cast<uint8_t>(c)))), c) << "byte " << c;
    EXPECT_EQ(cp437FromUnicode('A'), 'A');
    EXPECT_EQ(cp437FromUnicode(0x1F600), -1);
}

}  // namespace
}  // namespace pm::terminal
