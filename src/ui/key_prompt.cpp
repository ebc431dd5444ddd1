#include "platform/keys.h"
#include "ui/toolkit.h"

namespace pm {

int readFullKey(Game& g) {
    int c = g.keys.readKey();
    if (c == key::extended) return 256 + g.keys.readKey();
    return c;
}

void promptKey(Game& g, std::string_view message) {
    Screen& sc = g.screen;
    sc.fullWindow();
    sc.textColor(colour::yellow);
    sc.textBackground(colour::lightGrey);
    int len = static_cast<int>(message.size());
    int column = 40 - (len + 1) / 2;
    sc.gotoXY(column < 1 ? 1 : column, 25);
    sc.write(message);
    readFullKey(g);
    sc.gotoXY(1, 25);
    sc.textColor(colour::lightGrey);
    sc.clrEol();
}

void pressAnyKey(Game& g) { promptKey(g, "Press Any Key"); }

}  // namespace pm
