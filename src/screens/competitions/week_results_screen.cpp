#include "screens/competitions/week_results_screen.h"

#include "ui/division_browse.h"
#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

void drawResultsPage(Game& g, const WeekResults& results, int division) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    sc.fullWindow();
    sc.gotoXY(32, 5);
    sc.textColor(colour::red);
    writeDivisionTitle(sc, division);

    // One row per match inside the results box, from column 22 of row 10. A
    // line is 38 characters, 39 with the user's ten goals. Rows a short week
    // lacks are blanked so nothing of another division stays behind.
    sc.textColor(colour::black);
    const DivisionWeek& dw = results[division];
    for (int k = 1; k <= matchesPerWeek; ++k) {
        sc.gotoXY(22, 9 + k);
        if (k > dw.count) {
            writeBlanks(sc, 39);
            continue;
        }
        const WeekMatch& m = dw.match[k];
        const Name& h = s.teams[division][m.homeSlot].name;
        const Name& a = s.teams[division][m.awaySlot].name;
        sc.write(' ');
        writeBlanks(sc, 15 - h.length());
        sc.write(h.view());
        sc.write(' ');
        sc.writeInt(m.score.home);
        sc.write(" - ");
        sc.writeInt(m.score.away);
        sc.write(' ');
        sc.write(a.view());
        writeBlanks(sc, 15 - a.length());
        writeBlanks(sc, 22 + 39 - sc.whereX());  // past a ten-goal line shown before
    }
}

}  // namespace

void showWeekResults(Game& g, const WeekResults& results) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    writeBrowseKeyHelp(sc, "Divisions");
    drawPanel(sc, 31, 4, 20, 3);
    drawPanel(sc, 21, 9, 41, 12);

    int division = g.state.userDivision;
    if (division < 0 || division >= divisionCount) division = 0;
    browseDivisions(g, division, [&](int d) { drawResultsPage(g, results, d); });
}

}  // namespace pm
