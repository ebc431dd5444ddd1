// The manager's contract: the offers of other clubs when it has run out, the
// extension by his own club, and the take-over of a new club. What the
// contract screens show comes back as values.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"
#include "state/league_files.h"

namespace pm {

// An offer of another club: years (1-3) and the club's place in the league.
// Years 0: no offer.
struct ContractOffer {
    int16_t years = 0;
    int16_t division = 0;
    int16_t slot = 0;
};

// The terms of a contract with a new club, as its screen shows them.
struct NewContract {
    int16_t years = 0;     // the contract's length in seasons
    int16_t division = 0;  // the club's place in the league
    int16_t slot = 0;
    int32_t money = 0;     // what the club has in the bank to spend
};

// True once the season's end has left a manager who was not sacked without a
// contract (contractYears 0 or less).
bool contractHasRunOut(const GameState& s);

// One attempt at an offer. Returns false when no offer is drawn (12th place or
// worse never gets one). The draws are made in the order of the rule.
bool drawContractOffer(Random& r, int oldDivision, int finalPosition, ContractOffer& offer);

// One of the two chances of an offer for a manager whose contract has run
// out: offer becomes a fresh offer when one is drawn, and otherwise stays the
// one declined before, which is made again. Returns whether an offer stands.
bool nextContractOffer(Random& r, int oldDivision, int finalPosition, ContractOffer& offer);

// The years by which the own club extends a contract: 3 for 1st to 3rd place,
// 2 for 4th to 9th, 1 below.
int extensionYears(int finalPosition);

// No offer taken: the own club extends the contract by extensionYears.
// Returns the years.
int16_t extendContract(GameState& s, int finalPosition);

// The user becomes the manager of the club in (division, slot) for years
// seasons: its first squad and ratings, this week's opponent, a fresh ground,
// fresh money and fresh supporters, and the chairman's new remarks. Returns
// the contract's terms.
NewContract takeOverClub(GameState& s, Random& r, LeagueFiles& files, int division, int slot, int years);

// The terms of the contract the user holds now: his club, contractYears and
// the bank balance.
NewContract currentContract(const GameState& s);

}  // namespace pm
