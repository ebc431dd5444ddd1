// The results of a cup round.
#pragma once

#include "rules/competitions/cup.h"
#include "ui/game.h"

namespace pm {

// The results of a round just played: one page for rounds 4 to 7, pages of
// eight ties with Up and Down for rounds 1 to 3; Esc leaves.
void showCupResults(Game& g, const CupRoundResults& played);

}  // namespace pm
