/*
 * Drives the teams menu, a grid of four divisions by twenty clubs, and the details screen that
 * Enter opens from it. The details screen takes the slot by reference and moves it with Up and
 * Down, and the menu goes on from the club shown last. Viewing another club fills the shared
 * OpponentSquad and its position counts, while the user's own club is read from Squad and leaves
 * them alone. The last test therefore runs both commands in turn, to see that a match draws its
 * real opponent again.
 */
#include "screens/competitions/teams_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "support/league_setup.h"
#include "app/main_loop.h"
#include "support/playable_game.h"

namespace pm {
namespace {

using test::KeysExhausted;
using test::TestGame;

// The clubs whose name cells are highlighted (light grey on black), with the
// menu's first column at screen column `left` (10, or 8 after a visit).
std::vector<std::pair<int, int>> highlightedCells(const Screen& sc, int left) {
    // The first letter of a name stands for its whole cell: divisions are 16 columns apart and
    // club t is on row t + 2. Cells come out by division, then slot, so a test can compare the
    // list as it is.
    std::vector<std::pair<int, int>> cells;
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t)
            if (sc.backgroundAt(left + 16 * d, t + 2) == colour::black) cells.push_back({d, t});
    return cells;
}

// Both numbers are padded to two digits, so record 35 and player 1 give "P35-01". The tests rely
// on that width when they read six columns.
std::string playerName(int record, int k) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "P%02d-%02d", record, k);
    return buf;
}

// Both directions wrap independently. In "ul", Up takes slot 1 to 20 and Left takes division 0 to
// 3, which ends on (3, 20).
TEST(TeamsMenu, CursorWrapsInItsColumnAndAcrossTheFourDivisions) {
    struct Case {
        const char* keys;  // u d l r
        int d, t;
    } cases[] = {
        {"", 0, 1},   {"u", 0, 20},  {"ud", 0, 1},    {"dddd", 0, 5},
        {"l", 3, 1},  {"lr", 0, 1},  {"rrr", 3, 1},   {"rrrr", 0, 1},
        {"ul", 3, 20}, {"lud", 3, 1},
    };
    for (const Case& c : cases) {
        TestGame tg;
        test::fillLeague(*tg.state);
        Game g = tg.game();
        for (const char* k = c.keys; *k; ++k) {
            if (*k == 'u') tg.keys.up();
            if (*k == 'd') tg.keys.down();
            if (*k == 'l') tg.keys.left();
            if (*k == 'r') tg.keys.right();
        }
        // No Esc is queued on purpose. Esc would take the highlight away, whereas running out of
        // keys leaves the menu as it stood after the last move.
        EXPECT_THROW(showTeamsMenu(g), KeysExhausted);
        const std::vector<std::pair<int, int>> want = {{c.d, c.t}};
        EXPECT_EQ(highlightedCells(tg.screen, 10), want) << c.keys;
        EXPECT_EQ(tg.screen.foregroundAt(10 + 16 * c.d, c.t + 2), colour::lightGrey) << c.keys;
    }
}

TEST(TeamsMenu, DrawsAllClubsAndLeavesOnEsc) {
    TestGame tg;
    test::fillLeague(*tg.state);
    Game g = tg.game();
    // The letter comes first to show that a key without a meaning neither closes the menu nor
    // moves the cursor.
    tg.keys.type("x").esc();
    showTeamsMenu(g);
    const Screen& sc = tg.screen;
    EXPECT_EQ(test::trimmedRow(sc, 1), "  Esc - Main Menu   \xB3   \x18\x19\x1B\x1A - Select Team   \xB3   Enter - View Team Stats");
    EXPECT_EQ(sc.foregroundAt(3, 1), colour::red);
    EXPECT_EQ(sc.foregroundAt(7, 1), colour::black);
    EXPECT_EQ(sc.charAt(8, 2), '\xDA');  // the box's corner
    EXPECT_EQ(sc.textAt(10, 3, 15), "D0 Club 01     ");
    EXPECT_EQ(sc.textAt(58, 22, 15), "D3 Club 20     ");
    EXPECT_EQ(sc.foregroundAt(58, 22), colour::black);
    EXPECT_TRUE(highlightedCells(sc, 10).empty());  // Esc puts the cell back to normal
    EXPECT_EQ(sc.textColorValue(), colour::lightGrey);
    EXPECT_EQ(sc.windowRight(), 80);
}

TEST(TeamsMenu, AfterAVisitTheListStandsTwoColumnsLeftOnTheLastClubShown) {
    TestGame tg;
    test::fillLeague(*tg.state);
    tg.state->userDivision = 3;
    tg.state->userSlot = 1;
    Game g = tg.game();
    // (1, 1), then up to (1, 20); its details, Down wraps to (1, 1), Down to (1, 2).
    tg.keys.right().up().enter().down(2).esc();
    EXPECT_THROW(showTeamsMenu(g), KeysExhausted);
    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.charAt(6, 2), '\xDA');
    // Column 8 held the corner before the visit; now it is part of the top edge, so no piece of
    // the old box is left there.
    EXPECT_EQ(sc.charAt(8, 2), '\xC4');
    EXPECT_EQ(sc.textAt(8, 3, 15), "D0 Club 01     ");
    EXPECT_EQ(sc.textAt(56, 22, 15), "D3 Club 20     ");
    const std::vector<std::pair<int, int>> want = {{1, 2}};
    EXPECT_EQ(highlightedCells(sc, 8), want);
}

// The order of the members matters: g and s are both built from tg, which has to exist before
// them.
struct ClubDetails : ::testing::Test {
    TestGame tg;
    Game g = tg.game();
    GameState& s = *tg.state;
    void SetUp() override {
        test::fillLeague(s);
        s.userDivision = 3;
        s.userSlot = 7;
        // Gives the clubs distinct records from 1 to 80. Division 1, slot 15 gets 20 + 15 = 35, so
        // its players are named "P35-..".
        for (int d = 0; d < divisionCount; ++d)
            for (int t = 1; t <= clubsPerDivision; ++t) s.teams[d][t].recordNo = static_cast<int16_t>(20 * d + t);
    }
    // Gives `slot` of `division` place `place` at the season's start: the
    // clubs below it on no points, those above on one win each.
    void placeClub(int division, int slot, int place) {
        // Counts the clubs already put ahead. For place 10 the first nine other slots get a win,
        // worth 3 points, against the 2 points of the placed club; for place 1 nobody does. Wins
        // given earlier are not taken back, so a division should be set up once per test.
        int above = 0;
        for (int t = 1; t <= clubsPerDivision; ++t) {
            Team& club = s.teams[division][t];
            if (t != slot && above < place - 1) {
                club.won = 1;
                ++above;
            }
        }
        // Two draws and a defeat give 3 matches and 2 points, which lies between the winners' 3
        // and the others' 0.
        Team& club = s.teams[division][slot];
        club.won = 0;
        club.drawn = 2;
        club.lost = 1;
        club.goalsFor = 4;
        club.goalsAgainst = 5;
    }
};

TEST_F(ClubDetails, AnotherClubShowsItsRecordsPlayersTheDrawnFormationAndItsTableRow) {
    placeClub(1, 15, 10);
    s.teams[1][15].keepingRating = 100;
    // The script fixes both the range and the result of the draws, in this order. The check on
    // done() afterwards shows that none of the three was left out.
    tg.script().expect(2, 1).expect(2, 1).expect(2, 0);  // five at the back; 'A' and 'D' on the bench
    tg.keys.esc();
    int t = 15;
    showClubDetails(g, 1, t);
    EXPECT_EQ(t, 15);
    EXPECT_TRUE(tg.scripted.done());

    const Screen& sc = tg.screen;
    EXPECT_EQ(test::trimmedRow(sc, 1), "  Esc - Teams Menu   \xB3   \x18\x19 - Select Other Teams From Division One");
    EXPECT_EQ(sc.textAt(49, 4, 13), " Division One");
    EXPECT_EQ(sc.foregroundAt(50, 4), colour::red);
    // The rating panel at (5, 4).
    EXPECT_EQ(sc.textAt(7, 5, 10), "D1 Club 15");
    EXPECT_EQ(sc.foregroundAt(7, 5), s.teams[1][15].colour);
    EXPECT_EQ(sc.textAt(18, 6, 20), std::string(20, '\xFE'));
    EXPECT_EQ(sc.foregroundAt(37, 6), colour::yellow);
    // The players of record 35, from (62, 9); letters at column 77.
    const char letters[] = "GDDDDDMMMAAAD";
    // The first eleven are the team and the last two the bench, hence the change to dark grey
    // after 11. The letters are checked in OpponentSquad too, because the screen and the shared
    // state must agree.
    for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(sc.textAt(62, 8 + i, 6), playerName(35, i)) << i;
        EXPECT_EQ(sc.foregroundAt(62, 8 + i), i <= 11 ? colour::yellow : colour::darkGrey) << i;
        EXPECT_EQ(sc.charAt(77, 8 + i), letters[i - 1]) << i;
        EXPECT_EQ(s.OpponentSquad.position[i], letters[i - 1]) << i;
    }
    EXPECT_EQ(sc.foregroundAt(77, 9), colour::green);
    EXPECT_EQ(sc.foregroundAt(77, 20), colour::red);
    EXPECT_EQ(sc.foregroundAt(77, 21), colour::yellow);
    // The bench is not counted: 5, 3 and 2 make the ten outfield players, although an 'A' and a
    // 'D' follow them.
    EXPECT_EQ(s.opponentDefenders, 5);
    EXPECT_EQ(s.opponentMidfielders, 3);
    EXPECT_EQ(s.opponentAttackers, 2);
    // The table row, 10th written as two digits.
    EXPECT_EQ(sc.textAt(28, 19, 26), "Pd  Wn  Dn  Lt  Gf  Ga  Ps");
    EXPECT_EQ(sc.textAt(9, 20, 45), "10 D1 Club 15       3   0   2   1   4   5   2");
    EXPECT_EQ(sc.foregroundAt(20, 20), colour::black);
    EXPECT_EQ(sc.textColorValue(), colour::lightGrey);
    EXPECT_EQ(sc.windowRight(), 80);
}

TEST_F(ClubDetails, TheUsersClubShowsTheSquadAsItIsNowAndDrawsNothing) {
    placeClub(3, 7, 1);
    for (int i = 1; i <= squadSize; ++i) {
        s.Squad[i].name = playerName(99, i).c_str();
        s.Squad[i].position = i == 1 ? goalkeeper : i <= 11 ? midfielder : attacker;
    }
    s.Squad[12].name = "Youngster";  // up from the youth team
    s.Squad[13].name = Name::spaces(15);  // a squad of twelve: slot 13 keeps only a letter
    // A full copy, taken before the screen opens, to show afterwards that viewing the user's club
    // has not replaced the opponent's names.
    const OpponentPlayers before = s.OpponentSquad;
    tg.script();  // any draw fails the test
    tg.keys.esc();
    int t = 7;
    showClubDetails(g, 3, t);

    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.textAt(62, 9, 6), playerName(99, 1));
    EXPECT_EQ(sc.textAt(62, 20, 9), "Youngster");
    EXPECT_EQ(sc.foregroundAt(62, 20), colour::darkGrey);
    EXPECT_EQ(sc.charAt(77, 9), 'G');
    EXPECT_EQ(sc.charAt(77, 10), 'M');
    EXPECT_EQ(sc.foregroundAt(77, 10), colour::blue);
    EXPECT_EQ(sc.charAt(77, 20), 'A');
    // Sixteen columns from 62 reach column 77, so this also covers the position letter, which slot
    // 13 still has in the squad.
    EXPECT_EQ(sc.textAt(62, 21, 16), std::string(16, ' '));
    EXPECT_EQ(s.OpponentSquad.name, before.name);
    EXPECT_EQ(sc.textAt(49, 4, 14), "Division Three");
    EXPECT_EQ(sc.textAt(9, 20, 12), " 1 D3 Club 0");
}

TEST_F(ClubDetails, DownFromSlotTwentyShowsSlotOneAndOtherKeysWait) {
    tg.keys.type("x").enter().down().esc();
    int t = 20;
    showClubDetails(g, 2, t);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(tg.screen.textAt(7, 5, 15), "D2 Club 01     ");
    EXPECT_EQ(tg.screen.textAt(62, 9, 6), playerName(41, 1));
    // An empty queue proves that the letter and Enter were read and passed over, and not left
    // waiting behind Esc.
    EXPECT_EQ(tg.keys.remaining(), 0u);

    // The slot is still 1 from the first visit, so Up has to wrap back to 20.
    tg.keys.up().esc();
    showClubDetails(g, 2, t);
    EXPECT_EQ(t, 20);
}

TEST(TeamsCommand, TheNextMatchStillMeetsTheRealOpponentsPlayers) {
    TestGame tg{5};
    Game g = tg.game();
    GameState& s = *tg.state;
    test::setUpPlayableGame(g);
    ASSERT_NE(s.opponentSlot, -1);
    const int realRecord = s.teams[s.opponentDivision][s.opponentSlot].recordNo;
    const int viewedRecord = s.teams[0][1].recordNo;
    // If both were the same club, the names could not tell a new draw from the one left by the
    // menu.
    ASSERT_NE(realRecord, viewedRecord);

    tg.keys.enter().esc().esc();  // the first Premier League club, then back
    runCommand(g, command::teams);
    ASSERT_EQ(s.OpponentSquad.name[1].view(), playerName(viewedRecord, 1));

    // Play: the match screen waits at the coin toss with both lists drawn.
    EXPECT_THROW(runCommand(g, command::play), KeysExhausted);
    for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(s.OpponentSquad.name[i].view(), playerName(realRecord, i)) << i;
        EXPECT_EQ(tg.screen.textAt(62, 8 + i, 6), playerName(realRecord, i)) << i;
    }
    int counted[3] = {0, 0, 0};
    // Starts at 2 because slot 1 is the goalkeeper, who has no count of his own here. Each
    // comparison adds 0 or 1, and the sum of 10 shows that no other letter slipped in.
    for (int i = 2; i <= 11; ++i) {
        const char p = s.OpponentSquad.position[i];
        counted[0] += p == defender;
        counted[1] += p == midfielder;
        counted[2] += p == attacker;
    }
    EXPECT_EQ(s.opponentDefenders, counted[0]);
    EXPECT_EQ(s.opponentMidfielders, counted[1]);
    EXPECT_EQ(s.opponentAttackers, counted[2]);
    EXPECT_EQ(counted[0] + counted[1] + counted[2], 10);
}

}  // namespace
}  // namespace pm
