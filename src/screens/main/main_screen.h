// The main screen between commands: the menu bars, this week's match, the
// league position, the bank balance and the two clubs' ratings as bars.
#pragma once

#include <cstdint>

#include "ui/game.h"

namespace pm {

void drawMainScreen(Game& g);
void drawNextMatchBox(Game& g);
void drawRatingsPanel(Game& g);
void drawBankBox(Game& g);
void drawLeagueLine(Game& g);

// The column of the bank box's window at which the balance is written: 5,
// or further left for a balance of more than nine characters, so that it
// stays inside the frame.
int bankBalanceColumn(int32_t balance);
// The length of a rating's bar on a scale of 20: Round(rating / 5), kept
// within the scale.
int ratingBarLength(int rating);
// The cup round's name: "Round 1".."Round 4", "Qtr-Fnl", "Semi's", "Final".
PString<15> cupRoundText(int round);

}  // namespace pm
