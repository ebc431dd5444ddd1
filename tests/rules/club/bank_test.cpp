/*
 * Checks how a bank loan travels from the offer to the last repayment. The offer is worked out
 * from division and form, the bank box shows it and stores an accepted one as pending, and the
 * weekly account then credits the money and takes the first repayment. The screen tests queue
 * their keys before calling showBank, then read the text left on the test screen and the game
 * state behind it. State lasts from call to call, so the later steps of a test build on the
 * earlier ones.
 */
#include "rules/club/bank.h"

#include <gtest/gtest.h>

#include "rules/club/finances.h"
#include "screens/club/bank_screen.h"
#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

using test::TestGame;

// The repayment is 2.75% of the loan in each case: 200000 gives 5500, so 40 repayments return
// 220000, a tenth more than was lent.
TEST(LoanOffer, GrowsWithFormAndDivision) {
    const struct {
        int16_t division;
        int16_t form[4];
        int32_t loan;
        int16_t repayment;
    } cases[] = {
        {3, {0, 0, 0, 0}, 200000, 5500},
        {0, {3, 3, 3, 3}, 860000, 23650},
        {2, {1, 0, 3, 1}, 390000, 10725},
    };
    for (const auto& c : cases) {
        GameState s;
        s.userDivision = c.division;
        // The state's form entries run from 1 to 4, while the table's array starts at 0.
        for (int k = 1; k <= 4; ++k) s.form[k] = c.form[k - 1];
        const LoanOffer offer = loanOffer(s);
        EXPECT_EQ(offer.loan, c.loan) << c.division;
        EXPECT_EQ(offer.repayment, c.repayment) << c.division;
    }
}

// The inside of the bank box on its row r (its window starts at column 21, row 9), without trailing blanks.
std::string bankRow(const TestGame& tg, int r) {
    std::string text = tg.screen.textAt(21, 8 + r, 38);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST(BankScreen, OfferWaitsForYesOrNoAndAcceptedLoanIsPendingUntilTheWeek) {
    TestGame tg;
    Game g = tg.game();
    GameState& s = *tg.state;
    tg.keys.type("x").press(key::enter).type("Y");
    // 'x' and Enter are no answers and are passed over; Y takes the loan. The queue is then empty,
    // so the next wait for a key throws, and the message can be read where it stands.
    EXPECT_THROW(showBank(g), test::KeysExhausted);  // waits at "Press Any Key"
    EXPECT_EQ(tg.screen.textAt(26, 11, 27), "The Money Will Be Deposited");
    EXPECT_EQ(tg.screen.textAt(27, 12, 25), "In You Account Next Week.");
    EXPECT_EQ(s.pendingLoan, 200000);
    EXPECT_EQ(s.pendingRepayment, 5500);
    EXPECT_EQ(s.repaymentsLeft, 40);
    EXPECT_EQ(s.currentLoan, 200000);
    EXPECT_EQ(s.loanRepayment, 5500);
    // Accepting moves no money: the balance waits for the weekly account.
    EXPECT_EQ(s.bankBalance, 500000);

    // Reopened in the same week: the loan and 40 repayments to come.
    tg.keys.type(" ");
    showBank(g);
    EXPECT_EQ(bankRow(tg, 3), "   Your Current Loan Is \x9C 200000");
    EXPECT_EQ(bankRow(tg, 4), "   40 More Repayments Of \x9C 5500");
    EXPECT_EQ(tg.screen.foregroundAt(24, 12), colour::red);
    EXPECT_EQ(tg.screen.foregroundAt(27, 12), colour::black);
    EXPECT_EQ(s.pendingLoan, 200000);
}

TEST(BankScreen, ShowsTheOfferAndDecliningLeavesNoTrace) {
    TestGame tg;
    Game g = tg.game();
    GameState& s = *tg.state;
    // Esc does not count as No: had it closed the box, the 'n' would still be queued.
    tg.keys.press(key::esc).type("n");
    showBank(g);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    EXPECT_EQ(bankRow(tg, 1), std::string(15, ' ') + "Bank Loan");
    EXPECT_EQ(bankRow(tg, 3), "   The Bank Will Loan You \x9C 200000");
    EXPECT_EQ(bankRow(tg, 4), "       40 Repayments Of \x9C 5500");
    EXPECT_EQ(bankRow(tg, 6), "      Do You Want The Loan (Y/N) ?");
    EXPECT_EQ(s.pendingLoan, 0);
    EXPECT_EQ(s.pendingRepayment, 0);
    EXPECT_EQ(s.repaymentsLeft, 0);

    applyWeeklyFinances(s);
    EXPECT_EQ(s.loansReceived, 0);
    EXPECT_EQ(s.bankRepayment, 0);
}

TEST(BankLoan, CreditedAtTheNextAccountAndRepaidInExactlyFortyWeeks) {
    TestGame tg;
    Game g = tg.game();
    GameState& s = *tg.state;
    s.bankBalance = 0;  // no interest to follow
    acceptLoan(s, loanOffer(s));

    applyWeeklyFinances(s);
    EXPECT_EQ(s.loansReceived, 200000);
    EXPECT_EQ(s.bankRepayment, 5500);
    EXPECT_EQ(s.repaymentsLeft, 39);
    int32_t repaid = 5500;
    // Week 1 is counted above, so 39 passes follow. The reset keeps each week free of interest on
    // the last repayment.
    for (int week = 2; week <= 40; ++week) {
        s.bankBalance = 0;
        applyWeeklyFinances(s);
        EXPECT_EQ(s.loansReceived, 0);
        repaid += s.bankRepayment;
    }
    EXPECT_EQ(repaid, 40 * 5500);
    EXPECT_EQ(s.repaymentsLeft, 0);
    EXPECT_EQ(s.bankRepayment, 5500);  // still shown until the next account

    s.bankBalance = 0;
    applyWeeklyFinances(s);
    EXPECT_EQ(s.bankRepayment, 0);
    EXPECT_EQ(s.bankBalance, 0);

    // With nothing left to repay the bank offers again.
    tg.keys.type("N");
    showBank(g);
    EXPECT_EQ(bankRow(tg, 3), "   The Bank Will Loan You \x9C 200000");
}

TEST(BankScreen, AfterTheFirstAccountThirtyNineRepaymentsAreLeft) {
    TestGame tg;
    Game g = tg.game();
    GameState& s = *tg.state;
    acceptLoan(s, loanOffer(s));
    applyWeeklyFinances(s);
    tg.keys.type(" ");
    showBank(g);
    EXPECT_EQ(bankRow(tg, 4), "   39 More Repayments Of \x9C 5500");
}

}  // namespace
}  // namespace pm
