// The week's other results, one division at a time.
#pragma once

#include "rules/competitions/week_results.h"
#include "ui/game.h"

namespace pm {

// Shows the results of a league week, starting with the user's division; Up
// and Down change the division, Esc leaves. Changes no game state.
void showWeekResults(Game& g, const WeekResults& results);

}  // namespace pm
