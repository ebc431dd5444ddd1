// The manager's contract: the contract screen of a new club, the end of a
// contract with the offers of other clubs and the extension by the own club,
// the change of club, the sacked screen and the small "Please Wait.." box.
#pragma once

#include <cstdint>

#include "ui/game.h"

namespace pm {

// An offer of another club: years (1-3) and the club's place in the league.
struct ContractOffer {
    int16_t years = 0;
    int16_t division = 0;
    int16_t slot = 0;
};

// The contract screen for the club in (division, slot): the years, the club,
// the money to spend, then its squad and ratings; waits for a key.
void showNewContract(Game& g, int division, int slot);

// The contract has run out (contractYears 0): up to two offers from other
// clubs for a manager who finished finalPosition in oldDivision, and if none
// is accepted the club extends the contract. contractYears is at least 1
// afterwards.
void endOfContract(Game& g, int oldDivision, int finalPosition);

// One attempt at an offer. Returns false when no offer is drawn (12th place or
// worse never gets one). The draws are made in the order of the rule.
bool drawContractOffer(Random& r, int oldDivision, int finalPosition, ContractOffer& offer);

// The years by which the own club extends a contract: 3 for 1st to 3rd place,
// 2 for 4th to 9th, 1 below.
int extensionYears(int finalPosition);

// The user becomes the manager of the club in (division, slot) for years
// seasons: its first squad and ratings, this week's opponent, a fresh ground,
// fresh money and fresh supporters; then the contract screen and the
// chairman's new remarks.
void takeOverClub(Game& g, int division, int slot, int years);

// The end of the game for a sacked manager; waits for a key.
void showSackedScreen(Game& g);

// The " Please Wait.." box while the league is built; does not wait.
void showPleaseWait(Game& g);

}  // namespace pm
