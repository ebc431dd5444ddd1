// The transfer market: the listed players one position at a time, a player
// card for the highlighted one, and the bidding screen with the selling
// club's answer.
#pragma once

#include <cstdint>

#include "ui/game.h"

namespace pm {

// The market screen of the main menu's "Transfers" command. A closed market
// shows a notice until Esc.
void showTransferMarket(Game& g);
// The bidding screen for TransferList[slot]: the user sets a bid with the
// arrows, Enter submits it, Esc leaves without one.
void bidForPlayer(Game& g, int slot);

// The framed list of every listed player of one position, below the card, at
// column x.
void drawMarketList(Game& g, int x, char position);
// One of the four position tabs, black on cyan when selected.
void drawPositionTab(Game& g, char position, bool selected);
// The slot of the n-th listed player (in slot order) of tab 1-4 ('A', 'M',
// 'D', 'G'); 0 when there is no such player.
int16_t nthListedPlayer(const GameState& s, int n, int tab);
// Rewrites the name in row n of the list with the player of slot, in the
// current colours.
void drawMarketRow(Game& g, int n, int slot);

// The position letter of tab 1-4.
char tabPosition(int tab);
// How many listed players have the position.
int listedWithPosition(const GameState& s, char position);

}  // namespace pm
