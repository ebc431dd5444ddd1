// The key help on row 1: each key in red with what it does in black, the keys
// parted by an upright. The browsing screens of the league and the cup share
// their own two bars.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/screen.h"

namespace pm {

// A key and what it does, as its help shows them ("Esc", " - Main Menu   ").
struct KeyHelp {
    std::string_view key;
    std::string_view meaning;
};

// One key's help from the cursor: the key in red, its meaning in black.
void writeKeyHelp(Screen& sc, std::string_view key, std::string_view meaning);
// What parts one key's help from the next: "│   " in black.
void writeKeyDivider(Screen& sc);
// The helps from the cursor, a divider between each two.
void writeKeyHelps(Screen& sc, std::initializer_list<KeyHelp> helps);
// The helps from column x of row 1, in the full-screen window on light grey.
void writeKeyBar(Screen& sc, int x, std::initializer_list<KeyHelp> helps);

// "  Esc - Main Menu   " from column 1 of row 1, in the full-screen window.
void writeEscKeyHelp(Screen& sc);
// The Esc help followed by "│   ↑↓ - To View Other " and what the arrows page
// through ("Divisions", "Results").
void writeBrowseKeyHelp(Screen& sc, std::string_view what);

}  // namespace pm
