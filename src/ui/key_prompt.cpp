/*
 * Waits for keys, and shows the row 25 prompt and boxed notices. The waiting goes through
 * readFullKey, which joins an extended key's two reads into one code, so no second half is left
 * for the next reader.
 */
#include "platform/keys.h"
#include "ui/toolkit.h"

namespace pm {

int readFullKey(Game& g) {
    int c = g.keys.readKey();
    if (c == key::extended) return key::extendedCode(g.keys.readKey());
    return c;
}

void promptKey(Game& g, std::string_view message) {
    Screen& sc = g.screen;
    sc.fullWindow();
    sc.textColor(colour::yellow);
    sc.textBackground(colour::lightGrey);
    int len = static_cast<int>(message.size());
    // Centres the text: "Press Any Key" has 13 characters, so it starts at 40 - 7 = 33.
    int column = 40 - (len + 1) / 2;
    if (column < 1) column = 1;
    sc.gotoXY(column, 25);
    // Stop short of the screen's last cell: writing it would scroll the screen.
    int room = Screen::width - column;
    sc.write(message.substr(0, static_cast<std::size_t>(len < room ? len : room)));
    readFullKey(g);
    sc.gotoXY(1, 25);
    sc.textColor(colour::lightGrey);
    sc.clrEol();
}

void pressAnyKey(Game& g) { promptKey(g, "Press Any Key"); }

void showNotice(Game& g, int x, int y, int width, NoticeLine first, NoticeLine second) {
    Screen& s = g.screen;
    drawBackdrop(s);
    drawPanel(s, x, y, width, 6);
    writeAt(s, first.column, y + 2, colour::red, first.text);
    writeAt(s, second.column, y + 3, colour::red, second.text);
    pressAnyKey(g);
}

bool readYesNo(Game& g) {
    for (;;) {
        // A whole key is read, so a scan code equal to a letter is not taken as an answer.
        const int k = readFullKey(g);
        if (k == 'Y' || k == 'y') return true;
        if (k == 'N' || k == 'n') return false;
    }
}

}  // namespace pm
