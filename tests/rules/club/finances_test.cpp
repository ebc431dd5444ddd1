/*
 * Checks the club's weekly money from its sources to the printed account. Interest, gate money,
 * sponsorship, upkeep, crowd, form and wages are tested alone; applyWeeklyFinances then gathers
 * the week's items, empties the pending fields and moves the balance, and the finance screen shows
 * the stored result. Random amounts come from a script of expected draws, each given as a range
 * and a value, so the number and order of the draws are tested too. Balances are 32-bit, which is
 * why the limits of int32_t appear as cases.
 */
#include "rules/club/finances.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "support/league_setup.h"
#include "support/squad_fixture.h"
#include "screens/club/finance_screen.h"
#include "support/test_game.h"

namespace pm {
namespace {

using test::TestGame;
constexpr int32_t maxMoney = std::numeric_limits<int32_t>::max();
constexpr int32_t minMoney = std::numeric_limits<int32_t>::min();

// A new game and a take-over both start the manager with the club's accounts
// clear, and leave what is not an account (the balance, the crowd) to them.
TEST(ClearClubAccounts, EveryAccountOfTheClubStartsAtNothing) {
    auto state = std::make_unique<GameState>();
    GameState& s = *state;
    // Through these pointers the same fields are filled and later checked. The fill value only has
    // to differ from zero, or a field that was skipped would pass unnoticed.
    int32_t* const amounts[] = {&s.pendingLoan,   &s.loansReceived, &s.feesReceivedPending, &s.transferFeesReceived,
                                &s.feesPaidPending, &s.transferFeesPaid, &s.gateReceipts,   &s.wages,
                                &s.groundWorksCost, &s.groundMaintenance, &s.interest, &s.sponsorship,
                                &s.attendance};
    for (int32_t* a : amounts) *a = 77;
    int16_t* const counts[] = {&s.youthInvestment, &s.pendingRepayment, &s.bankRepayment, &s.repaymentsLeft};
    for (int16_t* c : counts) *c = 12;
    s.bankBalance = -5000;
    s.supporters = 3000;

    clearClubAccounts(s);

    for (const int32_t* a : amounts) EXPECT_EQ(*a, 0);
    for (const int16_t* c : counts) EXPECT_EQ(*c, 0);
    EXPECT_EQ(s.bankBalance, -5000);
    EXPECT_EQ(s.supporters, 3000);
}

// The expected values fit a rate of 0.041%: 1219 gives 0.49979 and rounds to 0, while 1220 gives
// 0.5002 and rounds to 1. Debts mirror this with a minus sign.
TEST(WeeklyInterest, RoundsHalfAwayFromZeroAndGrowsPast16Bits) {
    const struct {
        int32_t balance;
        int32_t interest;
    } cases[] = {
        {0, 0},           {1219, 0},       {1220, 1},           {-1219, 0},          {-1220, -1},
        {500000, 205},    {100000000, 41000}, {-100000000, -41000}, {maxMoney, 880468}, {minMoney, -880468},
    };
    for (const auto& c : cases) EXPECT_EQ(weeklyInterest(c.balance), c.interest) << c.balance;
}

// Two people pay 5.50, which becomes 6; three pay 8.25, which becomes 8.
TEST(GateMoney, TwoPoundsSeventyFiveAHeadRoundedHalfUp) {
    const struct {
        int32_t attendance;
        int32_t gate;
    } cases[] = {{0, 0}, {1, 3}, {2, 6}, {3, 8}, {8000, 22000}, {80000, 220000}};
    for (const auto& c : cases) EXPECT_EQ(gateMoney(c.attendance), c.gate) << c.attendance;
}

TEST(Sponsorship, SponsorBonusPaysExactlyTheFixedSumWithoutDraws) {
    TestGame tg;
    tg.script();  // no draws expected
    tg.state->sponsorBonus = true;
    // Division and form feed the ordinary amount, so they are set here to show that the bonus
    // ignores them.
    tg.state->userDivision = 0;
    tg.state->form[4] = 3;
    updateSponsorship(*tg.state, tg.scripted);
    EXPECT_EQ(tg.state->sponsorship, 250000);
}

// Either draw finds a sponsor when it lands on 1. The second is made only after the first has
// missed, as with 0 and 6 here.
TEST(Sponsorship, TwoChancesInSevenThenFormAndDivisionSetTheAmount) {
    // Division 3, form 3, 1, 0, 0: (r * 2 + 100) * (form + 1) per result, times 2.
    const int32_t formed = ((10 * 2 + 100) * 4 + (20 * 2 + 100) * 2 + (0 + 100) * 1 + (349 * 2 + 100) * 1) * 2;
    const struct {
        const char* what;
        int first;   // random(7)
        int second;  // random(6), -1 when not drawn
        int32_t sponsorship;
    } cases[] = {
        {"first chance", 1, -1, formed},
        {"second chance", 0, 1, formed},
        {"no sponsor", 6, 5, 0},
    };
    for (const auto& c : cases) {
        TestGame tg;
        GameState& s = *tg.state;
        // Left over from an earlier week: without a sponsor it has to become 0, not stay.
        s.sponsorship = 999;
        s.form[1] = 3;
        s.form[2] = 1;
        auto& r = tg.script().expect(7, c.first);
        if (c.second >= 0) r.expect(6, c.second);
        // One draw for each form entry, from form[1] to form[4]: 480 + 280 + 100 + 798 = 1658,
        // doubled to 3316. Without a sponsor none of these draws is made.
        if (c.sponsorship != 0) r.expect(350, 10).expect(350, 20).expect(350, 0).expect(350, 349);
        updateSponsorship(*tg.state, tg.scripted);
        EXPECT_EQ(s.sponsorship, c.sponsorship) << c.what;
        EXPECT_TRUE(tg.scripted.done()) << c.what;
    }
}

// Works are charged once; clearing the field keeps the next week from paying for them again. At
// capacity 8400 the upkeep is 3600, so works of 10000 make 13600.
TEST(GroundMaintenance, UpkeepOfTheCapacityPlusThisWeeksWorksWhichAreThenCleared) {
    GameState s;
    updateGroundMaintenance(s);
    EXPECT_EQ(s.groundMaintenance, 285 * 12);
    s.groundCapacity = 8400;
    s.groundWorksCost = 10000;
    updateGroundMaintenance(s);
    EXPECT_EQ(s.groundMaintenance, 300 * 12 + 10000);
    EXPECT_EQ(s.groundWorksCost, 0);
}

// A league in which the opponent (division 2, slot 5) stands 5th: all
// counters are 0, so the table is alphabetical.
struct CrowdCase {
    const char* what;
    int16_t userGoals, opponentGoals;
    int32_t supporters;
    // -1 stands for a week without a match: the supporters still move, but the attendance is 0 and
    // the opponent's draw is not made.
    int16_t opponentSlot;
    bool home, cup;
    // Upper limit for the supporters as well as for the crowd.
    int32_t capacity;
    // Added after a win and subtracted after a defeat. After a level score 75 is taken off first,
    // so a draw of 100 moves the supporters by +25.
    int drawForScore;  // the draw that moves supporters
    // Needed when a defeat takes the supporters below zero; the drawn number then becomes their
    // new count.
    int drawForNegative;  // random(550), -1 when not drawn
    int32_t expectedSupporters;
    int32_t expectedAttendance;
};

// At home the crowd starts from all supporters, away from a fifth of them cut to a whole number:
// 1234 gives 246. The opponent adds 2007, a cup week another 3000, and the capacity limits the
// result last: 4000 + 2007 + 3000 = 9007 becomes 8000.
TEST(Attendance, SupportersFollowTheLastScoreAndTheCrowdAddsTheOpponent) {
    const int bonus = 2 * 400 + 7 + 3 * 25 * 16;  // opponent in division 2, 5th, random(150) = 7
    const CrowdCase cases[] = {
        {"a new game's 0-0 is a draw", 0, 0, 1000, 5, true, false, 8000, 100, -1, 1025, 1025 + bonus},
        {"won", 2, 1, 1000, 5, true, false, 8000, 299, -1, 1299, 1299 + bonus},
        {"lost", 0, 3, 1000, 5, true, false, 8000, 199, -1, 801, 801 + bonus},
        {"away brings a fifth", 2, 1, 1234, 5, false, false, 8000, 0, -1, 1234, 246 + bonus},
        {"supporters capped", 2, 1, 7900, 5, true, false, 8000, 200, -1, 8000, 8000},
        {"crowd capped after the cup bonus", 1, 1, 4000, 5, true, true, 8000, 75, -1, 4000, 8000},
        {"cup bonus away", 1, 1, 1000, 5, false, true, 8000, 75, -1, 1000, 200 + bonus + 3000},
        {"below zero starts again", 0, 5, 100, 5, true, false, 8000, 150, 549, 549, 549 + bonus},
        {"no match", 3, 0, 1000, -1, true, false, 8000, 5, -1, 1005, 0},
    };
    for (const CrowdCase& c : cases) {
        TestGame tg;
        test::fillLeague(*tg.state);
        GameState& s = *tg.state;
        s.userGoals = c.userGoals;
        s.opponentGoals = c.opponentGoals;
        s.supporters = c.supporters;
        s.opponentSlot = c.opponentSlot;
        s.opponentDivision = 2;
        s.homeMatch = c.home;
        s.cupWeek = c.cup;
        s.groundCapacity = c.capacity;
        // The range of the first draw depends on the last score, so it has to follow the same
        // three-way choice as updateAttendance or the script will not match.
        const int range = c.userGoals > c.opponentGoals ? 300 : c.userGoals < c.opponentGoals ? 200 : 150;
        auto& r = tg.script().expect(range, c.drawForScore);
        if (c.drawForNegative >= 0) r.expect(550, c.drawForNegative);
        if (c.opponentSlot != -1) r.expect(150, 7);
        updateAttendance(*tg.state, tg.scripted);
        EXPECT_EQ(s.supporters, c.expectedSupporters) << c.what;
        EXPECT_EQ(s.attendance, c.expectedAttendance) << c.what;
        EXPECT_TRUE(tg.scripted.done()) << c.what;
    }
}

// The cases fit (4 - division) * 400 + draw + (5 - division) * 25 * (21 - place). The lowest is
// 400 + 0 + 50 = 450, for the last place of division 3; the highest is 1600 + 149 + 2500 = 4249,
// for the leader of division 0.
TEST(Attendance, OpponentBonusSpansItsRangeByDivisionAndPlace) {
    const struct {
        int16_t division;
        int16_t slot;  // = place, the table being alphabetical
        int draw;
        int16_t bonus;
    } cases[] = {{3, 20, 0, 450}, {0, 1, 149, 4249}, {1, 10, 0, 3 * 400 + 4 * 25 * 11}};
    for (const auto& c : cases) {
        TestGame tg;
        test::fillLeague(*tg.state);
        tg.state->opponentDivision = c.division;
        tg.state->opponentSlot = c.slot;
        tg.script().expect(150, c.draw);
        EXPECT_EQ(opponentCrowdBonus(*tg.state, tg.scripted), c.bonus) << c.division << "/" << c.slot;
    }
}

// form[1] is the oldest result and form[4] the newest, with 3 for a win, 1 for a draw and 0 for a
// defeat. From 3, 1, 0, 3 the calls lead to 1, 0, 3, 3, then 0, 3, 3, 1, then 3, 3, 1, 0.
TEST(Form, ShiftsOldestOutAndScoresTheNewResult) {
    GameState s;
    s.form[1] = 3;
    s.form[2] = 1;
    s.form[3] = 0;
    s.form[4] = 3;
    shiftForm(s, 2, 1);
    EXPECT_EQ(s.form[1], 1);
    EXPECT_EQ(s.form[2], 0);
    EXPECT_EQ(s.form[3], 3);
    EXPECT_EQ(s.form[4], 3);
    shiftForm(s, 1, 1);
    EXPECT_EQ(s.form[4], 1);
    shiftForm(s, 0, 4);
    EXPECT_EQ(s.form[4], 0);
    EXPECT_EQ(s.form[1], 3);
}

// The units of the squad are added up first, 505 + 5 = 510, which costs 2550. The youth investment
// is added once, not per player, for 2850.
TEST(Wages, FivePoundsAWageUnitPlusTheYouthInvestment) {
    GameState s;
    test::fillSquad(s, 2);
    s.Squad[1].price = 1500;  // 505 units
    s.Squad[2].price = 2;     // 5 units
    s.youthInvestment = 300;
    updateWages(s);
    EXPECT_EQ(s.wages, 5 * 510 + 300);
}

TEST(WeeklyAccount, BooksEveryItemAndEmptiesThePendingFields) {
    GameState s;
    s.bankBalance = 100000;
    s.attendance = 1001;  // 2752.75 -> 2753
    s.sponsorship = 4000;
    s.wages = 3000;
    s.groundMaintenance = 3420;
    s.feesPaidPending = 50000;
    // Counted in thousands, unlike feesPaidPending: 250 is booked as 250000, while the 50000 above
    // is booked as it stands.
    s.feesReceivedPending = 250;
    s.pendingLoan = 200000;
    s.pendingRepayment = 5500;
    s.repaymentsLeft = 40;
    applyWeeklyFinances(s);
    // Interest is taken on the opening balance of 100000. Taken after the other bookings, on
    // 494833, it would be 203.
    EXPECT_EQ(s.interest, 41);
    EXPECT_EQ(s.gateReceipts, 2753);
    EXPECT_EQ(s.transferFeesReceived, 250000);
    EXPECT_EQ(s.transferFeesPaid, 50000);
    EXPECT_EQ(s.loansReceived, 200000);
    EXPECT_EQ(s.bankRepayment, 5500);
    EXPECT_EQ(s.broughtForward, 100000);
    EXPECT_EQ(s.bankBalance, 100000 + (2753 + 4000 + 250000 + 200000) - (3000 + 3420 + 50000 + 5500) + 41);
    EXPECT_EQ(s.feesPaidPending, 0);
    EXPECT_EQ(s.feesReceivedPending, 0);
    EXPECT_EQ(s.pendingLoan, 0);
    EXPECT_EQ(s.pendingRepayment, 0);
    EXPECT_EQ(s.repaymentsLeft, 39);

    // A quiet week books only the interest and the repayment still running.
    s.wages = s.groundMaintenance = s.sponsorship = s.attendance = 0;
    const int32_t before = s.bankBalance;
    applyWeeklyFinances(s);
    EXPECT_EQ(s.loansReceived, 0);
    EXPECT_EQ(s.transferFeesReceived, 0);
    // pendingRepayment is empty by now; the repayments still left keep this one going.
    EXPECT_EQ(s.bankRepayment, 5500);
    EXPECT_EQ(s.bankBalance, before - 5500 + weeklyInterest(before));
}

TEST(WeeklyAccount, NegativeBalancePaysInterest) {
    GameState s;
    s.bankBalance = -1220;
    applyWeeklyFinances(s);
    EXPECT_EQ(s.interest, -1);
    EXPECT_EQ(s.bankBalance, -1221);
}

// Interest comes from the opening balance and is reported in full even when the balance has no
// room for it. A plain 32-bit sum would overflow here, which C++ leaves undefined, so the limits
// have to be applied to a wider or checked sum.
TEST(WeeklyAccount, BalanceSaturatesAtBothLimitsAndKeepsTheWholeInterest) {
    GameState rich;
    rich.bankBalance = maxMoney - 100;
    rich.sponsorship = 250000;
    rich.feesReceivedPending = 5000000;  // five thousand million pounds: the field itself saturates
    applyWeeklyFinances(rich);
    EXPECT_EQ(rich.interest, 880468);
    EXPECT_EQ(rich.transferFeesReceived, maxMoney);
    EXPECT_EQ(rich.bankBalance, maxMoney);

    GameState poor;
    poor.bankBalance = minMoney + 100;
    poor.wages = 5000;
    // This debit alone would take the balance far below the lower limit.
    poor.feesPaidPending = maxMoney;
    applyWeeklyFinances(poor);
    EXPECT_EQ(poor.interest, -880468);
    EXPECT_EQ(poor.bankBalance, minMoney);
}

TEST(FinanceScreen, ShowsTheLastAccountInCreditAndDebitColumnsAndLeavesOnEsc) {
    TestGame tg;
    Game g = tg.game();
    GameState& s = *tg.state;
    s.broughtForward = 1000;
    s.gateReceipts = 2753;
    s.sponsorship = 4000;
    s.wages = 3000;
    s.groundMaintenance = 3420;
    s.transferFeesReceived = 250000;
    s.transferFeesPaid = 50000;
    s.bankRepayment = 5500;
    s.loansReceived = 200000;
    s.interest = -7;
    // Brought forward, plus credits, minus debits: 395826. The 7 of interest is part of the 61927,
    // because negative interest is a debit.
    s.bankBalance = 1000 + 456753 - 61927;
    // Only Esc leaves; the keys before it are used up without effect, which the empty queue
    // confirms.
    tg.keys.type("x").press(key::enter).up().esc();
    showFinanceScreen(g);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    const Screen& sc = tg.screen;
    // Box corner (16, 3): a position (c, r) inside it is screen (15 + c, 2 + r).
    EXPECT_EQ(sc.textAt(1, 1, 17), "  Esc - Main Menu");
    EXPECT_EQ(sc.foregroundAt(3, 1), colour::red);
    EXPECT_EQ(sc.textAt(34, 4, 14), "Weekly Balance");
    // Row 5 is a dividing line whose ends join the box frame at columns 16 and 65.
    EXPECT_EQ(sc.textAt(16, 5, 2), "\xC3\xC4");
    EXPECT_EQ(sc.charAt(65, 5), '\xB4');
    EXPECT_EQ(sc.textAt(45, 6, 15), "Credit    Debit");
    // Two adjoining reads cover columns 26 to 59. Credits end at column 50 and debits at 59, so
    // both columns hold a digit even when the amount is 0, and the colour checks rely on that.
    EXPECT_EQ(sc.textAt(26, 7, 16) + sc.textAt(42, 7, 18), "Gate Receipts :      2753        0");
    EXPECT_EQ(sc.foregroundAt(50, 7), colour::red);
    EXPECT_EQ(sc.foregroundAt(59, 7), colour::blue);
    EXPECT_EQ(sc.textAt(21, 10, 21) + sc.textAt(42, 10, 18), "Ground Maintenance :         0     3420");
    EXPECT_EQ(sc.textAt(26, 11, 34), "Transfer Fees :    250000    50000");
    // The -7 loses its sign and moves to the debit column, leaving 0 as the credit.
    EXPECT_EQ(sc.textAt(31, 14, 29), "Interest :         0        7");
    EXPECT_EQ(sc.textAt(33, 16, 27), "Totals :    456753    61927");
    // The amounts start at column 32, on the last blank of their labels.
    EXPECT_EQ(sc.textAt(30, 18, 26), "Brought Forward :     1000");
    // 456753 - 61927, a figure the test stores in no field: the screen has to work it out.
    EXPECT_EQ(sc.textAt(31, 19, 25), "Weekly Balance :   394826");
    EXPECT_EQ(sc.textAt(34, 20, 22), "New Balance :   395826");
    EXPECT_EQ(sc.foregroundAt(55, 20), colour::blue);
    // Every line: the label black, the credit red, the debit blue.
    for (int row : {7, 8, 9, 10, 11, 12, 13, 14, 16}) {
        EXPECT_EQ(sc.foregroundAt(40, row), colour::black) << "row " << row;
        EXPECT_EQ(sc.foregroundAt(50, row), colour::red) << "row " << row;
        EXPECT_EQ(sc.foregroundAt(59, row), colour::blue) << "row " << row;
    }
    for (int row : {18, 19, 20}) EXPECT_EQ(sc.foregroundAt(45, row), colour::black) << "row " << row;
    EXPECT_EQ(sc.foregroundAt(34, 4), colour::black);
    EXPECT_EQ(sc.foregroundAt(40, 5), colour::white);
    EXPECT_EQ(sc.foregroundAt(45, 6), colour::black);
    // After leaving, the window is full width again and the text light grey, so the next screen
    // does not inherit the box's settings.
    EXPECT_EQ(sc.windowRight(), 80);
    EXPECT_EQ(sc.textColorValue(), colour::lightGrey);
}

TEST(FinanceScreen, PositiveInterestIsACredit) {
    TestGame tg;
    Game g = tg.game();
    tg.state->interest = 205;
    tg.keys.esc();
    showFinanceScreen(g);
    EXPECT_EQ(tg.screen.textAt(31, 14, 29), "Interest :       205        0");
}

}  // namespace
}  // namespace pm
