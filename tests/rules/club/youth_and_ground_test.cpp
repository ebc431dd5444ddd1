/*
 * Checks the youth squad and ground building rules directly, then again through the General screen
 * with scripted keys. The rule tests hand a scripted generator the exact range and result of each
 * draw, so the number and order of the draws are part of what is checked. The screen tests queue
 * keys, run the screen, then read back its text and the game state; when the queue ends without
 * Esc, KeysExhausted stops the screen and leaves it as it was for reading. The cost of a ground
 * order goes into groundWorksCost and from there into the maintenance.
 */
#include "rules/club/youth_and_ground.h"

#include <gtest/gtest.h>

#include "rules/club/finances.h"
#include "rules/players/player_rules.h"
#include "support/squad_fixture.h"
#include "rules/players/surnames.h"
#include "screens/club/general_screen.h"
#include "screens/club/youth_arrival_screen.h"
#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

using test::TestGame;

// The count is rounded up: 5000 holds 16 full steps of 300 with 200 left over, which makes 17,
// while exactly 300 stays at 1.
TEST(YouthDraws, OneChanceForEveryThreeHundredOrPart) {
    const struct {
        int16_t investment;
        int draws;
    } cases[] = {{100, 1}, {300, 1}, {301, 2}, {600, 2}, {601, 3}, {5000, 17}};
    for (const auto& c : cases) EXPECT_EQ(youthDrawCount(c.investment), c.draws) << c.investment;
}

// Surname draw for group J (n = 10, nine names), first name "Jacklin".
void expectJacklin(test::ScriptedRandom& r) { r.expect(41, 9).expect(9, 0); }

// n is 4 in division 0 and 1 in division 3, so the higher division draws from wider ranges.
// Shooting in division 0 has 5 + 8 * 4 = 37 values; the top one, 36, plus a base of 5 gives 41.
// Speed shares its range with the three other skills but has a base of 10, so 32 becomes 42 where
// they reach 37. Strength is drawn as 54 in both cases and gains 20 in division 0 but 26 in
// division 3.
TEST(YouthPlayer, ComesUpIntoTheFirstFreeSlotWithTheDivisionsRanges) {
    const struct {
        int16_t division;
        int16_t shootingTop, otherTop, speedTop, strengthTop;
    } cases[] = {{0, 41, 37, 42, 74}, {3, 17, 16, 21, 80}};
    for (const auto& c : cases) {
        TestGame tg;
        test::fillSquad(*tg.state, 15);
        GameState& s = *tg.state;
        s.userDivision = c.division;
        s.youthInvestment = 600;
        const int n = 4 - c.division;
        // An investment of 600 allows two draws: 0 misses and 1 brings a player up. The name and
        // skills are drawn only after that.
        auto& r = tg.script().expect(150, 0).expect(150, 1);
        expectJacklin(r);
        r.expect(5 + 8 * n, 4 + 8 * n)
            .expect(5 + 7 * n, 4 + 7 * n)
            .expect(5 + 7 * n, 4 + 7 * n)
            .expect(5 + 7 * n, 4 + 7 * n)
            .expect(5 + 7 * n, 4 + 7 * n)
            .expect(55, 54)
            .expect(55, 54)
            .expect(55, 54);
        const YouthArrival arrival = youthPlayerComesUp(s, tg.scripted);
        EXPECT_TRUE(tg.scripted.done());
        EXPECT_EQ(arrival.slot, 16);
        const Player& p = s.Squad[16];
        EXPECT_EQ(p.name.view(), "Jacklin");
        EXPECT_EQ(p.age, 17);
        EXPECT_EQ(p.shooting, c.shootingTop);
        EXPECT_EQ(p.passing, c.otherTop);
        EXPECT_EQ(p.tackling, c.otherTop);
        EXPECT_EQ(p.keeping, c.otherTop);
        EXPECT_EQ(p.speed, c.speedTop);
        // The limits checked here are twice the skill just drawn, so they have to be set after it.
        EXPECT_EQ(p.shootingMax, 2 * c.shootingTop);
        EXPECT_EQ(p.keepingMax, 2 * c.otherTop);
        EXPECT_EQ(p.speedMax, 2 * c.speedTop);
        EXPECT_EQ(p.morale, 64);
        EXPECT_EQ(p.aggression, 64);
        EXPECT_EQ(p.strength, c.strengthTop);
        EXPECT_EQ(p.seasonGames + p.totalGoals + p.injuryWeeks, 0);
        EXPECT_FALSE(p.transferListed);
        // Position and price are worked out again on a copy and must come out the same, so they
        // have to be set once the skills are in place.
        Player priced = p;
        assignPositionAndPrice(priced);
        EXPECT_EQ(p.position, priced.position);
        EXPECT_EQ(p.price, priced.price);
        EXPECT_TRUE(isEmptySlot(s.Squad[17]));
    }
}

TEST(YouthArrivalScreen, TheNoticeWaitsForAKeyOnlyWhenSomebodyCameUp) {
    TestGame tg;
    Game g = tg.game();
    showYouthArrival(g, YouthArrival{});
    EXPECT_EQ(tg.keys.reads(), 0);
    EXPECT_EQ(tg.screen.textAt(31, 10, 20), std::string(20, ' '));

    tg.keys.type(" ");
    showYouthArrival(g, YouthArrival{16});
    EXPECT_EQ(tg.keys.reads(), 1);
    EXPECT_EQ(tg.screen.textAt(31, 10, 20), "A Player Has Come Up");
    EXPECT_EQ(tg.screen.textAt(30, 11, 22), "From Your Youth Squad!");
    EXPECT_EQ(tg.screen.foregroundAt(31, 10), colour::red);
}

TEST(YouthPlayer, NoLuckNoPlayer) {
    TestGame tg;
    test::fillSquad(*tg.state, 15);
    tg.state->youthInvestment = 300;
    // 300 allows exactly one draw and 0 misses, so no name or skill draw may follow.
    tg.script().expect(150, 0);
    EXPECT_FALSE(youthPlayerComesUp(*tg.state, tg.scripted).cameUp());
    EXPECT_TRUE(isEmptySlot(tg.state->Squad[16]));
}

TEST(YouthPlayer, FullSquadOrNoInvestmentMakesNoDraw) {
    TestGame tg;
    test::fillSquad(*tg.state, 20);
    tg.state->youthInvestment = 5000;
    // The script stays empty: 5000 would be worth 17 draws, but the full squad has to be noticed
    // before the first.
    tg.script();
    EXPECT_FALSE(youthPlayerComesUp(*tg.state, tg.scripted).cameUp());
    // Going back to 15 players frees slot 16, so now only the zero investment stands in the way.
    test::fillSquad(*tg.state, 15);
    tg.state->youthInvestment = 0;
    EXPECT_FALSE(youthPlayerComesUp(*tg.state, tg.scripted).cameUp());
    EXPECT_TRUE(isEmptySlot(tg.state->Squad[16]));
}

// Week 38 still counts and 39 does not; 19 named slots leave room and 20 do not; an investment of
// 1 is enough, while 0 or less is not. Each false case breaks just one of the conditions.
TEST(YouthTeam, HasAChanceOnlyWithRoomMoneyAndTheSeasonGoingOn) {
    struct Case {
        int week;
        int lastNamedSlot;
        int youthInvestment;
        bool chance;
    };
    const Case cases[] = {
        {5, 16, 100, true},  {38, 19, 1, true},   {39, 16, 100, false}, {5, 20, 100, false},
        {5, 16, 0, false},   {5, 16, -50, false}, {1, 0, 1, true},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<GameState>();
        s->week = static_cast<int16_t>(c.week);
        s->youthInvestment = static_cast<int16_t>(c.youthInvestment);
        for (int i = 1; i <= c.lastNamedSlot; ++i) s->Squad[i].name = "Player";
        EXPECT_EQ(youthTeamHasAChance(*s), c.chance) << c.week << " " << c.lastNamedSlot << " " << c.youthInvestment;
    }
}

// A step that would pass a limit lands on it: 4950 + 100 gives 5000 instead of 5050.
TEST(YouthInvestment, StepsOfAHundredBetweenZeroAndFiveThousand) {
    EXPECT_EQ(raiseYouthInvestment(4900), 5000);
    EXPECT_EQ(raiseYouthInvestment(5000), 5000);
    EXPECT_EQ(raiseYouthInvestment(0), 100);
    EXPECT_EQ(lowerYouthInvestment(100), 0);
    EXPECT_EQ(lowerYouthInvestment(0), 0);
    EXPECT_EQ(lowerYouthInvestment(50), 0);  // an odd amount still never goes below 0
    EXPECT_EQ(raiseYouthInvestment(4950), 5000);
}

TEST(GroundWorks, CapacityLimitAndCashCheck) {
    GameState s;
    s.groundCapacity = 80000;
    GroundWorksOrder order = startGroundWorks(s);
    EXPECT_EQ(addGroundWorks(s, order), WorksStep::maxCapacity);

    s.groundCapacity = 79900;
    EXPECT_EQ(addGroundWorks(s, order), WorksStep::added);
    // The order counts towards the limit before it is placed: 79900 + 100 is already 80000. A
    // refused step leaves the order's places and cost alone.
    EXPECT_EQ(addGroundWorks(s, order), WorksStep::maxCapacity);
    EXPECT_EQ(order.add, 100);
    EXPECT_EQ(order.cost, 2500);

    s.groundCapacity = 8000;
    // Two steps of 2500 come to 5000, one more than the balance, so only the first is accepted.
    s.bankBalance = 4999;
    order = startGroundWorks(s);
    EXPECT_EQ(addGroundWorks(s, order), WorksStep::added);
    EXPECT_EQ(addGroundWorks(s, order), WorksStep::notEnoughCash);
    removeGroundWorks(order);
    // Removing from an empty order changes nothing, so neither places nor cost fall below zero.
    removeGroundWorks(order);
    EXPECT_EQ(order.add, 0);
    EXPECT_EQ(order.cost, 0);
}

// Keys: C, then the entry's keys, then Esc to leave the General screen.
TEST(GeneralScreen, FourHundredPlacesCostTenThousandWithNextWeeksMaintenance) {
    TestGame tg;
    Game g = tg.game();
    GameState& s = *tg.state;
    // Five steps up and one down leave 400 places; the z is ignored and Enter places the order.
    tg.keys.type("c").up(5).down().type("z").enter().esc();
    showGeneralScreen(g);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    EXPECT_EQ(s.groundCapacity, 8400);
    EXPECT_EQ(s.groundWorksCost, 10000);
    // Ordering does not touch the balance; the cost waits in groundWorksCost until the maintenance
    // is updated.
    EXPECT_EQ(s.bankBalance, 500000);
    // Capacity panel window starts at (12, 4).
    EXPECT_EQ(tg.screen.textAt(12, 4, 16), " Ground Capacity");
    EXPECT_EQ(tg.screen.textAt(14, 5, 9), "     8400");
    updateGroundMaintenance(s);
    // 8400 / 28 * 12 is 3600, and the works bring the week's maintenance to 13600.
    EXPECT_EQ(s.groundMaintenance, 8400 / 28 * 12 + 10000);
}

TEST(GeneralScreen, SecondOrderOfTheWeekStartsAtTheFirstCostAndEscKeepsIt) {
    TestGame tg;
    Game g = tg.game();
    GameState& s = *tg.state;
    s.bankBalance = 12500;
    s.groundWorksCost = 10000;  // 400 places already ordered this week
    tg.keys.type("C").up(2);
    // The first step takes the cost from 10000 to 12500, equal to the balance and still allowed;
    // the second would need 15000 and is refused, so the panel still shows 100 places.
    EXPECT_THROW(showGeneralScreen(g), test::KeysExhausted);
    // The panel's window starts at (12, 4).
    EXPECT_EQ(tg.screen.textAt(13, 4, 15), "Current =  8000");
    EXPECT_EQ(tg.screen.textAt(13, 8, 15), "Not Enough Cash");
    EXPECT_EQ(tg.screen.textAt(13, 6, 9), "      100");
    EXPECT_EQ(tg.screen.textAt(14, 7, 13), "Cost \x9C  12500");
    EXPECT_EQ(tg.screen.foregroundAt(22, 7), colour::yellow);

    // The first Esc drops the new step and the second leaves the screen, so the earlier order's
    // cost survives.
    tg.keys.type("c").up().esc().esc();
    showGeneralScreen(g);
    EXPECT_EQ(s.groundCapacity, 8000);
    EXPECT_EQ(s.groundWorksCost, 10000);
}

TEST(GeneralScreen, YouthPolicyEntryAndTheChairmansView) {
    TestGame tg;
    Game g = tg.game();
    GameState& s = *tg.state;
    s.youthInvestment = 4900;
    s.chairmanLines[1] = "Let's have a good season this year.";
    s.chairmanLines[2] = "We need a youth team!";
    s.chairmanLines[3] = "Every problem has a solution, that's neat, simple and wrong.";
    // The first Up reaches 5000 and the other two stay there. Enter stores the amount before the
    // keys run out.
    tg.keys.type("y").up(3).enter();
    EXPECT_THROW(showGeneralScreen(g), test::KeysExhausted);
    EXPECT_EQ(s.youthInvestment, 5000);
    const Screen& sc = tg.screen;
    EXPECT_EQ(test::trimmedRow(sc, 1).substr(2), "Esc - Main Menu   \xB3   Y - Youth Policy   \xB3   C - Ground Capacity");
    EXPECT_EQ(sc.textAt(12, 12, 14), "  Youth Policy");
    EXPECT_EQ(sc.textAt(13, 13, 9), "   \x9C 5000");
    EXPECT_EQ(sc.foregroundAt(16, 13), colour::black);
    EXPECT_EQ(sc.foregroundAt(21, 13), colour::yellow);
    EXPECT_EQ(sc.textAt(14, 14, 13), std::string(13, ' '));
    EXPECT_EQ(sc.textAt(9, 18, 14), "Chairmans View");
    EXPECT_EQ(sc.textAt(9, 19, 36), " Let's have a good season this year.");
    // The longest remark loses its last letter so the quote closes inside the frame.
    EXPECT_EQ(sc.textAt(9, 21, 62), " \"Every problem has a solution, that's neat, simple and wrong\"");
    // The remark fills columns 9 to 70, so column 71 must still hold the frame.
    EXPECT_EQ(sc.charAt(71, 21), '\xB3');
    EXPECT_EQ(sc.foregroundAt(10, 21), colour::yellow);
    EXPECT_EQ(sc.textAt(9, 22, 3), "\xC4\xC4\xC4");  // the panel did not scroll

    // Esc in the entry keeps the old value; Down from 0 stays at 0.
    s.youthInvestment = 0;
    tg.keys.type("Y").down(2).esc().type("y").up().esc().esc();
    showGeneralScreen(g);
    EXPECT_EQ(s.youthInvestment, 0);
    EXPECT_EQ(tg.keys.remaining(), 0u);
}

}  // namespace
}  // namespace pm
