// The dialogs of a new game: the difficulty and the club.
#pragma once

#include "ui/game.h"

namespace pm {

// The difficulty dialog, starting on Normal: returns the difficulty chosen
// with Enter (1 Easy .. 4 Impossible).
int chooseDifficulty(Game& g);

// The club dialog: returns the Teams.Dat record number (1-92) of the club
// chosen with Enter, or 0 for one of the "Random" entries.
int chooseClub(Game& g);

}  // namespace pm
