// The squad's display pieces: the player card, the team rating panel, the
// squad list and the notes, shared by the squad, transfer, teams, offer,
// match and contract screens. Positions
// are absolute screen columns and rows; every piece draws its own box and
// returns with the full-screen window.
#pragma once

#include "ui/game.h"

namespace pm {

// The colour a position letter is always written in: 'A' red, 'M' blue,
// 'D' yellow, 'G' green (light grey for anything else).
int positionColour(char position);

// The player card, 48x12 with its top-left corner at (x, y): box, dividers,
// labels and the player's values.
void showPlayerCard(Game& g, int x, int y, const Player& p);
// The card without any player: box, dividers and labels only.
void drawPlayerCardFrame(Game& g, int x, int y);
// Only the values, over a card already drawn at (x, y). Screens that keep the
// card and change the player use this, so the box and its shadow are not
// drawn again over their neighbours.
void showPlayerCardValues(Game& g, int x, int y, const Player& p);

// The rating panel, 35x10 at (x, y): the club's name in its colour and a bar
// for each of its seven ratings.
void showTeamRatings(Game& g, int x, int y, int slot, int division);

// The squad list, 25x22 from row 2 with its left column at x; every row plain.
void showSquadList(Game& g, int x);
// One row of that list; highlighted shows the cursor on its name field.
void drawSquadRow(Game& g, int x, int slot, bool highlighted);

// The notes box at (40, 16) with its heading, empty.
void drawPlayerNotesBox(Game& g);
// The note on Squad[slot] inside that box: injured, okay or needs resting.
void showPlayerNotes(Game& g, int slot);

}  // namespace pm
