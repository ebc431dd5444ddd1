// Turning through the four divisions on the league's browsing screens: the
// division titles, the division Up or Down turns to, and the loop the
// Fixtures and week's results screens share.
#pragma once


#include "platform/keys.h"
#include "ui/game.h"
#include "ui/toolkit.h"

namespace pm {

// The 16-column division title of the Fixtures, League and results screens
// from the cursor, "  Premier League" to "  Division Three", so it covers the
// one shown before; blanks outside 0-3.
void writeDivisionTitle(Screen& sc, int division);

// The division a browsing screen turns to: Up the one above, Down the one
// below, wrapping round the four; any other key (a whole key, as readFullKey
// gives it) leaves it.
int browseDivision(int division, int key);

// Shows drawPage(division), then reads keys: Up and Down turn the division
// and draw its page, any other key draws the same page again, Esc leaves.
// Returns with light grey text and the full-screen window.
template <typename DrawPage>
void browseDivisions(Game& g, int division, DrawPage&& drawPage) {
    for (;;) {
        drawPage(division);
        const int k = readFullKey(g);
        if (k == key::esc) break;
        division = browseDivision(division, k);
    }
    g.screen.textColor(colour::lightGrey);
    g.screen.fullWindow();
}

}  // namespace pm
