#include "ui/table_row.h"

#include "rules/competitions/league_table.h"
#include "ui/toolkit.h"

namespace pm {

void writeTableFigures(Screen& sc, int x, int y, const Team& t) {
    const TableFigures figures = tableFigures(t);
    for (int c = 0; c < static_cast<int>(figures.size()); ++c) {
        sc.gotoXY(x + 4 * c, y);
        writeRightAligned(sc, figures[static_cast<std::size_t>(c)], 2);
    }
}

void writeClubTableLine(Screen& sc, const GameState& s, int division, int slot) {
    const Team& club = s.teams[division][slot];
    writeAt(sc, 22, 2, colour::black, "Pd  Wn  Dn  Lt  Gf  Ga  Ps");
    sc.gotoXY(6, 3);
    writeBlanks(sc, 15);
    sc.gotoXY(3, 3);
    writeRightAligned(sc, leaguePosition(s, division, slot), 2);
    sc.write(' ');
    sc.write(club.name.view());
    // A count of 100 or more takes a third column; blank the figures first so
    // a shorter one shown next leaves no digit behind.
    sc.gotoXY(22, 3);
    writeBlanks(sc, 27);
    writeTableFigures(sc, 22, 3, club);
}

}  // namespace pm
