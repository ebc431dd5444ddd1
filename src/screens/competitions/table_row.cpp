/*
 * Right-aligns each figure from tableFigures in two columns; from x = 21 they start at 21, 25 and
 * so on to 45.
 */
#include "screens/competitions/table_row.h"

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

}  // namespace pm
