// The key help on row 1 of the browsing screens of the league and the cup.
#pragma once

#include <string_view>

#include "platform/screen.h"
#include "ui/toolkit.h"

namespace pm {

// "  Esc - Main Menu   " from column 1 of row 1, in the full-screen window.
inline void writeEscKeyHelp(Screen& sc) {
    sc.fullWindow();
    sc.gotoXY(1, 1);
    sc.textColor(colour::red);
    sc.write("  Esc ");
    sc.textColor(colour::black);
    sc.write("- Main Menu   ");
}

// The Esc help followed by "│   ↑↓ - To View Other " and what the arrows page
// through ("Divisions", "Results").
inline void writeBrowseKeyHelp(Screen& sc, std::string_view what) {
    writeEscKeyHelp(sc);
    sc.write('\xB3');
    sc.textColor(colour::red);
    sc.write("   ");
    sc.write('\x18');
    sc.write('\x19');
    sc.textColor(colour::black);
    sc.write(" - To View Other ");
    sc.write(what);
}

}  // namespace pm
