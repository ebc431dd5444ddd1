/*
 * Draws three panels (youth investment, ground capacity, chairman's lines) and then waits for Y, C
 * or Esc. Y and C hand control to an editor with a key loop of its own, which works on a local
 * value and commits it on Enter alone. The key line in row 1 is swapped before and after an
 * editor. Drawing that line sets the full window, so an editor has to set its panel's window after
 * it.
 */
#include "screens/club/general_screen.h"

#include <string_view>

#include "platform/keys.h"
#include "rules/club/youth_and_ground.h"
#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// The full window comes first, because row 1 would otherwise mean the first row of whichever panel
// was in use. Clearing to the end of the line removes what a longer key line left behind.
void startKeyLine(Screen& sc) {
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    sc.gotoXY(3, 1);
    sc.clrEol();
}

// The youth panel's window, where the investment is shown and entered.
void youthWindow(Screen& sc) {
    sc.window(12, 12, 29, 16);
    sc.textBackground(colour::lightGrey);
}

void writeYouthInvestment(Screen& sc, int16_t v) {
    writeMoneyAt(sc, 2, 2, colour::yellow, v);
    writeAt(sc, 5, 2, colour::black, '\x9C');
}

// Exactly the inside of the 19 by 7 panel at (11, 3), so clrScr here empties the panel and leaves
// its frame standing.
void capacityWindow(Screen& sc) {
    sc.window(12, 4, 28, 8);
    sc.textBackground(colour::lightGrey);
}

// The label goes last: it covers columns 3 to 8 while the cost's field starts at 7, so the amount
// would otherwise write over the label's end.
void writeWorksOrder(Screen& sc, const GroundWorksOrder& order) {
    writeMoneyAt(sc, 2, 3, colour::yellow, order.add);
    writeMoneyAt(sc, 7, 4, colour::yellow, order.cost);
    writeAt(sc, 3, 4, colour::black, "Cost \x9C");
}

// A chairman's line in his panel, cut so it ends inside the panel's frame
// (the window's last column is the frame itself).
void writePanelLine(Screen& sc, int row, std::string_view open, std::string_view text, std::string_view close) {
    // The panel is 64 wide and its frame takes 2. The quoted line spends 3 more on its blank and
    // quotes, which leaves 59 for the text. The subtraction is unsigned, so open and close
    // together must never be longer than 62.
    const std::size_t width = 62;
    sc.gotoXY(1, row);
    sc.write(open);
    std::size_t room = width - open.size() - close.size();
    sc.write(text.substr(0, room));
    sc.write(close);
}

}  // namespace

void drawGeneralKeys(Screen& sc) {
    startKeyLine(sc);
    writeKeyHelps(sc, {{"Esc", " - Main Menu   "}, {"Y", " - Youth Policy   "}, {"C", " - Ground Capacity"}});
}

void drawEntryKeys(Screen& sc) {
    startKeyLine(sc);
    writeKeyHelps(sc, {{"\x18\x19", " - Select Value   "}, {"Enter", " - To Confirm   "}, {"Esc", " - To Cancel"}});
}

void showCapacityPanel(Game& g) {
    Screen& sc = g.screen;
    capacityWindow(sc);
    // The works order uses the same rows with other texts, so its remains are cleared first.
    sc.clrScr();
    writeAt(sc, 1, 1, colour::red, " Ground Capacity");
    writeAt(sc, 3, 4, colour::red, "Cost per 100");
    // The blank after \x9C also ends the escape; with the digits joined on, they would be read as
    // part of the hex number.
    writeAt(sc, 3, 5, colour::red, "   \x9C 2500");
    writeMoneyAt(sc, 3, 2, colour::black, g.state.groundCapacity);
}

void editYouthInvestment(Game& g) {
    Screen& sc = g.screen;
    GameState& s = g.state;
    youthWindow(sc);
    writeAt(sc, 3, 3, colour::black, "Enter A Value");
    // Up and Down change this copy only, with the step and limits left to the rules, so Esc has
    // nothing to undo.
    int16_t v = s.youthInvestment;
    int k;
    for (;;) {
        k = readFullKey(g);
        if (k == key::enter || k == key::esc) break;
        if (k == key::upArrow)
            v = raiseYouthInvestment(v);
        else if (k == key::downArrow)
            v = lowerYouthInvestment(v);
        else
            continue;
        writeYouthInvestment(sc, v);
    }
    sc.gotoXY(3, 3);
    // Thirteen blanks cover the 13 characters of "Enter A Value".
    writeBlanks(sc, 13);
    if (k == key::enter) s.youthInvestment = v;
    // Written from the state, not from v: after Esc this brings the old figure back.
    writeYouthInvestment(sc, s.youthInvestment);
}

void orderGroundWorks(Game& g) {
    Screen& sc = g.screen;
    GameState& s = g.state;
    capacityWindow(sc);
    sc.clrScr();
    GroundWorksOrder order = startGroundWorks(s);
    writeMoneyAt(sc, 8, 1, colour::red, s.groundCapacity);
    writeAt(sc, 2, 1, colour::black, "Current = ");
    writeAt(sc, 3, 2, colour::black, "Improvements:");
    writeAt(sc, 3, 5, colour::black, "Enter A Value");
    writeWorksOrder(sc, order);
    int k;
    for (;;) {
        k = readFullKey(g);
        if (k == key::enter || k == key::esc) break;
        if (k == key::upArrow) {
            sc.textColor(colour::black);
            // The rules decide whether a step is possible, and row 5 tells the user the outcome.
            // The prompt is padded to 15 characters, columns 2 to 16, so it covers whichever
            // refusal stood there.
            switch (addGroundWorks(s, order)) {
                case WorksStep::maxCapacity:
                    sc.gotoXY(3, 5);
                    sc.write("Max. Capacity");
                    break;
                case WorksStep::notEnoughCash:
                    sc.gotoXY(2, 5);
                    sc.write("Not Enough Cash");
                    break;
                case WorksStep::added:
                    sc.gotoXY(2, 5);
                    sc.write(" Enter A Value ");
                    break;
            }
        } else if (k == key::downArrow) {
            // With nothing ordered, Down takes nothing away, and a refusal in row 5 stays in view.
            if (order.add != 0) {
                removeGroundWorks(order);
                writeAt(sc, 2, 5, colour::black, " Enter A Value ");
            }
        } else {
            continue;
        }
        writeWorksOrder(sc, order);
    }
    // Confirming comes before the redraw so that the panel shows the state as the order left it.
    // After Esc the local order is simply dropped.
    if (k == key::enter) confirmGroundWorks(s, order);
    showCapacityPanel(g);
}

void showGeneralScreen(Game& g) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    drawBackdrop(sc);
    drawGeneralKeys(sc);

    drawPanel(sc, 11, 11, 19, 5);
    youthWindow(sc);
    writeAt(sc, 1, 1, colour::red, "  Youth Policy");
    writeYouthInvestment(sc, s.youthInvestment);

    drawPanel(sc, 11, 3, 19, 7);
    showCapacityPanel(g);

    openPanel(sc, 8, 17, 64, 6);
    writeAt(sc, 1, 1, colour::red, "Chairmans View");
    sc.textColor(colour::yellow);
    writePanelLine(sc, 2, " ", s.chairmanLines[1].view(), "");
    writePanelLine(sc, 3, " ", s.chairmanLines[2].view(), "");
    writePanelLine(sc, 4, " \"", s.chairmanLines[3].view(), "\"");

    sc.fullWindow();
    for (;;) {
        sc.gotoXY(30, 1);
        const int k = readFullKey(g);
        if (k == key::esc) break;
        if (k == 'Y' || k == 'y') {
            drawEntryKeys(sc);
            editYouthInvestment(g);
            drawGeneralKeys(sc);
        } else if (k == 'C' || k == 'c') {
            drawEntryKeys(sc);
            orderGroundWorks(g);
            drawGeneralKeys(sc);
        }
        sc.fullWindow();
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace pm
