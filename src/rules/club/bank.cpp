#include "rules/club/bank.h"

#include "state/rounding.h"

namespace pm {

LoanOffer loanOffer(const GameState& s) {
    const int32_t points = s.form[1] + s.form[2] + s.form[3] + s.form[4];
    LoanOffer offer;
    offer.loan = (3 * points + 50) * 2 * (5 - s.userDivision) * 1000;
    // 110 % of the loan over the repayment weeks, rounded.
    const int64_t total = static_cast<int64_t>(offer.loan) * 110;
    offer.repayment = static_cast<int16_t>(roundedQuotient(total, 100 * loanRepaymentWeeks));
    return offer;
}

void acceptLoan(GameState& s, const LoanOffer& offer) {
    s.pendingLoan = offer.loan;
    s.pendingRepayment = offer.repayment;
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
