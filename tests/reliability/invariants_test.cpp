// The invariants hold for a new game and catch each kind of damage.
#include <gtest/gtest.h>

#include <functional>

#include "support/invariants.h"
#include "support/playable_game.h"
#include "rules/transfers/transfer_list.h"

namespace pm {
namespace {

// A new game with its squad and transfer list in place, the sound state that the tests below start
// from or damage.
struct NewGameInvariants : ::testing::Test {
    void SetUp() override {
        Game g = t.game();
        test::setUpPlayableGame(g);
        generateTransferList(g.state, g.random);
        // Injuries are cleared so that none is left to chance. The loop stops at the first empty
        // slot, which relies on the squad being packed from slot 1.
        for (int i = 1; i <= squadSize && !isEmptySlot(t.state->Squad[i]); ++i) t.state->Squad[i].injuryWeeks = 0;
    }
    test::TestGame t;
};

TEST_F(NewGameInvariants, HoldsEveryInvariant) {
    test::Findings f;
    test::checkMainMenuState(*t.state, f);
    EXPECT_TRUE(f.ok()) << f.text();
    // A lower bound on the work done: a checker that looked at almost nothing would also report no
    // findings.
    EXPECT_GT(f.checks, 500);
}

// Since the undamaged state passes in the test above, a finding here comes from the damage. Only
// that something is found is checked, not which finding it is.
TEST_F(NewGameInvariants, EachKindOfDamageIsFound) {
    struct Case {
        const char* damage;
        std::function<void(GameState&)> apply;
    };
    // Some cases break two things at once: changing a listed player's position makes one position
    // too many and another too few. The skill case takes the larger of the ceiling and 9, then
    // adds 1, so a ceiling of 7 gives a skill of 10.
    const Case cases[] = {
        {"a gap in the squad", [](GameState& s) { s.Squad[5].name = Name::spaces(15); }},
        {"an empty eleventh man", [](GameState& s) {
             // Emptying every slot from 11 on leaves ten men in a row, so there is no gap in the
             // squad to be found instead.
             for (int i = 11; i <= squadSize; ++i) s.Squad[i].name = Name::spaces(15);
         }},
        {"a listed player too many", [](GameState& s) { s.TransferList[1].position = s.TransferList[1].position == 'G' ? 'D' : 'G'; }},
        {"a list count astray", [](GameState& s) { ++s.listAttackers; }},
        {"a club twice", [](GameState& s) { s.teams[2][3].name = s.teams[1][4].name; }},
        {"the user off the league", [](GameState& s) { s.userSlot = 21; }},
        {"a goal without a conceder", [](GameState& s) { ++s.teams[0][1].goalsFor; }},
        {"a game not played", [](GameState& s) { s.week = 2; }},
        {"a skill above its ceiling", [](GameState& s) { s.Squad[2].passing = static_cast<int16_t>(std::max<int>(s.Squad[2].passingMax, 9) + 1); }},
        {"a skill below three", [](GameState& s) { s.TransferList[7].speed = 2; }},
        {"morale above 100", [](GameState& s) { s.Squad[3].morale = 101; }},
        {"strength 0", [](GameState& s) { s.Squad[4].strength = 0; }},
        {"a long injury", [](GameState& s) { s.Squad[12].injuryWeeks = 11; }},
        {"a rating above 100", [](GameState& s) { s.teams[1][1].attackRating = 101; }},
        {"a cup place empty", [](GameState& s) { s.cupEntrants[17] = s.cupEntrants[3] = ClubRef{}; }},
        {"a cup place too many", [](GameState& s) { s.cupEntrants[40] = ClubRef{0, 1}; }},
        {"a club twice in the cup", [](GameState& s) { s.cupEntrants[2] = s.cupEntrants[1]; }},
        {"a cup place on no club", [](GameState& s) { s.cupEntrants[5] = ClubRef{3, 0}; }},
        {"a fourth training day", [](GameState& s) { s.trainingDays = 4; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one kind of damage from hiding in the next.
        auto s = std::make_unique<GameState>(*t.state);
        c.apply(*s);
        test::Findings f;
        test::checkMainMenuState(*s, f);
        EXPECT_FALSE(f.ok()) << c.damage;
    }
}

TEST_F(NewGameInvariants, TheWeeksMoneyMustAddUp) {
    GameState& s = *t.state;
    s.broughtForward = 1000;
    s.gateReceipts = 500;
    s.wages = 300;
    s.interest = -2;
    // 1000 + 500 - 300 - 2 = 1198; the interest carries its own sign and is added.
    s.bankBalance = 1198;
    test::Findings f;
    test::checkWeeklyMoney(s, f);
    EXPECT_TRUE(f.ok()) << f.text();
    // One too many. The same findings can be used again, because they were still without a fault
    // after the first check.
    s.bankBalance = 1199;
    test::checkWeeklyMoney(s, f);
    EXPECT_FALSE(f.ok());
    // At the 32-bit limit the balance stays there.
    test::Findings top;
    // The sum would be 98 above the limit (-100 + 500 - 300 - 2 = 98), so the balance expected is
    // `INT32_MAX` itself. This needs new findings, as the old ones already hold a failure.
    s.broughtForward = INT32_MAX - 100;
    s.bankBalance = INT32_MAX;
    test::checkWeeklyMoney(s, top);
    EXPECT_TRUE(top.ok()) << top.text();
}

}  // namespace
}  // namespace pm
