/*
 * Covers the operations that rearrange or reset the league tables in GameState: swapping two
 * clubs, sorting a division by name and clearing the season's results. The user's club is known
 * only by division and slot, so whatever moves clubs must move that pair along with them. The
 * fixture numbers every club by its starting place, which lets each test see where a club came
 * from. A last test fixes what counts as an empty player slot.
 */
#include "state/game_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace pm {
namespace {

// A club's number is 100 times its division plus its slot, so 305 began in division 3, slot 5, the
// user's place. Divisions count from 0 and slots from 1.
struct LeagueFixture : ::testing::Test {
    LeagueFixture() {
        for (int d = 0; d < divisionCount; ++d)
            for (int t = 1; t <= clubsPerDivision; ++t) s->teams[d][t].recordNo = static_cast<int16_t>(100 * d + t);
        s->userDivision = 3;
        s->userSlot = 5;
    }
    std::unique_ptr<GameState> s = std::make_unique<GameState>();
};

TEST_F(LeagueFixture, SwapClubsMovesTheUserWithHisClubFromEitherSide) {
    // Club 305 goes to division 0, slot 2, the user goes with it, and club 2 takes the vacated
    // place. The next swap names the user's place second, so both sides must be checked.
    swapClubs(*s, 3, 5, 0, 2);
    EXPECT_EQ(s->userDivision, 0);
    EXPECT_EQ(s->userSlot, 2);
    EXPECT_EQ(s->teams[0][2].recordNo, 305);
    EXPECT_EQ(s->teams[3][5].recordNo, 2);

    swapClubs(*s, 1, 7, 0, 2);  // the user's club on the second side
    EXPECT_EQ(s->userDivision, 1);
    EXPECT_EQ(s->userSlot, 7);
    EXPECT_EQ(s->teams[1][7].recordNo, 305);
}

TEST_F(LeagueFixture, SwapClubsOfOtherClubsLeavesTheUserAlone) {
    swapClubs(*s, 1, 1, 2, 2);
    EXPECT_EQ(s->userDivision, 3);
    EXPECT_EQ(s->userSlot, 5);
    EXPECT_EQ(s->teams[1][1].recordNo, 202);
    EXPECT_EQ(s->teams[2][2].recordNo, 101);
}

TEST_F(LeagueFixture, SwapClubsWithItselfChangesNothing) {
    // A full copy, so the comparison covers every field of the clubs and not just their numbers.
    const GameState before = *s;
    swapClubs(*s, 3, 5, 3, 5);
    swapClubs(*s, 2, 9, 2, 9);
    EXPECT_EQ(s->userDivision, 3);
    EXPECT_EQ(s->userSlot, 5);
    EXPECT_EQ(s->teams[3], before.teams[3]);
    EXPECT_EQ(s->teams[2], before.teams[2]);
}

TEST_F(LeagueFixture, SortDivisionByNameUsesCodeOrderPrefixesFirstAndKeepsEqualNames) {
    // Plain character codes decide: capitals sort before small letters, so "AB" comes before "Aa"
    // and "Zeta" before "a", and a shorter name comes before a longer one that begins with it.
    const char* names[20] = {"b",     "Zeta", "B",   "a",     "Club A", "Club",  "A",      "Same", "zz",  "Same",
                             "Alpha", "AB",   "Ab",  "Aa",    "Club B", "Same",  "Rovers", "C",    "c",   "Y"};
    for (int t = 1; t <= 20; ++t) s->teams[2][t].name = names[t - 1];
    s->userDivision = 2;
    s->userSlot = 2;  // "Zeta"
    sortDivisionByName(*s, 2);
    const char* sorted[20] = {"A",    "AB",   "Aa",   "Ab",   "Alpha", "B",    "C",    "Club", "Club A", "Club B",
                              "Rovers", "Same", "Same", "Same", "Y",     "Zeta", "a",    "b",    "c",      "zz"};
    for (int t = 1; t <= 20; ++t) EXPECT_EQ(s->teams[2][t].name.view(), sorted[t - 1]) << "slot " << t;
    // The three "Same" clubs keep their order (slots 8, 10, 16 before).
    EXPECT_EQ(s->teams[2][12].recordNo, 208);
    EXPECT_EQ(s->teams[2][13].recordNo, 210);
    EXPECT_EQ(s->teams[2][14].recordNo, 216);
    // The user followed "Zeta".
    EXPECT_EQ(s->userSlot, 16);
    EXPECT_EQ(s->teams[2][s->userSlot].recordNo, 202);
    // Other divisions untouched.
    EXPECT_EQ(s->teams[1][1].recordNo, 101);
}

TEST_F(LeagueFixture, SortDivisionByNameOrdersAReversedDivision) {
    for (int t = 1; t <= 20; ++t) {
        // Slot 1 gets "t" and slot 20 gets "a", the exact reverse of the wanted order, so every
        // club has to move.
        char n[3] = {static_cast<char>('a' + 20 - t), 0, 0};
        s->teams[0][t].name = n;
    }
    sortDivisionByName(*s, 0);
    // Characters of a name count from 1, so this is the first letter.
    for (int t = 1; t <= 20; ++t) EXPECT_EQ(s->teams[0][t].name[1], static_cast<char>('a' + t - 1));
}

TEST_F(LeagueFixture, ClearLeagueStatsKeepsNamesAndRatings) {
    Team& t = s->teams[1][4];
    t.name = "Keep";
    t.attackRating = 40;
    t.won = 3;
    t.lost = 2;
    t.drawn = 1;
    t.goalsFor = 9;
    t.goalsAgainst = 8;
    // The last slot of division 3, to catch a loop that stops one short.
    s->teams[3][20].goalsFor = 5;
    clearLeagueStats(*s);
    EXPECT_EQ(t.won + t.lost + t.drawn + t.goalsFor + t.goalsAgainst, 0);
    EXPECT_EQ(s->teams[3][20].goalsFor, 0);
    EXPECT_EQ(t.name.view(), "Keep");
    EXPECT_EQ(t.attackRating, 40);
}

// A new Player already counts as empty. A slot must be emptied by writing fifteen spaces: a
// zero-length name or fourteen spaces make it look occupied.
TEST(EmptySlot, OnlyFifteenSpacesAreEmpty) {
    Player p;
    EXPECT_TRUE(isEmptySlot(p));
    p.name = Name::spaces(14);
    EXPECT_FALSE(isEmptySlot(p));
    p.name = "";
    EXPECT_FALSE(isEmptySlot(p));
    p.name = "Smith";
    EXPECT_FALSE(isEmptySlot(p));
}

}  // namespace
}  // namespace pm
