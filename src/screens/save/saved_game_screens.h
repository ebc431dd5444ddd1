// What the start-up shows when the folder holds a saved game: the question
// whether to continue it, or the notice that it cannot be.
#pragma once

#include <string_view>

#include "ui/game.h"

namespace pm {

// "Continue the saved game ? (Y/N)" in a box over the backdrop: true for Y
// or y, false for N, n or Esc.
bool askToContinue(Game& g);

// The notice that the save at name cannot be continued, with what is wrong
// with it (the line, where there is one, and the fault), then "Press Any Key".
void showDamagedSave(Game& g, std::string_view name, int line, std::string_view what);

}  // namespace pm
