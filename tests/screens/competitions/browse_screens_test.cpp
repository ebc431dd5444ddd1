// The colours shared by the league's browsing screens: the key help on row 1,
// the red title in its box, the black lines on the light grey list box.
#include <gtest/gtest.h>

#include <string>

#include "support/league_setup.h"
#include "screens/competitions/cup_screen.h"
#include "screens/competitions/fixtures_screen.h"
#include "screens/competitions/league_table_screen.h"
#include "screens/competitions/week_results_screen.h"

namespace pm {
namespace {

using test::TestGame;

// The cup screen is listed twice because its key help depends on how many pages the ties fill:
// sixteen ties bring up the arrow keys, four do not.
enum class Which { fixtures, league, weekResults, cupPages, cupOnePage };

// Positions are screen column and row, counted from 1. The title and line points must fall on a
// printed letter, since the test first checks that the cell is not blank before it trusts its
// colours.
struct Case {
    const char* what;
    Which which;
    int titleX, titleY;  // a letter of the title
    int lineX, lineY;    // a letter of the first list line
    int boxX, boxY;      // the top-left corner of the list box
    bool arrows;         // the key help goes on with the arrow keys
};

// Opens one screen and comes back once that screen has read the Esc its caller queued. The key
// must therefore be in place before the call.
void show(Game& g, Which which) {
    GameState& s = g.state;
    switch (which) {
        case Which::fixtures: showFixtures(g, 1, 3); break;
        case Which::league: showLeagueTable(g); break;
        case Which::weekResults: showWeekResults(g, playOtherMatches(s, g.random, 1)); break;
        case Which::cupPages:
        case Which::cupOnePage: {
            const int n = which == Which::cupPages ? 16 : 4;
            CupRoundResults played{};
            played.round = static_cast<int16_t>(which == Which::cupPages ? 3 : 5);
            played.ties = static_cast<int16_t>(n);
            // Ties are numbered from 1, and the modulo keeps the slots within 1 to 20. With
            // sixteen ties, tie 4 pairs slot 5 with slot 1, because (4 + 16) % 20 + 1 is 1.
            // Neither 16 nor 4 is a multiple of 20, so no club meets itself.
            for (int i = 1; i <= n; ++i) {
                played.home[i] = ClubRef{1, static_cast<int16_t>(i % 20 + 1)};
                played.away[i] = ClubRef{1, static_cast<int16_t>((i + n) % 20 + 1)};
                played.scores[i] = Score{2, 1};
            }
            showCupResults(g, played);
            break;
        }
    }
}

TEST(BrowseScreens, KeyHelpTitleAndListColours) {
    const Case cases[] = {
        {"fixtures", Which::fixtures, 36, 5, 30, 10, 23, 9, true},
        {"league", Which::league, 64, 11, 10, 3, 4, 2, true},
        {"week results", Which::weekResults, 36, 5, 28, 10, 21, 9, true},
        {"cup, pages of eight", Which::cupPages, 36, 5, 28, 10, 21, 9, true},
        {"cup, one page", Which::cupOnePage, 36, 5, 28, 10, 21, 9, false},
    };
    for (const Case& c : cases) {
        TestGame tg(2);
        test::setUpLeague(tg);
        GameState& s = *tg.state;
        // The league table draws the user's club and the next opponent in their own colours. Slots
        // 5 and 6 keep both away from the first row, where the test expects plain black.
        s.userDivision = 3;
        s.userSlot = 5;
        s.opponentDivision = 3;
        s.opponentSlot = 6;
        tg.keys.esc();
        Game g = tg.game();
        show(g, c.which);
        const Screen& sc = tg.screen;
        EXPECT_EQ(sc.textAt(1, 1, 20), "  Esc - Main Menu   ") << c.what;
        EXPECT_EQ(sc.foregroundAt(3, 1), colour::red) << c.what;
        EXPECT_EQ(sc.foregroundAt(7, 1), colour::black) << c.what;
        // Column 21 holds the separator and columns 22 to 24 are blank, so the two arrows stand at
        // 25 and 26. Those two are the red cells, and the words after them go back to black.
        if (c.arrows) {
            EXPECT_EQ(static_cast<uint8_t>(sc.charAt(21, 1)), 0xB3) << c.what;
            EXPECT_EQ(sc.foregroundAt(21, 1), colour::black) << c.what;
            EXPECT_EQ(sc.textAt(22, 1, 5), "   \x18\x19") << c.what;
            EXPECT_EQ(sc.foregroundAt(25, 1), colour::red) << c.what;
            EXPECT_EQ(sc.foregroundAt(26, 1), colour::red) << c.what;
            EXPECT_EQ(sc.foregroundAt(30, 1), colour::black) << c.what;
        } else {
            EXPECT_EQ(test::trimmedRow(sc, 1), "  Esc - Main Menu") << c.what;
        }
        EXPECT_NE(sc.charAt(c.titleX, c.titleY), ' ') << c.what;
        EXPECT_EQ(sc.foregroundAt(c.titleX, c.titleY), colour::red) << c.what;
        EXPECT_EQ(sc.backgroundAt(c.titleX, c.titleY), colour::lightGrey) << c.what;
        EXPECT_NE(sc.charAt(c.lineX, c.lineY), ' ') << c.what;
        EXPECT_EQ(sc.foregroundAt(c.lineX, c.lineY), colour::black) << c.what;
        EXPECT_EQ(sc.backgroundAt(c.lineX, c.lineY), colour::lightGrey) << c.what;
        // The cast matters where char is signed: 0xDA would otherwise read as a negative number
        // and not match the constant.
        EXPECT_EQ(static_cast<uint8_t>(sc.charAt(c.boxX, c.boxY)), 0xDA) << c.what;
        EXPECT_EQ(sc.foregroundAt(c.boxX, c.boxY), colour::white) << c.what;
        EXPECT_EQ(sc.textColorValue(), colour::lightGrey) << c.what;
        EXPECT_EQ(sc.windowRight(), 80) << c.what;
    }
}

}  // namespace
}  // namespace pm
