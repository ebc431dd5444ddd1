/*
 * Opens the fixtures screen for a given week and starting division, then reads the drawn cells
 * back and compares them with FixtureGrid. The grid holds a week number per pair of slots, with
 * the row club at home in the first half of the season. The second half reads the same cells with
 * the sides swapped, so week 21 uses the cells marked 2, which is 21 - 19. Keys are queued before
 * the screen opens, and Esc ends it.
 */
#include "screens/competitions/fixtures_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/league_setup.h"

namespace pm {
namespace {

using test::TestGame;

// The fixture lines sit in the list box from column 24, rows 10 to 19.
std::string line(const Screen& sc, int k) { return sc.textAt(24, 9 + k, 34); }

TEST(FixturesScreen, ListsTheWeeksTenPairingsIn34Columns) {
    TestGame tg;
    test::setUpLeague(tg);
    GameState& s = *tg.state;
    s.teams[3][1].name = "ABCDEFGHIJKLMNO";  // 15 characters: no filler
    tg.keys.esc();
    Game g = tg.game();
    showFixtures(g, 1, 3);
    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.textAt(32, 5, 16), "  Division Three");
    EXPECT_EQ(sc.foregroundAt(34, 5), colour::red);
    int k = 0;
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) {
            if (s.FixtureGrid[i][j] != 1) continue;
            ++k;
            const std::string h(s.teams[3][i].name.view()), a(s.teams[3][j].name.view());
            // One space, the home name pushed right in 15 columns, three for the dash, and the
            // away name filled up to 15 make 34. A ten-letter name gets five spaces. The
            // subtraction is unsigned, so a name must not be longer than 15.
            const std::string expect = " " + std::string(15 - h.size(), ' ') + h + " - " + a + std::string(15 - a.size(), ' ');
            ASSERT_EQ(expect.size(), 34u);
            EXPECT_EQ(line(sc, k), expect);
            EXPECT_EQ(sc.foregroundAt(30, 9 + k), colour::black);
        }
    // Without this count the loop would also pass on a grid that has no match in week 1.
    EXPECT_EQ(k, 10);
    EXPECT_EQ(sc.textAt(1, 1, 20), "  Esc - Main Menu   ");
    // The frame of the list box is untouched below the list.
    EXPECT_EQ(static_cast<uint8_t>(sc.charAt(23, 20)), 0xC0);
    EXPECT_EQ(sc.whereX(), 1);
    EXPECT_EQ(sc.windowRight(), 80);
    EXPECT_EQ(sc.textColorValue(), colour::lightGrey);
}

TEST(FixturesScreen, SecondHalfListsTheColumnClubFirst) {
    TestGame tg;
    test::setUpLeague(tg);
    GameState& s = *tg.state;
    tg.keys.esc();
    Game g = tg.game();
    showFixtures(g, 21, 0);
    // The line counter k lives in the outer loop's header so that it runs on from row to row of
    // the grid.
    for (int i = 1, k = 0; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j)
            if (s.FixtureGrid[i][j] == 2) {
                ++k;
                EXPECT_EQ(tg.screen.textAt(25, 9 + k, 15), std::string(5, ' ') + std::string(s.teams[0][j].name.view()));
                EXPECT_EQ(tg.screen.textAt(43, 9 + k, 15), std::string(s.teams[0][i].name.view()) + std::string(5, ' '));
            }
}

TEST(FixturesScreen, UpAndDownWrapBetweenDivisions) {
    TestGame tg;
    test::setUpLeague(tg);
    struct Case {
        int start;
        bool up;
        const char* title;
        const char* firstClubPrefix;
    } cases[] = {{0, true, "  Division Three", "D3"}, {3, false, "  Premier League", "D0"},
                 {1, true, "  Premier League", "D0"}, {1, false, "   Division Two ", "D2"}};
    // The cases share one game, so the Esc after the arrow both closes the screen and leaves the
    // key queue empty for the next case.
    for (const Case& c : cases) {
        if (c.up)
            tg.keys.up();
        else
            tg.keys.down();
        tg.keys.esc();
        Game g = tg.game();
        showFixtures(g, 3, c.start);
        EXPECT_EQ(tg.screen.textAt(32, 5, 16), c.title);
        EXPECT_NE(tg.screen.rowText(10).find(c.firstClubPrefix), std::string::npos) << c.title;
    }
}

TEST(FixturesScreen, MalformedWeekShowsWhatItHas) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    // Week 1 in every cell: 400 "pairings", slots paired with themselves.
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) s.FixtureGrid[i][j] = 1;
    // Week 2 in three cells only.
    s.FixtureGrid[1][1] = 2;
    // These cells are taken from week 1, which still leaves 397 pairings for a box of ten lines.
    s.FixtureGrid[4][5] = 2;
    s.FixtureGrid[20][20] = 2;
    tg.keys.esc();
    Game g = tg.game();
    showFixtures(g, 1, 2);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(line(tg.screen, k).size(), 34u);
    EXPECT_EQ(static_cast<uint8_t>(tg.screen.charAt(23, 20)), 0xC0);  // no line past the tenth
    EXPECT_EQ(tg.screen.textAt(32, 5, 16), "   Division Two ");

    // A short week: its three lines, then blank rows.
    tg.keys.esc();
    // The screen still belongs to the same game that has just shown ten lines, so the blank rows
    // below also prove that old text does not remain.
    showFixtures(g, 2, 2);
    EXPECT_EQ(line(tg.screen, 1), "      D2 Club 01 - D2 Club 01     ");
    EXPECT_EQ(line(tg.screen, 2), "      D2 Club 04 - D2 Club 05     ");
    EXPECT_EQ(line(tg.screen, 3), "      D2 Club 20 - D2 Club 20     ");
    for (int k = 4; k <= 10; ++k) EXPECT_EQ(line(tg.screen, k), std::string(34, ' ')) << k;
}

}  // namespace
}  // namespace pm
