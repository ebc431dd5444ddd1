/*
 * Shows a sorted division table and redraws it after each key until Esc. drawTablePage sorts
 * afresh each time and writes the title and the rows into two separate windows. With wormHost set,
 * keys also pass through feedPlonk, which can end the loop by way of the worm game. Colour and
 * window are restored on both ways out.
 */
#include "screens/competitions/league_table_screen.h"

#include "platform/keys.h"
#include "rules/competitions/league_table.h"
#include "screens/worm/worm_game.h"
#include "ui/division_browse.h"
#include "ui/key_bar.h"
#include "ui/table_row.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

void drawTablePage(Game& g, int division) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    // Maps a position, counted from 1, to the club's slot, which teams and the user and opponent
    // checks need.
    const DivisionOrder order = sortDivision(s, division);

    sc.window(60, 11, 79, 14);
    sc.textColor(colour::red);
    writeDivisionTitle(sc, division);

    sc.window(5, 3, 54, 22);
    for (int p = 1; p <= clubsPerDivision; ++p) {
        const int slot = order[p];
        const Team& t = s.teams[division][slot];
        const bool user = division == s.userDivision && slot == s.userSlot;
        const bool opponent = division == s.opponentDivision && slot == s.opponentSlot;
        sc.textColor(user || opponent ? t.colour : colour::black);
        sc.gotoXY(2, p);
        writeRightAligned(sc, p, 2);
        sc.write(' ');
        sc.write(t.name.view());
        writeTableFigures(sc, 21, p, t);
    }
}

}  // namespace

void showLeagueTable(Game& g, bool wormHost) {
    Screen& sc = g.screen;
    int division = g.state.userDivision;
    if (division < 0 || division >= divisionCount) division = 0;
    drawBackdrop(sc);
    drawPanel(sc, 4, 2, 52, 22);
    drawPanel(sc, 59, 10, 20, 3);
    writeBrowseKeyHelp(sc, "Divisions");

    // The league tables are where the worm game hides: its code is typed here.
    PlonkRing plonk;
    for (;;) {
        drawTablePage(g, division);
        const int k = readFullKey(g);
        if (k == key::esc) break;
        // Codes from 256 up never reach the ring. plonk is declared outside the loop, so typed
        // keys add up across redraws.
        if (wormHost && k < 256 && feedPlonk(plonk, k)) {
            enterWormGame(g);
            break;
        }
        if (k == key::upArrow || k == key::downArrow) {
            // Names are written without padding, so a long one would leave letters behind a
            // shorter one; the page is wiped to light grey first.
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
