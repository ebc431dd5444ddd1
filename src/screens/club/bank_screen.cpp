/*
 * Shows one of two things, depending on whether repayments are still due: the running loan, which
 * needs just a key press, or a fresh offer answered with Y/N. The terms and the effects of the
 * answer come from the bank rules; this code prints the figures and passes the decision on.
 * Colours and the window are reset on the way out of either branch.
 */
#include "screens/club/bank_screen.h"

#include "platform/keys.h"
#include "rules/club/bank.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

void drawBankBox(Screen& sc) {
    openPanel(sc, 20, 8, 40, 8);
    writeAt(sc, 16, 1, colour::yellow, "Bank Loan");
}

// The colour stays red afterwards, so the text after a figure goes through writeBlack.
void writeRed(Screen& sc, long value) {
    sc.textColor(colour::red);
    sc.writeInt(value);
}

void writeBlack(Screen& sc, const char* text) {
    sc.textColor(colour::black);
    sc.write(text);
}

}  // namespace

void showBank(Game& g) {
    Screen& sc = g.screen;
    GameState& s = g.state;
    sc.textBackground(colour::lightGrey);
    drawBackdrop(sc);
    drawBankBox(sc);
    // An offer is worked out only when no repayments are left, so this screen cannot add a second
    // loan to a running one.
    if (s.repaymentsLeft > 0) {
        sc.gotoXY(4, 3);
        writeBlack(sc, "Your Current Loan Is \x9C ");
        writeRed(sc, s.currentLoan);
        sc.gotoXY(4, 4);
        writeRed(sc, s.repaymentsLeft);
        sc.write(' ');
        writeBlack(sc, "More Repayments Of \x9C ");
        writeRed(sc, s.loanRepayment);
        pressAnyKey(g);
    } else {
        // The offer is worked out once and the same object goes to acceptLoan, so the user accepts
        // exactly the figures shown.
        const LoanOffer offer = loanOffer(s);
        sc.gotoXY(4, 3);
        writeBlack(sc, "The Bank Will Loan You \x9C ");
        writeRed(sc, offer.loan);
        sc.gotoXY(8, 4);
        writeRed(sc, loanRepaymentWeeks);
        sc.write(' ');
        writeBlack(sc, "Repayments Of \x9C ");
        writeRed(sc, offer.repayment);
        writeAt(sc, 7, 6, colour::red, "Do You Want The Loan (Y/N) ?");
        if (!readYesNo(g)) {
            declineLoan(s);
        } else {
            acceptLoan(s, offer);
            drawBackdrop(sc);
            openPanel(sc, 24, 9, 31, 6);
            writeAt(sc, 2, 2, colour::black, "The Money Will Be Deposited");
            writeAt(sc, 3, 3, colour::black, "In You Account Next Week.");
            pressAnyKey(g);
        }
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace pm
