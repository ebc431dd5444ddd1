// A saved game found in the folder at start-up: offered to be continued.
#pragma once

#include "ui/game.h"

namespace pm {

// Where something stands at path: the saved game is read as --load reads it
// (the fixtures first, so its week is checked against them). A sound one is
// offered with the continue question, and for Y the state becomes the saved
// game's and the result is true: it goes on as a game continued with --load.
// A damaged one is shown as such and left as it was. False, with the state
// untouched, whenever a new game is to begin.
bool takeSavedGame(Game& g, const char* path);

}  // namespace pm
