/*
 * Writes the 16-column division title and works out which division an arrow key turns to, wrapping
 * from 0 to 3 and back.
 */
#include "ui/division_browse.h"

#include "ui/division_names.h"

namespace pm {

void writeDivisionTitle(Screen& sc, int division) {
    writeBlanks(sc, 2);
    writeCentredDivisionName(sc, division, true);
}

int browseDivision(int division, int k) {
    if (k == key::upArrow) return division == 0 ? divisionCount - 1 : division - 1;
    if (k == key::downArrow) return division == divisionCount - 1 ? 0 : division + 1;
    return division;
}

}  // namespace pm
