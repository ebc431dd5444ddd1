// The end of a season, after league week 38: the season closed (the new cup
// draw, the champions and the clubs going up and down, the season ticket
// money, the board's verdict), promotion and relegation, and the start of the
// next season at week 1. The screens that show it and the end of the
// manager's contract are sequenced by the game's flow.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

// What the user's final place brings him: the title, promotion or relegation.
enum class SeasonNews : int8_t { none, champions, promoted, relegated };

// The clubs that change places between a division and the one below it.
struct DivisionExchange {
    Array1<Name, 3> promoted{};   // 1st, 2nd and 3rd of the lower division
    Array1<Name, 3> relegated{};  // 18th, 19th and 20th of the upper division
};

// A season closed, as its screens show it.
struct SeasonEnd {
    Name champions;  // of the Premier League
    // Exchange d is between division d and division d + 1.
    IndexedArray<DivisionExchange, 0, divisionCount - 2> exchanges{};
    int16_t division = 0;       // the user's division in the season just ended
    int16_t finalPosition = 0;  // his club's final place in it, 1-20
    SeasonNews news = SeasonNews::none;
    int32_t ticketSales = 0;    // the advance season ticket money, already banked
    bool sacked = false;        // the board's verdict, also set in the state
};

// Closes the season: a year off the contract, the next cup drawn from the
// final tables, the user back in the cup, the market shut, the season ticket
// money banked and counted with the gate receipts, the board's verdict, and
// no club marked as the next opponent in the final tables. Draws for the cup,
// then for the ticket money, then for the verdict. The clubs stay in their
// divisions until promoteAndRelegate.
SeasonEnd closeSeason(GameState& s, Random& r);

// The advance season ticket money of a club that finished finalPosition (1-20)
// in division (0-3). Draws Random(1000) once, or twice when the first sum has
// gone below 0.
int32_t seasonTicketSales(Random& r, int division, int finalPosition);

// The board's verdict on the final position: 19th and 20th are sacked unless
// Random(15) gives 1, 16th to 18th when Random(4) gives 1; 1st to 15th never
// (no draw). The division does not matter.
bool decideSack(Random& r, int finalPosition);

// The news of finishing finalPosition in division: the Premier League's 1st
// are champions, 1st to 3rd below it are promoted, 18th to 20th above the
// bottom division are relegated.
SeasonNews seasonNews(int division, int finalPosition);

// Three up and three down between each pair of neighbouring divisions, from
// the final standings of the four divisions: 18th, 19th and 20th of the upper
// division change places with 1st, 2nd and 3rd of the lower. The user's
// position follows his club.
void promoteAndRelegate(GameState& s);

// The new season: week 1, the counters cleared, the squad a year older and
// fresher with its season statistics cleared, the divisions sorted by name
// and the week-1 opponent.
void startNewSeason(GameState& s, Random& r);

}  // namespace pm
