// The "General" screen: the ground capacity and its works, the weekly youth
// investment and the chairman's view.
#pragma once

#include "ui/game.h"

namespace pm {

// Y enters the youth investment, C orders ground works; Esc leaves.
void showGeneralScreen(Game& g);

// The screen's pieces.
void drawGeneralKeys(Screen& screen);
void drawEntryKeys(Screen& screen);
void showCapacityPanel(Game& g);
void editYouthInvestment(Game& g);
void orderGroundWorks(Game& g);

}  // namespace pm
