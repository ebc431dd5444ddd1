#include "screens/club/finance_screen.h"

#include "platform/keys.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// A 64-bit total brought back into the 32-bit money range.
int32_t money(int64_t amount) { return addMoney(0, amount); }

}  // namespace

void showFinanceScreen(Game& g) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    drawBackdrop(sc);
    sc.gotoXY(1, 1);
    sc.textColor(colour::red);
    sc.write("  Esc ");
    sc.textColor(colour::black);
    sc.write("- Main Menu");

    drawPanel(sc, 16, 3, 50, 19);
    sc.window(16, 3, 66, 22);
    writeAt(sc, 19, 2, colour::black, "Weekly Balance");
    drawPanelDivider(sc, 1, 3, 50);
    writeAt(sc, 30, 4, colour::black, "Credit    Debit");

    struct Line {
        int column;
        const char* label;
        int32_t credit;
        int32_t debit;
    };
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
    int64_t creditTotal = 0;
    int64_t debitTotal = 0;
    int row = 5;
    for (const Line& line : lines) {
        writeAt(sc, line.column, row, colour::black, line.label);
        sc.textColor(colour::red);
        sc.gotoXY(27, row);
        writeMoney(sc, line.credit);
        sc.textColor(colour::blue);
        sc.gotoXY(36, row);
        writeMoney(sc, line.debit);
        creditTotal += line.credit;
        debitTotal += line.debit;
        ++row;
    }
    writeAt(sc, 18, 14, colour::black, "Totals : ");
    sc.textColor(colour::red);
    sc.gotoXY(27, 14);
    writeMoney(sc, money(creditTotal));
    sc.textColor(colour::blue);
    sc.gotoXY(36, 14);
    writeMoney(sc, money(debitTotal));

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
        sc.textColor(colour::blue);
        sc.gotoXY(32, row);
        writeMoney(sc, b.amount);
        ++row;
    }

    while (readFullKey(g) != key::esc) {
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace pm
