/*
 * Checks the text form of a screen: 25 rows in UTF-8 without trailing blanks, closed by a form
 * feed line, and written into a buffer that can be used again.
 */
#include "platform/headless/snapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace pm::headless {
namespace {

TEST(Snapshot, TwentyFiveUtf8RowsWithoutTrailingBlanksThenAFormFeedLine) {
    Screen s;
    s.gotoXY(3, 1);
    // The literal is split after \x9C because the 5 would otherwise be read as part of the
    // hexadecimal escape.
    s.write("\xDA\xC4\xBF \x9C" "5  ");
    s.gotoXY(1, 2);
    s.write("\xB0\xB1\xB2\xB3\xBA\xCD\xFE");
    s.gotoXY(80, 24);
    s.write('\x18');
    // Coloured blanks and the console's blank glyph 0 are still blanks.
    s.textBackground(4);
    s.gotoXY(1, 25);
    s.write("  ");
    s.write('\0');

    std::string expected = "  \u250C\u2500\u2510 \u00A35\n";
    expected += "\u2591\u2592\u2593\u2502\u2551\u2550\u25A0\n";
    for (int y = 3; y <= 23; ++y) expected += "\n";
    // Blanks before a character are kept, so column 80 needs 79 of them.
    expected += std::string(79, ' ') + "\u2191\n";
    expected += "\n";
    expected += "\f\n";
    EXPECT_EQ(snapshot(s), expected);
}

TEST(Snapshot, ReusesItsBuffer) {
    Screen s;
    s.write("abc");
    std::string out = "left over";
    takeSnapshot(s, out);
    EXPECT_EQ(out, snapshot(s));
    EXPECT_TRUE(out.starts_with("abc\n\n"));
    EXPECT_GE(out.capacity(), maxSnapshotBytes);
}

}  // namespace
}  // namespace pm::headless
