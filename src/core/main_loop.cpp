/*
 * Prepares and draws the menu, takes one choice and returns without running a command.
 */
#include "core/main_loop.h"

#include "ui/toolkit.h"

namespace pm {

void runGame(Game& g) {
    initMenuItems(g.state);
    drawBackdrop(g.screen);
    drawMenuBars(g);
    chooseMenuItem(g, g.state.menuChoice);
}

}  // namespace pm
