// A game set up as a new game would be, without the dialogs: the sample
// league, the user's club from a chosen record in Division Three, its first
// squad and ratings, the week-1 opponent and the cup draw.
#pragma once

#include "support/test_game.h"

namespace pm::test {

void setUpPlayableGame(GameState& s, Random& r, LeagueFiles& files, int record = 75, int difficulty = 2);
void setUpPlayableGame(Game& g, int record = 75, int difficulty = 2);

}  // namespace pm::test
