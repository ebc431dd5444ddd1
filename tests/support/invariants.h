// What must hold of a game's state whenever the main menu is shown, however
// the game got there: the squad, the transfer list, the league, the players'
// values, the week's money and the cup. The soak runs and the key fuzzing
// check them after every week; each check appends what it found wrong.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "state/game_state.h"

namespace pm::test {

struct Findings {
    std::vector<std::string> faults;
    int64_t checks = 0;  // individual conditions looked at
    bool ok() const { return faults.empty(); }
    // what: the words of the finding, or something that makes them when
    // called (so a check that holds costs nothing).
    template <class What>
    void check(bool holds, What&& what) {
        ++checks;
        if (holds) return;
        if constexpr (std::is_invocable_v<What>)
            faults.push_back(what());
        else
            faults.push_back(std::string(what));
    }
    std::string text() const;
};

// Occupied slots contiguous from slot 1, slots 1 to 11 occupied.
void checkSquad(const GameState& s, Findings& f);

// 32 players, 9 'A', 9 'M', 9 'D', 5 'G', and the four counts agree; every
// origin is a club of the league.
void checkTransferList(const GameState& s, Findings& f);

// Twenty clubs in each division, every club once in the league (names and
// record numbers distinct), the user's and the opponent's places valid.
void checkLeague(const GameState& s, Findings& f);

// In each division goals for equal goals against, wins equal defeats, and
// every club has played the league weeks completed so far.
void checkLeagueGames(const GameState& s, Findings& f);

// Skills 3..max(maximum, 9), morale and aggression at most 100, strength
// 1..100, injuries 0..10 for the squad and the list; computer clubs' ratings
// 0..100.
void checkPlayersAndRatings(const GameState& s, Findings& f);

// Right after the weekly update: the balance is the brought-forward balance
// plus credits, minus debits, plus interest (saturating at the 32-bit
// limits), and the pending amounts have been emptied.
void checkWeeklyMoney(const GameState& s, Findings& f);

// The cup's places filled as the coming (or current) round requires, each a
// real club, no club twice, the user among them while still in the cup.
void checkCup(const GameState& s, Findings& f);

// Scalars that have a range: week, cup round, training days, contract,
// form, capacity, youth investment, crowd, repayments.
void checkScalars(const GameState& s, Findings& f);

// All of the above but the weekly money.
void checkMainMenuState(const GameState& s, Findings& f);

// The number of cup rounds played this season, from the calendar.
int cupRoundsPlayed(const GameState& s);

}  // namespace pm::test
