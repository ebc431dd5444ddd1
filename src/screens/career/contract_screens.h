// The screens of the manager's contract: the end of a contract, an offer of
// another club and its question, the extension by the own club, the contract
// of a new club, the sacked screen and the small "Please Wait.." box.
#pragma once

#include "rules/career/contracts.h"
#include "ui/game.h"

namespace pm {

// "Your current contract with" / the user's club " has ended."; does not wait.
void showContractEnded(Game& g);

// The offer of another club and "Do You Wish To Accept (Y/N) ?": true for Y
// or y, false for N or n; other keys are passed over.
bool askToAcceptOffer(Game& g, const ContractOffer& offer);

// The contract ended again, then the own club's extension by years; waits for
// a key.
void showContractExtended(Game& g, int years);

// The contract screen of a new club: the years, the club, the money to spend,
// then its squad and ratings; waits for a key.
void showNewContract(Game& g, const NewContract& terms);

// The end of the game for a sacked manager; waits for a key.
void showSackedScreen(Game& g);

// The " Please Wait.." box while the league is built; does not wait.
void showPleaseWait(Game& g);

}  // namespace pm
