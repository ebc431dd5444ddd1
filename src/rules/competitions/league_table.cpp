#include "rules/competitions/league_table.h"

#include "rules/competitions/fixtures.h"
#include "ui/key_bar.h"
#include "platform/keys.h"
#include "ui/toolkit.h"
#include "screens/worm/worm_game.h"

namespace pm {

namespace {

// True when the club in slot sa stands above the club in slot sb. Two clubs
// level on everything, name included (possible only in a hand-edited league),
// stand the later slot first.
bool ranksAbove(const Division& d, int sa, int sb) {
    const Team& a = d[sa];
    const Team& b = d[sb];
    const int pa = leaguePoints(a), pb = leaguePoints(b);
    if (pa != pb) return pa > pb;
    if (a.goalsFor != b.goalsFor) return a.goalsFor > b.goalsFor;
    if (a.goalsAgainst != b.goalsAgainst) return a.goalsAgainst < b.goalsAgainst;
    if (a.name != b.name) return a.name < b.name;
    return sa > sb;
}

// A number right-aligned in two columns; three digits simply take three.
void writeNumber2(Screen& sc, int v) {
    if (v >= 0 && v < 10) sc.write(' ');
    sc.writeInt(v);
}

void drawTablePage(Game& g, int division) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    const DivisionOrder order = sortDivision(s, division);

    sc.window(60, 11, 79, 14);
    sc.textColor(colour::red);
    sc.write(divisionTitle(division));

    sc.window(5, 3, 54, 22);
    for (int p = 1; p <= clubsPerDivision; ++p) {
        const int slot = order[p];
        const Team& t = s.teams[division][slot];
        const bool user = division == s.userDivision && slot == s.userSlot;
        const bool opponent = division == s.opponentDivision && slot == s.opponentSlot;
        sc.textColor(user || opponent ? t.colour : colour::black);
        sc.gotoXY(2, p);
        writeNumber2(sc, p);
        sc.write(' ');
        sc.write(t.name.view());
        const int values[7] = {t.won + t.lost + t.drawn, t.won, t.drawn, t.lost, t.goalsFor, t.goalsAgainst,
                               leaguePoints(t)};
        for (int c = 0; c < 7; ++c) {
            sc.gotoXY(21 + 4 * c, p);
            writeNumber2(sc, values[c]);
        }
    }
}

}  // namespace

int leaguePoints(const Team& t) { return 3 * t.won + t.drawn; }

DivisionOrder sortDivision(const GameState& s, int division) {
    DivisionOrder order{};
    for (int k = 1; k <= clubsPerDivision; ++k) order[k] = static_cast<int16_t>(k);
    if (division < 0 || division >= divisionCount) return order;
    const Division& d = s.teams[division];
    // Insertion sort: twenty clubs, so nothing cleverer is needed.
    for (int k = 2; k <= clubsPerDivision; ++k) {
        const int16_t slot = order[k];
        int m = k - 1;
        while (m >= 1 && ranksAbove(d, slot, order[m])) {
            order[m + 1] = order[m];
            --m;
        }
        order[m + 1] = slot;
    }
    return order;
}

int leaguePosition(const GameState& s, int division, int slot) {
    if (slot < 1 || slot > clubsPerDivision) return 0;
    const DivisionOrder order = sortDivision(s, division);
    for (int p = 1; p <= clubsPerDivision; ++p)
        if (order[p] == slot) return p;
    return 0;
}

void showLeagueTable(Game& g, bool wormHost) {
    Screen& sc = g.screen;
    int division = g.state.userDivision;
    if (division < 0 || division >= divisionCount) division = 0;
    drawBackdrop(sc);
    drawBox(sc, 4, 2, 52, 22, colour::lightGrey, colour::white, frame::single, true);
    drawBox(sc, 59, 10, 20, 3, colour::lightGrey, colour::white, frame::single, true);
    writeBrowseKeyHelp(sc, "Divisions");

    // The league tables are where the worm game hides: its code is typed here.
    PlonkRing plonk;
    for (;;) {
        drawTablePage(g, division);
        const int k = readFullKey(g);
        if (k == key::esc) break;
        if (wormHost && k < 256 && feedPlonk(plonk, k)) {
            enterWormGame(g);
            break;
        }
        if (k == 256 + key::up || k == 256 + key::down) {
            sc.window(5, 3, 54, 22);
            sc.textBackground(colour::lightGrey);
            sc.clrScr();
            division = browseDivision(division, k);
        }
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace pm
