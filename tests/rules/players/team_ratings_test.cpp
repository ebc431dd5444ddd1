/*
 * Checks the ratings computed from the squad, the sorting of the first eleven, the random drift of
 * a club's ratings and the wage sum. Squad slots count from 1, with the team in 1 to 11 and the
 * reserves behind it up to 20. Most rating and sorting tests fill a squad and then change a few
 * fields, so that the result can be worked out by hand. The drift tests script the random draws in
 * the order they are taken and use done() to show that none is left over.
 */
#include "rules/players/team_ratings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/squad_fixture.h"
#include "support/test_game.h"

namespace pm {
namespace {

using test::fillSquad;
using test::makePlayer;
using test::TestGame;

struct ComputeTeamRatings : testing::Test {
    GameState s;
    Team& club() { return s.teams[2][7]; }
    void SetUp() override {
        s.userDivision = 2;
        s.userSlot = 7;
        fillSquad(s, 14);
    }
};

TEST_F(ComputeTeamRatings, ElevenFitFiftiesInOneFourThreeThree) {
    computeTeamRatings(s, 7);
    EXPECT_EQ(club().keepingRating, 50);
    // The sums are divided by 36, 25 and 19 and rounded to the nearest whole number: 1950 / 36 =
    // 54.2, 1250 / 25 = 50 and 1200 / 19 = 63.2.
    EXPECT_EQ(club().defenseRating, 54);   // 4 x 450 + 3 x 50 = 1950
    EXPECT_EQ(club().midfieldRating, 50);  // 3 x 350 + 4 x 50 = 1250
    EXPECT_EQ(club().attackRating, 63);    // 3 x 350 + 3 x 50 = 1200
    EXPECT_EQ(club().moraleRating, 50);
    EXPECT_EQ(club().strengthRating, 50);
    EXPECT_EQ(club().aggressionRating, 50);
    // Only the user's club changes.
    EXPECT_EQ(s.teams[2][6], Team{});
    EXPECT_EQ(s.teams[3][7], Team{});
}

TEST_F(ComputeTeamRatings, RatingsAreCappedAtOneHundred) {
    s.Squad[1].keeping = 114;
    for (int i = 9; i <= 11; ++i) s.Squad[i].shooting = 200;
    for (int i = 1; i <= 11; ++i) s.Squad[i].morale = 150;
    computeTeamRatings(s, 7);
    EXPECT_EQ(club().keepingRating, 100);
    EXPECT_EQ(club().attackRating, 100);
    EXPECT_EQ(club().moraleRating, 100);
}

TEST_F(ComputeTeamRatings, InjuredGoalkeeperKeepsNothingButStillCountsForSpirit) {
    s.Squad[1].injuryWeeks = 2;
    s.Squad[1].morale = 83;  // (83 + 500) / 11 = 53
    computeTeamRatings(s, 7);
    EXPECT_EQ(club().keepingRating, 0);
    EXPECT_EQ(club().moraleRating, 53);
    EXPECT_EQ(club().defenseRating, 54);
}

TEST_F(ComputeTeamRatings, InjuredOutfieldPlayerAndSubstitutesCountForNothing) {
    s.Squad[10].injuryWeeks = 1;  // an attacker
    s.Squad[12].shooting = 99;
    computeTeamRatings(s, 7);
    EXPECT_EQ(club().attackRating, 45);     // (1200 - 350) / 19 = 44.7
    EXPECT_EQ(club().moraleRating, 45);     // 500 / 11
    EXPECT_EQ(club().defenseRating, 54);
}

TEST_F(ComputeTeamRatings, DefenseHalvesRoundUpAndAGoalkeeperInTheFieldAddsOnlySpirit) {
    // One defender worth exactly 18 (half of 36); everyone else in the field
    // is a goalkeeper.
    for (int i = 2; i <= 11; ++i) s.Squad[i].position = 'G';
    Player& d = s.Squad[2];
    d.position = 'D';
    d.tackling = 3;
    d.speed = 1;
    d.aggression = 0;
    d.passing = 12;  // midfield 12 / 25 = 0.48
    computeTeamRatings(s, 7);
    // 18 / 36 = 0.5 rounds up to 1, while the midfield's 0.48 rounds down to 0.
    EXPECT_EQ(club().defenseRating, 1);
    EXPECT_EQ(club().midfieldRating, 0);
    EXPECT_EQ(club().attackRating, 0);
    EXPECT_EQ(club().aggressionRating, 45);  // (10 x 50 + 0) / 11
}

// What a sale leaves behind: the name blanked, the letter and values kept.
void leaveBehind(Player& p) { p.name = Name::spaces(15); }

TEST_F(ComputeTeamRatings, AnEmptyPlaceLeftByASaleCountsForNothing) {
    // Position and values stay in the slot, so the blank name is what has to keep it out of the
    // sums.
    leaveBehind(s.Squad[11]);  // an attacker sold from a squad of eleven
    for (int i = 12; i <= 20; ++i) s.Squad[i] = Player{};
    computeTeamRatings(s, 7);
    EXPECT_EQ(club().attackRating, 45);  // (1200 - 350) / 19 = 44.7
    EXPECT_EQ(club().moraleRating, 45);  // 500 / 11
    EXPECT_EQ(club().strengthRating, 45);
    EXPECT_EQ(club().aggressionRating, 45);
    EXPECT_EQ(club().defenseRating, 54);
}

std::string names(const GameState& s, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) {
        if (!out.empty()) out += ' ';
        out += std::string(s.Squad[i].name.view());
    }
    return out;
}

// Takes eleven labels, counted from 0 while the slots count from 1; a label serves as the name and
// its first letter as the position.
void setEleven(GameState& s, const char* const* labels) {
    for (int i = 1; i <= 11; ++i) s.Squad[i] = makePlayer(labels[i - 1], labels[i - 1][0]);
}

TEST(OrderSquad, GoalkeepersDefendersMidfieldersAttackersInSelectionOrder) {
    GameState s;
    fillSquad(s, 16);
    // M1 shows the effect of the swaps: D2 sends it from slot 3 to 5 and D4 from 5 to 10, so the
    // midfield pass meets M2 in slot 7 and M3 in slot 9 first.
    const char* labels[] = {"A1", "D1", "M1", "G1", "D2", "A2", "M2", "D3", "M3", "D4", "A3"};
    setEleven(s, labels);
    const std::string reserves = names(s, 12, 20);
    orderSquad(s);
    // A player moved aside by a swap takes the other slot, so within a
    // position the order is that of the passes, not the original one.
    EXPECT_EQ(names(s, 1, 11), "G1 D1 D2 D3 D4 M2 M3 M1 A2 A1 A3");
    EXPECT_EQ(names(s, 12, 20), reserves);
    EXPECT_EQ(s.userDefenders, 4);
    EXPECT_EQ(s.userMidfielders, 3);
    EXPECT_EQ(s.userAttackers, 3);
}

TEST(OrderSquad, TwoGoalkeepersBothFirstAndTheSecondIsNotCounted) {
    GameState s;
    fillSquad(s, 14);
    const char* labels[] = {"D1", "G1", "M1", "A1", "D2", "G2", "M2", "D3", "M3", "A2", "D4"};
    setEleven(s, labels);
    orderSquad(s);
    // G2 takes slot 2 from D1 and sends it to slot 6, behind D2 in slot 5, hence D2 before D1. The
    // counts below add up to 9 because two slots hold goalkeepers.
    EXPECT_EQ(names(s, 1, 11), "G1 G2 D2 D1 D3 D4 M2 M1 M3 A2 A1");
    EXPECT_EQ(s.userDefenders, 4);
    EXPECT_EQ(s.userMidfielders, 3);
    EXPECT_EQ(s.userAttackers, 2);
}

TEST(OrderSquad, WithoutAGoalkeeperSlotOneStaysAndTheRestAreSorted) {
    GameState s;
    fillSquad(s, 14);
    const char* labels[] = {"M0", "A1", "D1", "M1", "A2", "D2", "M2", "A3", "D3", "M3", "D4"};
    setEleven(s, labels);
    s.Squad[13] = makePlayer("G9", 'G');  // a goalkeeper among the reserves does not move
    orderSquad(s);
    EXPECT_EQ(names(s, 1, 11), "M0 D1 D2 D3 D4 M2 M1 M3 A1 A3 A2");
    EXPECT_EQ(s.Squad[13].name.view(), "G9");
    EXPECT_EQ(s.userDefenders, 4);
    // M0 stands in the goalkeeper's slot and is not counted, so four midfielders give 3.
    EXPECT_EQ(s.userMidfielders, 3);
    EXPECT_EQ(s.userAttackers, 3);
}

TEST(OrderSquad, AnEmptyPlaceAmongTheElevenGoesBehindThePlayers) {
    // A squad of ten after a sale: slot 11 holds what was left in slot 12,
    // a defender's letter and values under a blank name.
    GameState s;
    fillSquad(s, 12);
    const char* labels[] = {"G1", "M1", "A1", "D1", "M2", "A2", "D2", "M3", "D3", "A3", "D4"};
    setEleven(s, labels);
    leaveBehind(s.Squad[11]);
    s.Squad[12].name = Name::spaces(15);
    orderSquad(s);
    EXPECT_EQ(names(s, 1, 10), "G1 D1 D2 D3 M2 M3 M1 A2 A1 A3");
    EXPECT_TRUE(isEmptySlot(s.Squad[11]));
    // Had the letter alone decided, the blank record would have moved up to slot 5 as a fourth
    // defender.
    EXPECT_EQ(s.userDefenders, 3);
    EXPECT_EQ(s.userMidfielders, 3);
    EXPECT_EQ(s.userAttackers, 3);
}

TEST(SwapSquadSlots, ExchangesWholeRecords) {
    GameState s;
    fillSquad(s, 14);
    s.Squad[3].transferListed = true;
    s.Squad[3].injuryWeeks = 4;
    const Player a = s.Squad[3], b = s.Squad[14];
    swapSquadSlots(s, 3, 14);
    EXPECT_EQ(s.Squad[3], b);
    EXPECT_EQ(s.Squad[14], a);
    swapSquadSlots(s, 5, 5);
    EXPECT_EQ(s.Squad[5].name.view(), "Player 05");
}

struct DriftClubRatings : testing::Test {
    TestGame t;
    // The calls below name this club as 4, 1: the slot comes first, then the division, the reverse
    // of the index order here.
    Team& club() { return t.state->teams[1][4]; }
    void setAll(int16_t v) {
        Team& c = club();
        c.keepingRating = c.defenseRating = c.midfieldRating = c.attackRating = v;
        c.moraleRating = c.strengthRating = c.aggressionRating = v;
    }
};

TEST_F(DriftClubRatings, TwoMatchesInThreeChangeNothing) {
    for (int first : {0, 2}) {
        setAll(50);
        const Team before = club();
        // Of the draws 0 to 2 only a 1 lets the ratings move; done() shows that nothing more is
        // drawn otherwise.
        t.script().expect(3, first);
        driftClubRatings(*t.state, t.scripted, 4, 1, true);
        EXPECT_EQ(club(), before);
        EXPECT_TRUE(t.scripted.done());
    }
}

// A draw of 1 from a range of 4 moves a rating by one and a 0 leaves it. Keeping goes to 100 + 1 =
// 101 and becomes 99, as does morale at 106, while defense does not move and stays at 100.
TEST_F(DriftClubRatings, AWinRaisesAndAHundredThatRisesBecomesNinetyNine) {
    setAll(100);
    club().midfieldRating = 60;
    t.script()
        .expect(3, 1).expect(3, 0)                          // drifts; the win counts
        .expect(4, 1).expect(4, 0).expect(4, 1).expect(4, 0)  // keeping, defense, midfield, attack
        .expect(2, 1).expect(4, 3)                          // morale + 6
        .expect(4, 1).expect(4, 0);                         // strength, aggression
    driftClubRatings(*t.state, t.scripted, 4, 1, true);
    EXPECT_TRUE(t.scripted.done());
    EXPECT_EQ(club().keepingRating, 99);
    EXPECT_EQ(club().defenseRating, 100);
    EXPECT_EQ(club().midfieldRating, 61);
    EXPECT_EQ(club().attackRating, 100);
    EXPECT_EQ(club().moraleRating, 99);
    EXPECT_EQ(club().strengthRating, 99);
    EXPECT_EQ(club().aggressionRating, 100);
}

// The lower end works alike: keeping goes to 0 - 1 = -1 and becomes 2, and so does morale at 3 - 4
// = -1, but midfield is not moved and stays at 0.
TEST_F(DriftClubRatings, ADefeatLowersWithoutASecondDrawAndAZeroThatFallsBecomesTwo) {
    setAll(0);
    club().defenseRating = 40;
    club().moraleRating = 3;
    t.script()
        .expect(3, 1)                                        // drifts; not won: no second draw
        .expect(4, 1).expect(4, 1).expect(4, 0).expect(4, 0)
        .expect(3, 1).expect(3, 2)                           // morale - 4
        .expect(4, 0).expect(4, 1);
    driftClubRatings(*t.state, t.scripted, 4, 1, false);
    EXPECT_TRUE(t.scripted.done());
    EXPECT_EQ(club().keepingRating, 2);
    EXPECT_EQ(club().defenseRating, 39);
    EXPECT_EQ(club().midfieldRating, 0);
    EXPECT_EQ(club().moraleRating, 2);
    EXPECT_EQ(club().strengthRating, 0);
    EXPECT_EQ(club().aggressionRating, 2);
}

// The second draw, a 2, turns the win into a fall. Morale then draws from a range of 3 instead of
// 2, and its 0 means no change, so no amount is drawn.
TEST_F(DriftClubRatings, AWinCanStillGoTheWrongWayOneTimeInThree) {
    setAll(50);
    t.script()
        .expect(3, 1).expect(3, 2)
        .expect(4, 1).expect(4, 1).expect(4, 1).expect(4, 1)
        .expect(3, 0)
        .expect(4, 1).expect(4, 1);
    driftClubRatings(*t.state, t.scripted, 4, 1, true);
    EXPECT_TRUE(t.scripted.done());
    EXPECT_EQ(club().keepingRating, 49);
    EXPECT_EQ(club().moraleRating, 50);
    EXPECT_EQ(club().aggressionRating, 49);
}

// A slot costs a third of the price plus 5: 1500 gives 505, 9000 gives 3005, and slot 1 of a new
// state gives the bare 5.
TEST(SquadWageUnits, SumsFromSlotOneToTheFirstEmptySlot) {
    GameState s;
    EXPECT_EQ(squadWageUnits(s), 5);  // slot 1 always counts
    fillSquad(s, 13);
    for (int i = 1; i <= 13; ++i) s.Squad[i].price = 1500;
    // Slot 14 is empty and ends the sum, so this player behind the gap adds nothing.
    s.Squad[15] = makePlayer("Beyond", 'D');
    s.Squad[15].price = 3000;
    EXPECT_EQ(squadWageUnits(s), 13 * 505);
    fillSquad(s, 20);
    for (int i = 1; i <= 20; ++i) s.Squad[i].price = 9000;
    // A full squad has no empty slot to stop at, so the sum has to end with slot 20.
    EXPECT_EQ(squadWageUnits(s), 20 * 3005);
}

}  // namespace
}  // namespace pm
