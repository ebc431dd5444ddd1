/*
 * Sets both goal counts to zero when a match is played, adds a result to one team's league record,
 * and looks up the opposing team and a shirt's position letter, all in the shared GameState.
 */
#include "match/match_engine.h"

namespace pm {

void playMatch(Game& g, int16_t opponentSlot) { playMatch(g, opponentSlot, nullptr); }

void playMatch(Game& g, int16_t opponentSlot, MatchView* view) {
    (void)opponentSlot;
    (void)view;
    g.state.userGoals = 0;
    g.state.opponentGoals = 0;
}

void playEvent(Game&, MatchState&, MatchView*) {}
bool wantsToShoot(Game&, char) { return false; }
bool isChallenged(Game&, int, bool) { return false; }
bool tackleWins(Game&, int, int, bool) { return false; }
void attemptPass(Game&, int, int receiver, MatchState& m, MatchView*) { m.carrier = static_cast<int16_t>(receiver); }
void takeCorner(Game&, int, MatchState&, MatchView*) {}

// Books one side only, so a match between two league teams takes two calls with the goals swapped:
// 2-1 for one slot is 1-2 for the other.
void recordLeagueResult(GameState& s, int slot, int division, int goalsFor, int goalsAgainst) {
    Team& t = s.teams[division][slot];
    if (goalsFor == goalsAgainst)
        ++t.drawn;
    else if (goalsFor > goalsAgainst)
        ++t.won;
    else
        ++t.lost;
    t.goalsFor = static_cast<int16_t>(t.goalsFor + goalsFor);
    t.goalsAgainst = static_cast<int16_t>(t.goalsAgainst + goalsAgainst);
}

Team& matchOpponent(GameState& s) { return s.teams[s.opponentDivision][s.opponentSlot]; }

char shirtLetter(const GameState& s, int shirt, bool userSide) {
    return userSide ? s.Squad[shirt].position : s.OpponentSquad.position[shirt];
}

}  // namespace pm
