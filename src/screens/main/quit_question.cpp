#include "screens/main/quit_question.h"

#include "platform/keys.h"
#include "ui/toolkit.h"

namespace pm {

void confirmQuit(Game& g) {
    Screen& s = g.screen;
    drawBackdrop(s);
    drawPanel(s, 25, 8, 32, 7);
    writeAt(s, 27, 10, colour::red, "Do You Really Want To Quit ?");
    writeAt(s, 35, 12, colour::red, "(Y)es or (N)o");
    for (;;) {
        // Extended keys arrive whole, so a scan code is never taken for a letter.
        int k = readFullKey(g);
        if (k == 'Y' || k == 'y') {
            g.state.gameOver = true;
            return;
        }
        if (k == 'N' || k == 'n' || k == key::esc) {
            g.state.gameOver = false;
            return;
        }
    }
}

}  // namespace pm
