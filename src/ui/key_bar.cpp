/*
 * Builds the row 1 key help from red and black pieces written in turn at the cursor. The longer
 * bars go through writeKeyHelp, which leaves black text behind it. The background is whatever was
 * set before, except in writeKeyBar, which sets light grey.
 */
#include "ui/key_bar.h"

#include "ui/toolkit.h"

namespace pm {

void writeKeyHelp(Screen& sc, std::string_view key, std::string_view meaning) {
    sc.textColor(colour::red);
    sc.write(key);
    sc.textColor(colour::black);
    sc.write(meaning);
}

void writeKeyDivider(Screen& sc) {
    sc.textColor(colour::black);
    sc.write("\xB3   ");
}

void writeKeyHelps(Screen& sc, std::initializer_list<KeyHelp> helps) {
    bool first = true;
    for (const KeyHelp& h : helps) {
        if (!first) writeKeyDivider(sc);
        writeKeyHelp(sc, h.key, h.meaning);
        first = false;
    }
}

void writeKeyBar(Screen& sc, int x, std::initializer_list<KeyHelp> helps) {
    // Column and row count from the current window, so the full window must come first.
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    sc.gotoXY(x, 1);
    writeKeyHelps(sc, helps);
}

void writeEscKeyHelp(Screen& sc) {
    sc.fullWindow();
    sc.gotoXY(1, 1);
    writeKeyHelp(sc, "  Esc ", "- Main Menu   ");
}

void writeBrowseKeyHelp(Screen& sc, std::string_view what) {
    writeEscKeyHelp(sc);
    // The arrows' blanks go in red here, as the key's own.
    sc.write('\xB3');
    writeKeyHelp(sc, "   \x18\x19", " - To View Other ");
    sc.write(what);
}

}  // namespace pm
