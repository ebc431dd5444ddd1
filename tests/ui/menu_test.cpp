/*
 * Drives the two menu bars and the key prompt with scripted keys and reads the result from the
 * screen. The menu tests share MenuFixture, which fills the item tables that drawing and choosing
 * rely on. A test scripts its keys first, then calls choose, which runs the menu until Enter and
 * returns the item. The prompt tests build their own TestGame and also count the keys left over,
 * to show that just one was taken.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

struct MenuFixture : ::testing::Test {
    // The member t is built before this body runs, so its state is ready although it is declared
    // further down.
    MenuFixture() { initMenuItems(*t.state); }
    // Runs chooseMenuItem from start with the keys already scripted.
    int choose(int start) {
        Game g = t.game();
        // chooseMenuItem takes the item by reference: it is the starting place on the way in and
        // the choice on the way out.
        int16_t item = static_cast<int16_t>(start);
        chooseMenuItem(g, item);
        return item;
    }
    test::TestGame t;
};

TEST_F(MenuFixture, ItemsHaveTheirTextsAndColumns) {
    const char* texts[13] = {"Squad", "Training", "Save",     "General", "Finance", "League", "Play",
                             "Bank",  "Transfers", "Teams",   "Fixtures", "Help",   "Quit"};
    const int columns[13] = {8, 17, 29, 37, 48, 59, 69, 7, 15, 28, 37, 61, 69};
    // Items count from 1 and these arrays from 0, hence i - 1. Items 1-7 belong to the top bar and
    // 8-13 to the bottom one, so the columns start again from the left at item 8.
    for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(t.state->menuItemText[i].view(), texts[i - 1]);
        EXPECT_EQ(t.state->menuItemColumn[i], columns[i - 1]);
    }
}

TEST_F(MenuFixture, BarsShowSevenItemsOnTopAndSixAtTheBottom) {
    Game g = t.game();
    drawBackdrop(t.screen);
    drawMenuBars(g);
    EXPECT_EQ(test::trimmedRow(t.screen, 1),
              "       Squad    Training    Save    General    Finance    League    Play");
    EXPECT_EQ(test::trimmedRow(t.screen, 25),
              "      Bank    Transfers    Teams    Fixtures                Help    Quit");
    EXPECT_EQ(t.screen.backgroundAt(7, 1), colour::lightGrey);
    EXPECT_EQ(t.screen.foregroundAt(8, 1), colour::black);
}

TEST_F(MenuFixture, HighlightCoversTheItemAndOneSpaceEachSide) {
    Game g = t.game();
    drawBackdrop(t.screen);
    drawMenuItem(g, 9, true);
    // "Transfers" starts in column 15 and ends in 23, so the highlight covers 14 to 24; the cells
    // on either side stay grey.
    for (int x = 14; x <= 24; ++x) EXPECT_EQ(t.screen.backgroundAt(x, 25), colour::cyan) << x;
    EXPECT_EQ(t.screen.backgroundAt(13, 25), colour::lightGrey);
    EXPECT_EQ(t.screen.backgroundAt(25, 25), colour::lightGrey);
    EXPECT_EQ(t.screen.foregroundAt(15, 25), colour::black);
}

TEST_F(MenuFixture, UpAndDownGoToTheNearestItemOfTheOtherBar) {
    // From, to: the same for Up and for Down.
    const int partner[14] = {0, 8, 9, 10, 11, 11, 12, 13, 1, 2, 3, 4, 6, 7};
    // Entry 0 of the table is a filler. Nearness is measured between starting columns: Finance at
    // 48 goes to Fixtures at 37, 11 away, and not to Help at 61, 13 away.
    for (int from = 1; from <= 13; ++from) {
        for (int scan : {key::up, key::down}) {
            t.keys.extended(scan).enter();
            EXPECT_EQ(choose(from), partner[from]) << "from " << from << " scan " << scan;
        }
    }
}

TEST_F(MenuFixture, UpFromFinanceThenUpAgainReachesGeneral) {
    // Moves are not always reversible: Finance leads to Fixtures, but General shares column 37
    // with Fixtures, so the way back ends there.
    t.keys.up().up().enter();
    EXPECT_EQ(choose(5), 4);
}

TEST_F(MenuFixture, LeftAndRightWrapAtBothEndsAndRunAcrossTheBars) {
    t.keys.right().enter();
    EXPECT_EQ(choose(13), 1);
    t.keys.left().enter();
    EXPECT_EQ(choose(1), 13);
    t.keys.right().enter();
    EXPECT_EQ(choose(7), 8);
    t.keys.left().enter();
    EXPECT_EQ(choose(8), 7);
    // Thirteen steps go once round all the items, and the fourteenth moves from 3 to 4.
    t.keys.right(14).enter();
    EXPECT_EQ(choose(3), 4);
}

TEST_F(MenuFixture, EnterAtOnceReturnsTheGivenItemHighlighted) {
    Game g = t.game();
    drawBackdrop(t.screen);
    drawMenuBars(g);
    t.keys.enter();
    EXPECT_EQ(choose(10), 10);
    // Column 28 is where Teams starts; it is lit although no move was made, so the first highlight
    // does not wait for a key.
    EXPECT_EQ(t.screen.backgroundAt(28, 25), colour::cyan);
    EXPECT_EQ(t.keys.remaining(), 0u);
}

TEST_F(MenuFixture, OtherKeysAreIgnoredAndOnlyTheChosenItemStaysLit) {
    Game g = t.game();
    drawBackdrop(t.screen);
    drawMenuBars(g);
    // All but the last two keys must leave item 2 selected; then Right moves to 3 and Enter ends
    // the call.
    t.keys.type("xq ").press(key::esc).extended(0x47).right().enter();
    EXPECT_EQ(choose(2), 3);
    EXPECT_EQ(t.screen.backgroundAt(17, 1), colour::lightGrey);
    EXPECT_EQ(t.screen.backgroundAt(29, 1), colour::cyan);
}

TEST_F(MenuFixture, MoveRedrawsThePreviousItemPlain) {
    Game g = t.game();
    drawBackdrop(t.screen);
    drawMenuBars(g);
    // Play and Quit both start in column 69, so one column shows the old item going plain on row 1
    // and the new one lit on row 25.
    t.keys.down().enter();
    EXPECT_EQ(choose(7), 13);
    EXPECT_EQ(t.screen.backgroundAt(69, 1), colour::lightGrey);
    EXPECT_EQ(t.screen.backgroundAt(69, 25), colour::cyan);
}

TEST(PromptKey, CentresTheMessageOnRow25AndClearsItAfterOneKey) {
    struct Case {
        std::string message;
        int column;
    };
    // The column is 40 less half the length, rounded up: "abc" gives 40 - 2 = 38 and the 13
    // letters of "Press Any Key" give 40 - 7 = 33.
    const Case cases[] = {{"Press Any Key", 33}, {"", 40}, {"ab", 39}, {"abc", 38}};
    for (const Case& c : cases) {
        test::TestGame t;
        // No key is scripted, so the wait throws while the message is still on the screen.
        Game g = t.game();
        drawBackdrop(t.screen);
        // Stop at the key wait to look at the prompt.
        EXPECT_THROW(promptKey(g, c.message), test::KeysExhausted);
        if (!c.message.empty()) {
            EXPECT_EQ(t.screen.textAt(c.column, 25, static_cast<int>(c.message.size())), c.message);
            EXPECT_EQ(t.screen.charAt(c.column - 1, 25), ' ') << c.message;
            EXPECT_EQ(t.screen.foregroundAt(c.column, 25), colour::yellow);
            EXPECT_EQ(t.screen.backgroundAt(c.column, 25), colour::lightGrey);
        }
        // The cursor waits right behind the text, which also holds for the empty message: it stays
        // in column 40.
        EXPECT_EQ(t.screen.cursorColumn(), c.column + static_cast<int>(c.message.size()));
    }
}

TEST(PromptKey, LeavesAPlainGreyRow25AndReadsOneKeyOnly) {
    test::TestGame t;
    Game g = t.game();
    initMenuItems(*t.state);
    drawBackdrop(t.screen);
    drawMenuBars(g);
    // A window in the middle of the screen must neither shift the prompt away from row 25 nor
    // survive the call.
    t.screen.window(10, 10, 20, 12);
    t.keys.type("ab");
    pressAnyKey(g);
    EXPECT_EQ(test::trimmedRow(t.screen, 25), "");
    for (int x = 1; x <= 80; ++x) {
        EXPECT_EQ(t.screen.backgroundAt(x, 25), colour::lightGrey);
        // The blanks carry the prompt's final colour as well, light grey on light grey, so the
        // menu's black is gone from the row.
        EXPECT_EQ(t.screen.foregroundAt(x, 25), colour::lightGrey);
    }
    EXPECT_EQ(t.keys.remaining(), 1u);
    EXPECT_EQ(t.screen.windowRight(), 80);
    EXPECT_EQ(t.screen.textColorValue(), colour::lightGrey);
}

TEST(PromptKey, ExtendedKeyIsTakenWhole) {
    test::TestGame t;
    Game g = t.game();
    // Only "z" may be left: an extended key read by half would leave its rest to answer the next
    // wait.
    t.keys.up().type("z");
    pressAnyKey(g);
    EXPECT_EQ(t.keys.remaining(), 1u);
}

TEST(PromptKey, AFullWidthMessageNeverScrollsTheScreen) {
    test::TestGame t;
    Game g = t.game();
    drawBackdrop(t.screen);
    t.keys.enter();
    EXPECT_NO_FATAL_FAILURE(promptKey(g, std::string(80, 'x')));
    // This is the backdrop's first shaded row; had the message scrolled the screen, the row would
    // have moved up to row 1.
    EXPECT_EQ(static_cast<uint8_t>(t.screen.charAt(1, 2)), 0xB2);
    EXPECT_EQ(test::trimmedRow(t.screen, 1), "");
}

}  // namespace
}  // namespace pm
