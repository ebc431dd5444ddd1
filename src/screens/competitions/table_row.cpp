#include "screens/competitions/table_row.h"

#include "rules/competitions/league_table.h"

namespace pm {

void writeNumber2(Screen& sc, int v) {
    if (v >= 0 && v < 10) sc.write(' ');
    sc.writeInt(v);
}

void writeTableFigures(Screen& sc, int x, int y, const Team& t) {
    const TableFigures figures = tableFigures(t);
    for (int c = 0; c < static_cast<int>(figures.size()); ++c) {
        sc.gotoXY(x + 4 * c, y);
        writeNumber2(sc, figures[static_cast<std::size_t>(c)]);
    }
}

}  // namespace pm
