// The "Bank" screen: the loan being repaid, or the bank's offer taken or
// turned down with Y/N.
#pragma once

#include "ui/game.h"

namespace pm {

// The loan being repaid, or a new offer with Y/N.
void showBank(Game& g);

}  // namespace pm
