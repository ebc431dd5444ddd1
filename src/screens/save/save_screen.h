// The "Save" command's screen.
#pragma once

#include "ui/game.h"

namespace pm {

// The saving box, SAVEGAME.DAT written in the current directory (the save it
// replaces kept as SAVEGAME.BAK), then "Press Any Key"; a save that fails
// leaves the old files and says why in its box.
void saveGame(Game& g);

}  // namespace pm
