#include <gtest/gtest.h>

#include <string>

#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// Keys in red, what they do in black, an upright and three blanks in black
// between two helps, on light grey from the column asked for.
TEST(KeyBar, WritesEachKeyInRedItsMeaningInBlackPartedByAnUpright) {
    Screen s;
    s.window(10, 10, 20, 20);
    s.textBackground(colour::blue);
    writeKeyBar(s, 3, {{"Esc", " - Main Menu   "}, {"T", " - Transfer"}});
    const std::string want = "  Esc - Main Menu   \xB3   T - Transfer";
    EXPECT_EQ(s.textAt(1, 1, static_cast<int>(want.size()) + 1), want + " ");
    const int colours[] = {colour::red, colour::black, colour::black, colour::black, colour::red, colour::black};
    const int columns[] = {3, 6, 21, 22, 25, 26};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.foregroundAt(columns[i], 1), colours[i]) << columns[i];
        EXPECT_EQ(s.backgroundAt(columns[i], 1), colour::lightGrey) << columns[i];
    }
    EXPECT_EQ(s.windowRight(), 80);
}

// The browsing screens' bar keeps the blanks before the arrows red.
TEST(KeyBar, BrowseHelpNamesWhatTheArrowsPageThrough) {
    Screen s;
    s.textBackground(colour::lightGrey);
    writeBrowseKeyHelp(s, "Results");
    const std::string want = "  Esc - Main Menu   \xB3   \x18\x19 - To View Other Results";
    EXPECT_EQ(s.textAt(1, 1, static_cast<int>(want.size()) + 1), want + " ");
    EXPECT_EQ(s.foregroundAt(21, 1), colour::black);
    EXPECT_EQ(s.foregroundAt(22, 1), colour::red);
    EXPECT_EQ(s.foregroundAt(26, 1), colour::red);
    EXPECT_EQ(s.foregroundAt(27, 1), colour::black);
}

}  // namespace
}  // namespace pm
