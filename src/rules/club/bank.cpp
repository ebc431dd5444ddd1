/*
 * Sizes a loan from the last four results and the division, and records an accepted or declined
 * offer in the fields that applyWeeklyFinances reads.
 */
#include "rules/club/bank.h"

#include "state/rounding.h"

namespace pm {

// Twelve points in division 0 give (36 + 50) * 2 * 5 * 1000 = 860000, whose repayment of 94600000
// / 4000 = 23650 still fits int16_t.
int32_t loanFor(int32_t points, int division) { return (3 * points + 50) * 2 * (5 - division) * 1000; }

int16_t loanRepayment(int32_t loan) {
    return static_cast<int16_t>(roundedQuotient(static_cast<int64_t>(loan) * 110, 100 * loanRepaymentWeeks));
}

LoanOffer loanOffer(const GameState& s) {
    const int32_t points = s.form[1] + s.form[2] + s.form[3] + s.form[4];
    LoanOffer offer;
    offer.loan = loanFor(points, s.userDivision);
    offer.repayment = loanRepayment(offer.loan);
    return offer;
}

void acceptLoan(GameState& s, const LoanOffer& offer) {
    s.pendingLoan = offer.loan;
    s.pendingRepayment = offer.repayment;
    // The full count is what makes the next weekly account pick up pendingRepayment.
    s.repaymentsLeft = loanRepaymentWeeks;
    s.currentLoan = offer.loan;
    s.loanRepayment = offer.repayment;
}

void declineLoan(GameState& s) {
    s.pendingLoan = 0;
    s.pendingRepayment = 0;
    s.repaymentsLeft = 0;
}

}  // namespace pm
