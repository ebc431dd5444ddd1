/*
 * Lays out the weekly account as a table of credits and debits, adds up both columns and prints
 * three balances below them. The game state is read through a const reference and the totals are
 * kept locally, so opening the screen alters no figure. Sums run in 64 bits and are narrowed just
 * before they are printed. Esc is the one key that leaves.
 */
#include "screens/club/finance_screen.h"

#include <string_view>

#include "platform/keys.h"
#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// A 64-bit total brought back into the 32-bit money range.
int32_t money(int64_t amount) { return addMoney(0, amount); }

// A line of the weekly account: its label ending at the credit column, the
// credit in red, the debit in blue.
void writeCreditAndDebit(Screen& sc, int row, int labelColumn, std::string_view label, int32_t credit, int32_t debit) {
    writeAt(sc, labelColumn, row, colour::black, label);
    writeMoneyAt(sc, 27, row, colour::red, credit);
    writeMoneyAt(sc, 36, row, colour::blue, debit);
}

}  // namespace

void showFinanceScreen(Game& g) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    drawBackdrop(sc);
    sc.gotoXY(1, 1);
    writeKeyHelp(sc, "  Esc ", "- Main Menu");

    openPanelOverFrame(sc, 16, 3, 50, 19);
    writeAt(sc, 19, 2, colour::black, "Weekly Balance");
    drawPanelDivider(sc, 1, 3, 50);
    writeAt(sc, 30, 4, colour::black, "Credit    Debit");

    struct Line {
        int column;
        const char* label;
        int32_t credit;
        int32_t debit;
    };
    // The label columns are 27 minus the label's length: "Wages : " has 8 characters and starts at
    // 19. Interest is signed and fills one side only: -120 gives credit 0 and debit 120. It is
    // negated in 64 bits because the lowest 32-bit value has no positive counterpart in 32 bits.
    const Line lines[] = {
        {11, "Gate Receipts : ", s.gateReceipts, 0},
        {13, "Sponsorship : ", s.sponsorship, 0},
        {19, "Wages : ", 0, s.wages},
        {6, "Ground Maintenance : ", 0, s.groundMaintenance},
        {11, "Transfer Fees : ", s.transferFeesReceived, s.transferFeesPaid},
        {9, "Bank Repayments : ", 0, s.bankRepayment},
        {19, "Loans : ", s.loansReceived, 0},
        {16, "Interest : ", s.interest > 0 ? s.interest : 0, s.interest < 0 ? money(-static_cast<int64_t>(s.interest)) : 0},
    };
    // Eight 32-bit amounts can add up to more than 32 bits hold, so the sums need the wider type.
    int64_t creditTotal = 0;
    int64_t debitTotal = 0;
    int row = 5;
    for (const Line& line : lines) {
        writeCreditAndDebit(sc, row, line.column, line.label, line.credit, line.debit);
        creditTotal += line.credit;
        debitTotal += line.debit;
        ++row;
    }
    // The eight lines take rows 5 to 12; row 13 stays blank above the totals.
    writeCreditAndDebit(sc, 14, 18, "Totals : ", money(creditTotal), money(debitTotal));

    // The weekly balance is taken from the 64-bit totals, not the narrowed ones, so a total out of
    // range does not distort the difference. The other two amounts come straight from the state
    // and are not recomputed here.
    const struct {
        int column;
        const char* label;
        int32_t amount;
    } balances[] = {
        {15, "Brought Forward : ", s.broughtForward},
        {16, "Weekly Balance : ", money(creditTotal - debitTotal)},
        {19, "New Balance : ", s.bankBalance},
    };
    row = 16;
    for (const auto& b : balances) {
        writeAt(sc, b.column, row, colour::black, b.label);
        writeMoneyAt(sc, 32, row, colour::blue, b.amount);
        ++row;
    }

    while (readFullKey(g) != key::esc) {
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace pm
