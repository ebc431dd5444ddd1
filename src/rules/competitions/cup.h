// The FA Cup: the draw, the cup weeks of the calendar, the user's tie, the
// replay and knock-out rules and the playing of a round.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "rules/match/quick_results.h"
#include "state/game_state.h"

namespace pm {

inline constexpr int cupRounds = 7;

// Ties of a cup round: 16, 32, 16, 8, 4, 2, 1 for rounds 1 to 7; 0 otherwise.
int cupTies(int round);

// A place of the draw that holds a club of the league; an empty place (or
// one a damaged saved game left pointing nowhere) does not.
bool isClub(const ClubRef& c);

// The round whose cup week follows league week `week`: 1 to 7 after weeks 3,
// 8, 14, 19, 25, 30 and 37, otherwise 0.
int cupRoundAfterWeek(int week);

// The round text of the main screen, cupRoundText, lives with the main
// screen (screens/main/main_screen.h).

// The draw of a new season: Division Three and the twelve lower clubs of
// Division Two into places 1-32 at random, the top eight of Division Two
// become the seeds of round 2. Sets userEntersFirstRound.
void drawCup(GameState& s, Random& r);

// After a week whose user tie was not drawn, with the league week last played:
// a cup week is followed by a league week; league weeks 3, 8, 14, 19, 25, 30
// and 37 by the cup week of rounds 1 to 7.
void setCupWeek(GameState& s, int week);

// The user's tie of cupRound: opponentSlot, opponentDivision and homeMatch, or
// opponentSlot -1 for a rest week (out of the cup, or not in this round).
void setCupOpponent(GameState& s);

// After the user's match of a cup week: a drawn tie is replayed next week at
// the other ground (cupReplay set, homeMatch inverted); otherwise cupReplay is
// cleared. Outside a cup week, or in a rest week, cupReplay is cleared.
void applyCupReplayRule(GameState& s);

// After the user's match of a cup week: a lost tie puts the user out of the
// cup. A rest week never does.
void applyCupKnockOutRule(GameState& s);

// The scores of a round, tie by tie (home = place i, away = place i + n).
using CupScores = Array1<Score, 32>;

// Decides every tie of cupRound (the user's from userGoals/opponentGoals, the
// rest by quickResult until someone wins) and draws the winners into random
// places 1..n of `next`, which is filled with empty places first.
void decideCupTies(GameState& s, Random& r, CupScores& scores, Array1<ClubRef, cupPlaces>& next);

// After round 1: the Premier League, Division One and the eight seeds into
// random empty places 17-64.
void addSecondRoundEntrants(GameState& s, Random& r);

// A round as it was played: the clubs of every tie as they were drawn (home
// from place i, away from place i + ties) and the scores.
struct CupRoundResults {
    int16_t round = 0;
    int16_t ties = 0;
    Array1<ClubRef, 32> home{};
    Array1<ClubRef, 32> away{};
    CupScores scores{};
};

// The ties of cupRound as the draw stands now, with no scores yet.
CupRoundResults cupRoundTies(const GameState& s);

// A whole cup round at the end of a cup week: decides the ties, moves the
// winners on and, after round 1, brings in the round-2 clubs. Returns the
// round's ties and scores for the results screen.
CupRoundResults playCupRound(GameState& s, Random& r);

}  // namespace pm
