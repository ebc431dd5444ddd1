// The user's match, event by event: 623 events over 90 minutes, one player of
// one side holding the ball at a time. The rules here draw nothing, read no key
// and wait for nothing; whatever is shown, read or waited for on the way goes
// through a MatchView, which is absent in a result-only match. The league
// record of a result is shared with the quick results.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

// A goal: the shirt number of the scorer and the minute of its event.
struct Scorer {
    int16_t shirt = 0;
    int16_t minute = 0;
};

// At most 10 goals stand for the user's side and 9 for the opponent.
inline constexpr int userGoalCap = 10;
inline constexpr int opponentGoalCap = 9;
inline constexpr int matchEvents = 623;

// Everything a match needs while it runs; lives for one call of playMatch.
struct MatchState {
    int16_t carrier = 1;        // shirt 1-11 of the holder on the side in possession
    bool userHasBall = true;    // the side in possession
    int16_t minute = 1;         // 1-90
    int16_t tick = 1;           // event count inside the minute, 1-7
    int16_t matchSpeed = 3;     // 0 (no pauses) to 5
    bool resultOnly = false;    // nothing written, no pauses; the rules unchanged
    int16_t commentaryRow = 1;  // row of the commentary window the cursor is on, 1-11
    bool goalScored = false;    // the last event ended in a goal
    Array1<Scorer, userGoalCap> userScorers{};
    Array1<Scorer, userGoalCap> opponentScorers{};
};

// What a match tells while it runs, and the time it takes: the match screen
// and its commentary. The rules call it only where something is to be seen or
// waited for; a result-only match runs with none at all and so takes no time.
// Names are shirt numbers on the side given (true: the user's side).
class MatchView {
public:
    virtual ~MatchView() = default;

    // The pauses between and inside events and around a goal, in
    // milliseconds: the watched match's pace, set by matchSpeed.
    virtual void pause(int ms) = 0;

    // The screen before kick-off and the coin toss, where the coin turns over
    // `flips` times; true when the user's side kicks off.
    virtual bool kickOff(const MatchState& m, int flips) = 0;
    virtual void showMinute(const MatchState& m) = 0;
    virtual void showScore() = 0;
    virtual void highlight(bool userSide, int shirt, bool on) = 0;
    // Takes the keys typed since the last event; may change matchSpeed and
    // switch on resultOnly.
    virtual void readKeys(MatchState& m) = 0;
    // The attendance box over the clock (home matches).
    virtual void showAttendance() = 0;
    virtual void listScorers(const MatchState& m) = 0;
    virtual void waitForKey() = 0;

    // Commentary. Each event's lines are in the colour of the side that had
    // the ball when the event began.
    virtual void kickOffLine(const MatchState& m) = 0;
    // Clears the commentary window and names the side now in possession.
    virtual void possessionLine(const MatchState& m) = 0;
    virtual void placeCursor(const MatchState& m) = 0;
    // The line break that starts an event of that side.
    virtual void startEvent(bool userSide) = 0;
    virtual void lineBreak() = 0;
    virtual void passLine(MatchState& m, bool userSide, int passer, int receiver) = 0;
    virtual void badPassLine(bool userSide, int passer) = 0;
    virtual void runLine(bool userSide, int holder) = 0;
    virtual void challengeLine(bool userSide, int holder, int challenger) = 0;
    virtual void ballKept() = 0;
    virtual void ballLost() = 0;
    virtual void shotLine(bool userSide, int shooter) = 0;
    virtual void missLine() = 0;
    virtual void saveLine() = 0;
    virtual void cornerLeadIn() = 0;
    virtual void cornerTaker(bool userSide, int taker) = 0;
    virtual void cornerDelivery() = 0;
    virtual void headerLine(bool userSide, int winner) = 0;
    // The goal phrase, the jingle and the banner.
    virtual void goalLines() = 0;
};

// The week's match of the user's club against teams[opponentDivision][opponentSlot]
// (opponentSlot is set to the slot given), whose names and letters are in
// OpponentSquad, told through `view` (the match screen when watched). Leaves
// the score in userGoals and opponentGoals, counts appearances and goals and,
// outside a cup week, records the result for both clubs. A slot outside 1-20
// plays nothing. With view == nullptr it is a result only: the same rules,
// nothing shown, no key read and no pause (the user's call at the coin toss is
// taken as heads). The rules make the same draws in the same order, but a
// watched match also draws its commentary's phrases from the game's generator,
// between them, so a watched and an unwatched match from one generator state
// come out differently.
void playMatch(GameState& s, Random& r, int16_t opponentSlot, MatchView* view);

// One event; may change carrier, userHasBall, commentaryRow and goalScored.
void playEvent(const GameState& s, Random& r, MatchState& m, MatchView* view);
// Whether a holder with this letter goes for goal.
bool wantsToShoot(Random& r, char letter);
// Whether the holder (shirt on the given side) is challenged.
bool isChallenged(const GameState& s, Random& r, int holder, bool userSide);
// True when the challenger takes the ball from the holder of the given side.
bool tackleWins(const GameState& s, Random& r, int holder, int challenger, bool userSide);
// A pass on the side in possession: arrives, or the ball goes to the opposing
// player wearing the receiver's number.
void attemptPass(const GameState& s, Random& r, int passer, int receiver, MatchState& m, MatchView* view);
// The corner after a save of a shot by `shooter`.
void takeCorner(Random& r, int shooter, MatchState& m, MatchView* view);

// One league result of teams[division][slot].
void recordLeagueResult(GameState& s, int slot, int division, int goalsFor, int goalsAgainst);

// The opponent's Team record during the match.
Team& matchOpponent(GameState& s);
const Team& matchOpponent(const GameState& s);
// The letter of a shirt on a side: the squad slot's position or the
// opponent's letter.
char shirtLetter(const GameState& s, int shirt, bool userSide);

}  // namespace pm
