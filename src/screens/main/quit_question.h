// The Quit command's question.
#pragma once

#include "ui/game.h"

namespace pm {

// The quit question; gameOver becomes true for Y or y, false for N, n or Esc.
void confirmQuit(Game& g);

}  // namespace pm
