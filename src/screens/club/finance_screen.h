// The "Weekly Balance" screen: the figures of the last weekly account.
#pragma once

#include "ui/game.h"

namespace pm {

// The figures of the last account, credit and debit, with their totals and
// the balances; Esc leaves.
void showFinanceScreen(Game& g);

}  // namespace pm
