#include "rules/club/youth_and_ground.h"

#include <string_view>

#include "platform/keys.h"
#include "rules/players/player_rules.h"
#include "rules/players/surnames.h"
#include "ui/toolkit.h"

namespace pm {

// The steps stop at the limits, so an odd value can never leave 0..5000.
int16_t raiseYouthInvestment(int16_t v) {
    if (v >= maxYouthInvestment) return v;
    return v > maxYouthInvestment - youthInvestmentStep ? maxYouthInvestment
                                                        : static_cast<int16_t>(v + youthInvestmentStep);
}

int16_t lowerYouthInvestment(int16_t v) {
    if (v <= 0) return v;
    return v < youthInvestmentStep ? int16_t{0} : static_cast<int16_t>(v - youthInvestmentStep);
}

GroundWorksOrder startGroundWorks(const GameState& s) { return {0, s.groundWorksCost}; }

WorksStep addGroundWorks(const GameState& s, GroundWorksOrder& order) {
    if (static_cast<int64_t>(order.add) + s.groundCapacity + groundWorksStep > maxGroundCapacity)
        return WorksStep::maxCapacity;
    if (static_cast<int64_t>(order.cost) + groundWorksStepCost > s.bankBalance) return WorksStep::notEnoughCash;
    order.cost += groundWorksStepCost;
    order.add += groundWorksStep;
    return WorksStep::added;
}

void removeGroundWorks(GroundWorksOrder& order) {
    if (order.add == 0) return;
    order.add -= groundWorksStep;
    order.cost -= groundWorksStepCost;
}

void confirmGroundWorks(GameState& s, const GroundWorksOrder& order) {
    s.groundCapacity = addMoney(s.groundCapacity, order.add);
    s.groundWorksCost = order.cost;
}

int youthDrawCount(int16_t investment) {
    int draws = 0;
    int x = 0;
    do {
        x += 300;
        ++draws;
    } while (x < investment);
    return draws;
}

bool youthDrawSucceeds(Game& g) {
    bool found = false;
    const int draws = youthDrawCount(g.state.youthInvestment);
    for (int i = 0; i < draws; ++i)
        if (g.random.random(150) == 1) found = true;
    return found;
}

void makeYouthPlayer(Game& g, int slot) {
    Random& r = g.random;
    const int n = 4 - g.state.userDivision;
    Player p;
    p.name = drawSurname(r);
    p.age = 17;
    p.shooting = static_cast<int16_t>(5 + r.random(5 + 8 * n));
    p.passing = static_cast<int16_t>(5 + r.random(5 + 7 * n));
    p.tackling = static_cast<int16_t>(5 + r.random(5 + 7 * n));
    p.keeping = static_cast<int16_t>(5 + r.random(5 + 7 * n));
    p.speed = static_cast<int16_t>(10 + r.random(5 + 7 * n));
    p.shootingMax = static_cast<int16_t>(2 * p.shooting);
    p.passingMax = static_cast<int16_t>(2 * p.passing);
    p.tacklingMax = static_cast<int16_t>(2 * p.tackling);
    p.keepingMax = static_cast<int16_t>(2 * p.keeping);
    p.speedMax = static_cast<int16_t>(2 * p.speed);
    p.morale = static_cast<int16_t>(10 + r.random(55));
    p.aggression = static_cast<int16_t>(10 + r.random(55));
    p.strength = static_cast<int16_t>(20 + r.random(55) + 2 * g.state.userDivision);
    assignPositionAndPrice(p);
    g.state.Squad[slot] = p;
}

void youthPlayerComesUp(Game& g) {
    GameState& s = g.state;
    if (s.youthInvestment <= 0) return;
    int slot = 0;
    for (int i = 1; i <= squadSize && slot == 0; ++i)
        if (isEmptySlot(s.Squad[i])) slot = i;
    // A full squad has no place for him, so the youth team does not try.
    if (slot == 0) return;
    if (!youthDrawSucceeds(g)) return;
    makeYouthPlayer(g, slot);

    Screen& sc = g.screen;
    drawBackdrop(sc);
    drawBox(sc, 27, 8, 28, 6, colour::lightGrey, colour::white, frame::single, true);
    sc.textColor(colour::red);
    sc.gotoXY(31, 10);
    sc.write("A Player Has Come Up");
    sc.gotoXY(30, 11);
    sc.write("From Your Youth Squad!");
    pressAnyKey(g);
}

namespace {

void writeKeyHelp(Screen& sc, std::string_view key, std::string_view meaning) {
    sc.textColor(colour::red);
    sc.write(key);
    sc.textColor(colour::black);
    sc.write(meaning);
}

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
    sc.textColor(colour::yellow);
    sc.gotoXY(2, 2);
    writeMoney(sc, v);
    sc.textColor(colour::black);
    sc.gotoXY(5, 2);
    sc.write('\x9C');
}

void capacityWindow(Screen& sc) {
    sc.window(12, 4, 28, 8);
    sc.textBackground(colour::lightGrey);
}

void writeWorksOrder(Screen& sc, const GroundWorksOrder& order) {
    sc.textColor(colour::yellow);
    sc.gotoXY(2, 3);
    writeMoney(sc, order.add);
    sc.gotoXY(7, 4);
    writeMoney(sc, order.cost);
    sc.textColor(colour::black);
    sc.gotoXY(3, 4);
    sc.write("Cost \x9C");
}

// A chairman's line in his panel, cut so it ends inside the panel's frame
// (the window's last column is the frame itself).
void writePanelLine(Screen& sc, int row, std::string_view open, std::string_view text, std::string_view close) {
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
    writeKeyHelp(sc, "Esc", " - Main Menu   ");
    sc.write("\xB3   ");
    writeKeyHelp(sc, "Y", " - Youth Policy   ");
    sc.write("\xB3   ");
    writeKeyHelp(sc, "C", " - Ground Capacity");
}

void drawEntryKeys(Screen& sc) {
    startKeyLine(sc);
    writeKeyHelp(sc, "\x18\x19", " - Select Value   ");
    sc.write("\xB3   ");
    writeKeyHelp(sc, "Enter", " - To Confirm   ");
    sc.write("\xB3   ");
    writeKeyHelp(sc, "Esc", " - To Cancel");
}

void showCapacityPanel(Game& g) {
    Screen& sc = g.screen;
    capacityWindow(sc);
    sc.clrScr();
    sc.textColor(colour::red);
    sc.gotoXY(1, 1);
    sc.write(" Ground Capacity");
    sc.gotoXY(3, 4);
    sc.write("Cost per 100");
    sc.gotoXY(3, 5);
    sc.write("   \x9C 2500");
    sc.textColor(colour::black);
    sc.gotoXY(3, 2);
    writeMoney(sc, g.state.groundCapacity);
}

void editYouthInvestment(Game& g) {
    Screen& sc = g.screen;
    GameState& s = g.state;
    youthWindow(sc);
    sc.textColor(colour::black);
    sc.gotoXY(3, 3);
    sc.write("Enter A Value");
    int16_t v = s.youthInvestment;
    int k;
    for (;;) {
        k = readFullKey(g);
        if (k == key::enter || k == key::esc) break;
        if (k == 256 + key::up)
            v = raiseYouthInvestment(v);
        else if (k == 256 + key::down)
            v = lowerYouthInvestment(v);
        else
            continue;
        writeYouthInvestment(sc, v);
    }
    sc.gotoXY(3, 3);
    sc.write("             ");
    if (k == key::enter) s.youthInvestment = v;
    writeYouthInvestment(sc, s.youthInvestment);
}

void orderGroundWorks(Game& g) {
    Screen& sc = g.screen;
    GameState& s = g.state;
    capacityWindow(sc);
    sc.clrScr();
    GroundWorksOrder order = startGroundWorks(s);
    sc.textColor(colour::red);
    sc.gotoXY(8, 1);
    writeMoney(sc, s.groundCapacity);
    sc.textColor(colour::black);
    sc.gotoXY(2, 1);
    sc.write("Current = ");
    sc.gotoXY(3, 2);
    sc.write("Improvements:");
    sc.gotoXY(3, 5);
    sc.write("Enter A Value");
    writeWorksOrder(sc, order);
    int k;
    for (;;) {
        k = readFullKey(g);
        if (k == key::enter || k == key::esc) break;
        if (k == 256 + key::up) {
            sc.textColor(colour::black);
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
        } else if (k == 256 + key::down) {
            if (order.add != 0) {
                removeGroundWorks(order);
                sc.textColor(colour::black);
                sc.gotoXY(2, 5);
                sc.write(" Enter A Value ");
            }
        } else {
            continue;
        }
        writeWorksOrder(sc, order);
    }
    if (k == key::enter) confirmGroundWorks(s, order);
    showCapacityPanel(g);
}

void showGeneralScreen(Game& g) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    drawBackdrop(sc);
    drawGeneralKeys(sc);

    drawBox(sc, 11, 11, 19, 5, colour::lightGrey, colour::white, frame::single, true);
    youthWindow(sc);
    sc.textColor(colour::red);
    sc.gotoXY(1, 1);
    sc.write("  Youth Policy");
    writeYouthInvestment(sc, s.youthInvestment);

    drawBox(sc, 11, 3, 19, 7, colour::lightGrey, colour::white, frame::single, true);
    showCapacityPanel(g);

    drawBox(sc, 8, 17, 64, 6, colour::lightGrey, colour::white, frame::single, true);
    sc.window(9, 18, 71, 22);
    sc.textColor(colour::red);
    sc.gotoXY(1, 1);
    sc.write("Chairmans View");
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
