// The "Teams" command: the four divisions side by side with a cursor over the
// club names, and the details of one club: its ratings, its first thirteen
// players and its row of the league table.
//
// Looking at another club reads its players from Teams.Dat into
// OpponentSquad (with fresh draws for its formation); the week reloads this
// week's real opponent before the match, so nothing else in the game changes.
#pragma once

#include "ui/game.h"

namespace pm {

// The Teams menu, starting on the first club of the Premier League each time;
// the arrows move the cursor (wrapping at both ends of a column and across
// the four columns), Enter shows the club's details, Esc returns.
void showTeamsMenu(Game& g);

// The details of club (d, t). Up and Down step through the clubs of division
// d, wrapping; t comes back as the last club shown. Returns on Esc.
void showClubDetails(Game& g, int d, int& t);

// The thirteen names and positions of Squad in an 18x15 box whose top-left
// corner is (x, y); the first eleven in yellow, the two substitutes dark grey.
void showSquadPanel(Game& g, int x, int y);
// The same panel for OpponentSquad.
void showOpponentPanel(Game& g, int x, int y);

}  // namespace pm
