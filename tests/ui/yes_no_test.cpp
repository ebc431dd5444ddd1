#include <gtest/gtest.h>

#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// Only Y or N answers, in either case; an extended key whose scan code is
// the letter's own code (0x4E, keypad plus, is 'N') is no answer.
TEST(ReadYesNo, WaitsForYOrNInEitherCase) {
    struct Case {
        const char* typed;
        int extendedScan;  // pressed before the letters, 0 for none
        bool answer;
        std::size_t left;  // keys not read
    };
    const Case cases[] = {
        {"y", 0, true, 0},   {"N", 0, false, 0}, {"qz\rYn", 0, true, 1},
        {"y", 'N', true, 0}, {"n", 'Y', false, 0}, {" \x1bn", 0, false, 0},
    };
    for (const Case& c : cases) {
        test::TestGame t;
        if (c.extendedScan != 0) t.keys.extended(c.extendedScan);
        t.keys.type(c.typed);
        Game g = t.game();
        EXPECT_EQ(readYesNo(g), c.answer) << c.typed;
        EXPECT_EQ(t.keys.remaining(), c.left) << c.typed;
    }
}

}  // namespace
}  // namespace pm
