// The "Teams" command: the four divisions side by side with a cursor over the
// club names, and the details of one club: its ratings, its first thirteen
// players and its row of the league table.
//
// Looking at another club reads its players from Teams.Dat into
// OpponentSquad, with three draws from the generator for its formation and
// its reserves. The week reloads this week's real opponent before the match,
// so the match is played against the right players; but every club looked at
// moves the generator on, and the draws after it (the week's match, results
// and everything later) differ from those of a game where nobody looked. A
// save made after a look holds the last club looked at in OpponentSquad.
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
