/*
 * Plays the user's match as a chain of random events. playMatch keeps the clock and calls
 * playEvent, which picks the next carrier and then a shot, challenge, run or pass; these change
 * only the MatchState, where side and carrier together say who has the ball. Goals come back as a
 * flag, and playMatch alone writes the score and the records. Many tests join two draws with ||,
 * the second taken only when the first fails, so reordering them changes everything that follows
 * from the same generator state.
 */
#include "rules/match/match_engine.h"

#include <algorithm>

#include "state/rounding.h"

namespace pm {

namespace {

int draw(Random& r, int n) { return r.random(n); }
// "With chance 1/k": one draw hitting 0.
bool chance(Random& r, int k) { return draw(r, k) == 0; }

void advanceRow(MatchState& m) { m.commentaryRow = static_cast<int16_t>(std::min(m.commentaryRow + 1, 11)); }

void changeSides(MatchState& m) { m.userHasBall = !m.userHasBall; }

void shirt(MatchState& m, int n) { m.carrier = static_cast<int16_t>(n); }

// The pauses are the observer's to make; a match without one has none.
void pause(MatchView* view, int ms) {
    if (view) view->pause(ms);
}

// The pause inside an event (a challenge, a miss, a save, a corner).
void inEventPause(const MatchState& m, MatchView* view) {
    // Speed 3 waits 816 ms and speed 5 waits 296 ms; speed 0 must be left out, as the formula
    // would give it the longest wait.
    if (m.matchSpeed > 0) pause(view, 1596 - 260 * m.matchSpeed);
}

void betweenEventsPause(const MatchState& m, MatchView* view) {
    if (m.matchSpeed > 0) pause(view, 1560 - 260 * m.matchSpeed);
}

constexpr int goalPause = 1300;
constexpr int maxHeaderDraws = 1000;

// The view while commentary is written: none in result-only mode.
MatchView* teller(const MatchState& m, MatchView* view) { return m.resultOnly ? nullptr : view; }

void challenge(const GameState& s, Random& r, int holder, MatchState& m, MatchView* view) {
    const bool side = m.userHasBall;
    // The challenger's number mirrors the holder's: holder 2 meets 7 to 10, while holder 10 gives
    // -1 to 2, where anything below 2 is redrawn as 2 or 3. Number 1 therefore never challenges.
    int c = 9 - holder + draw(r, 4);
    if (c < 2)
        c = 2 + draw(r, 2);
    else if (c > 11)
        c = 11 - draw(r, 2);
    advanceRow(m);
    if (MatchView* v = teller(m, view)) {
        v->challengeLine(side, holder, c);
        inEventPause(m, view);
        v->lineBreak();
    }
    if (tackleWins(s, r, holder, c, side)) {
        changeSides(m);
        shirt(m, c);
        if (MatchView* v = teller(m, view)) v->ballLost();
    } else {
        // playEvent has already moved the carrier on to the next player, so a holder who keeps the
        // ball has to be put back.
        shirt(m, holder);
        if (MatchView* v = teller(m, view)) v->ballKept();
    }
}

// The ball goes to the other side's goalkeeper after a miss or a save.
void toOtherKeeper(MatchState& m) {
    shirt(m, 1);
    changeSides(m);
}

void shot(const GameState& s, Random& r, int shooter, char letter, MatchState& m, MatchView* view) {
    const bool side = m.userHasBall;
    if (MatchView* v = teller(m, view)) {
        v->shotLine(side, shooter);
        v->lineBreak();
    }
    advanceRow(m);

    const Team& t = matchOpponent(s);
    int32_t value;
    if (side) {
        value = s.Squad[shooter].shooting;
    } else {
        int32_t distance = letter == attacker ? 15 : letter == midfielder ? 30 : 45;
        // With an attackRating of 60 an attacker's value is 45 to 69, a midfielder's 30 to 54 and
        // anyone else's 15 to 39.
        value = draw(r, 25) + t.attackRating - distance;
    }

    // A value of 40 beats 40 of the 80 possible draws, and a tenth of the rest also go in the
    // right direction: 55% on target.
    const bool onTarget = value > draw(r, 80) || chance(r, 10);
    if (!onTarget) {
        inEventPause(m, view);
        if (MatchView* v = teller(m, view)) v->missLine();
        toOtherKeeper(m);
        return;
    }

    bool goal;
    if (side) {
        const int32_t keeper = t.keepingRating;
        const int32_t a = value + draw(r, 30);
        const int32_t b = keeper + draw(r, 28);
        // Beating the keeper, or equalling him, still scores only two times in three.
        goal = b > a ? false : !chance(r, 3);
    } else {
        const int32_t keeper = s.Squad[1].keeping;
        const int32_t a = value + draw(r, 40);
        const int32_t b = keeper + draw(r, 28);
        if (b > a)
            goal = chance(r, 18);
        else
            goal = draw(r, 3) < 2 || chance(r, 18);
    }

    if (!goal) {
        inEventPause(m, view);
        // After a corner the attacking side still has the ball, and takeCorner relies on that to
        // know who is taking it.
        if (chance(r, 5)) {
            takeCorner(r, shooter, m, view);
        } else {
            if (MatchView* v = teller(m, view)) v->saveLine();
            toOtherKeeper(m);
        }
        return;
    }

    // The score does not include this goal yet, so "less than" lets the tenth user goal stand. The
    // cap also keeps playMatch's index inside the scorer arrays.
    const bool belowCap = side ? s.userGoals < userGoalCap : s.opponentGoals < opponentGoalCap;
    if (!belowCap) {
        // The goal does not stand: counted as a save, without a corner.
        if (MatchView* v = teller(m, view)) v->saveLine();
        toOtherKeeper(m);
        return;
    }
    m.goalScored = true;
    // The conceding side restarts; the carrier is left as it was, so the ball
    // goes to their player with the number the scorer would have passed to
    // next (drawn before he shot), not the scorer's own.
    changeSides(m);
    if (MatchView* v = teller(m, view)) {
        v->pause(goalPause);
        v->goalLines();
        v->pause(goalPause);
        m.commentaryRow = 1;
    }
}

}  // namespace

Team& matchOpponent(GameState& s) { return s.teams[s.opponentDivision][s.opponentSlot]; }
const Team& matchOpponent(const GameState& s) { return s.teams[s.opponentDivision][s.opponentSlot]; }

char shirtLetter(const GameState& s, int shirt, bool userSide) {
    return userSide ? s.Squad[shirt].position : s.OpponentSquad.position[shirt];
}

bool wantsToShoot(Random& r, char letter) {
    int n;
    if (letter == attacker)
        n = 14 + draw(r, 9);
    else if (letter == midfielder)
        n = 21 + draw(r, 12);
    else
        n = 28 + draw(r, 18);
    // An attacker with n = 14 shoots one time in 14, but the reversal below, one time in 22, lifts
    // that to about 11%.
    bool shoots = chance(r, n);
    if (chance(r, 22)) shoots = !shoots;
    return shoots;
}

bool isChallenged(const GameState& s, Random& r, int holder, bool userSide) {
    const char letter = shirtLetter(s, holder, userSide);
    int faced;
    int oneIn;
    if (letter == attacker) {
        faced = userSide ? s.opponentDefenders : s.userDefenders;
        oneIn = 7;
    } else if (letter == midfielder) {
        faced = userSide ? s.opponentMidfielders : s.userMidfielders;
        oneIn = 9;
    } else {
        faced = userSide ? s.opponentAttackers : s.userAttackers;
        oneIn = 12;
    }
    // Facing four defenders, an attacker is challenged in 4 of 12 draws and in a seventh of the
    // remainder, about 43% in all. Twelve or more opponents would make it certain.
    return faced > draw(r, 12) || chance(r, oneIn);
}

bool tackleWins(const GameState& s, Random& r, int holder, int challenger, bool userSide) {
    const Team& t = matchOpponent(s);
    int32_t hold;
    int32_t take;
    if (userSide) {
        const Player& p = s.Squad[holder];
        // Tackling counts for a fifth, the other three in full: tackling 50 with morale, strength
        // and aggression of 10 each gives 200 / 5 = 40 before the draw.
        hold = roundedQuotient(p.tackling + 5 * (p.morale + p.strength + p.aggression), 5) - draw(r, 30);
        take = t.defenseRating - draw(r, 30);
    } else {
        hold = roundedQuotient(t.defenseRating + 4 * (t.moraleRating + t.strengthRating + t.aggressionRating), 4) -
               draw(r, 40);
        take = s.Squad[challenger].tackling - draw(r, 40);
    }
    // A tie goes to the challenger, who also wins one in five of the tackles he would have lost.
    return hold <= take || chance(r, 5);
}

void attemptPass(const GameState& s, Random& r, int passer, int receiver, MatchState& m, MatchView* view) {
    const bool side = m.userHasBall;
    bool arrives;
    if (side) {
        // The receiver's passing decides, not the passer's: 46 succeeds in 31 of 62 draws, and the
        // one-in-five rescue makes that 60%.
        arrives = s.Squad[receiver].passing > 15 + draw(r, 62) || chance(r, 5);
    } else {
        const Team& t = matchOpponent(s);
        const int32_t v = roundedQuotient(t.defenseRating + t.midfieldRating + t.attackRating - 10, 3);
        arrives = v > 20 + draw(r, 75) || chance(r, 7);
    }
    if (arrives) {
        if (MatchView* v = teller(m, view)) v->passLine(m, side, passer, receiver);
    } else {
        if (MatchView* v = teller(m, view)) v->badPassLine(side, passer);
        changeSides(m);
    }
    shirt(m, receiver);
}

void takeCorner(Random& r, int shooter, MatchState& m, MatchView* view) {
    const bool side = m.userHasBall;
    if (MatchView* v = teller(m, view)) {
        v->cornerLeadIn();
        inEventPause(m, view);
        v->lineBreak();
        advanceRow(m);
        v->cornerTaker(side, shooter);
        inEventPause(m, view);
        v->lineBreak();
        advanceRow(m);
        v->cornerDelivery();
        inEventPause(m, view);
        v->lineBreak();
        advanceRow(m);
    }
    const bool defendersWin = chance(r, 2);
    if (defendersWin) {
        changeSides(m);
        // The side has just changed, so this number, 2 to 6, belongs to the defenders.
        shirt(m, 2 + draw(r, 5));
    } else {
        // Another of numbers 6-11 than the taker heads it: a fair generator
        // finds one five times in six; a broken one that keeps giving the
        // taker's number hands the header to the next number round.
        int c = shooter;
        for (int tries = 0; tries < maxHeaderDraws && c == shooter; ++tries) c = 6 + draw(r, 6);
        if (c == shooter) c = shooter == 11 ? 6 : shooter + 1;
        shirt(m, c);
    }
    if (MatchView* v = teller(m, view)) v->headerLine(m.userHasBall, m.carrier);
}

void playEvent(const GameState& s, Random& r, MatchState& m, MatchView* view) {
    const int p = m.carrier;
    const bool side = m.userHasBall;
    const char letter = shirtLetter(s, p, side);

    if (MatchView* v = teller(m, view)) v->startEvent(side);
    advanceRow(m);

    // Where the ball would go next.
    int next;
    // The draw comes before the test of p, so a goalkeeper uses it up too.
    if (chance(r, 15) && p != 1) {
        next = 1 + draw(r, 11);
    } else if (p <= 1) {
        next = 2 + draw(r, 10);  // a goalkeeper never keeps the ball
    } else {
        // From 8 this gives 7 to 12, and a 12 is redrawn as 9 to 11.
        next = p + draw(r, 5);
        next -= draw(r, 2);
        if (next > 11) next = 11 - draw(r, 3);
    }
    if (chance(r, 15) && p != 1) next = p;
    shirt(m, next);

    if (letter != defender && letter != midfielder && letter != attacker) {
        // A goalkeeper (and any letter the game does not know) passes.
        attemptPass(s, r, p, next, m, view);
        return;
    }
    // Being challenged is drawn afresh in the second test, so a player stopped from shooting may
    // still escape the challenge and run or pass. Someone who does not want to shoot skips the
    // first of these draws.
    if (wantsToShoot(r, letter) && !isChallenged(s, r, p, side)) {
        shot(s, r, p, letter, m, view);
    } else if (isChallenged(s, r, p, side) && chance(r, 2)) {
        challenge(s, r, p, m, view);
    } else if (next == p) {
        if (MatchView* v = teller(m, view)) v->runLine(side, p);
    } else {
        attemptPass(s, r, p, next, m, view);
    }
}

void playMatch(GameState& s, Random& r, int16_t opponentSlot, MatchView* view) {
    if (opponentSlot < 1 || opponentSlot > clubsPerDivision || s.opponentDivision < 0 ||
        s.opponentDivision >= divisionCount)
        return;
    s.opponentSlot = opponentSlot;

    MatchState m;
    for (int i = 1; i <= 11; ++i) {
        ++s.Squad[i].seasonGames;
        ++s.Squad[i].totalGames;
    }
    // Whoever stands in slot 1 must play as a goalkeeper, since playEvent chooses by letter and
    // would let an outfield player shoot. His own letter is put back at the end.
    const char keeperLetter = s.Squad[1].position;
    s.Squad[1].position = goalkeeper;
    s.userGoals = 0;
    s.opponentGoals = 0;

    // The coin turns over 10 to 14 times, starting on tails: odd lands heads.
    const int flips = 10 + draw(r, 5);
    m.userHasBall = view ? view->kickOff(m, flips) : flips % 2 == 1;

    m.matchSpeed = 3;
    m.minute = 1;
    m.tick = 1;
    m.carrier = static_cast<int16_t>(8 + draw(r, 4));
    m.commentaryRow = 1;
    m.resultOnly = view == nullptr;
    if (m.resultOnly) m.matchSpeed = 0;
    if (view) view->kickOffLine(m);

    do {
        const bool side = m.userHasBall;
        // Each minute takes seven events. Minute 90 begins with event 7 * 89 = 623, which is
        // played before the loop ends.
        if (m.tick > 6) {
            m.tick = 1;
            ++m.minute;
            if (view) view->showMinute(m);
        } else {
            ++m.tick;
        }
        // Without a view resultOnly is true from the start, so this test also guards the pointer.
        if (!m.resultOnly) view->highlight(side, m.carrier, true);
        // Side and holder are kept from before the event, because by the time a goal is credited
        // both possession and carrier have moved on.
        const int holder = m.carrier;
        betweenEventsPause(m, view);
        if (!m.resultOnly) view->placeCursor(m);
        m.goalScored = false;
        playEvent(s, r, m, view);
        if (m.goalScored) {
            if (side)
                m.userScorers[++s.userGoals] = Scorer{static_cast<int16_t>(holder), m.minute};
            else
                m.opponentScorers[++s.opponentGoals] = Scorer{static_cast<int16_t>(holder), m.minute};
            if (view) view->showScore();
        }
        if (!m.resultOnly) view->readKeys(m);
        // Tested again because readKeys may just have switched resultOnly on.
        if (!m.resultOnly) view->highlight(side, holder, false);
        if (m.userHasBall != side) {
            m.commentaryRow = 1;
            if (!m.resultOnly) {
                betweenEventsPause(m, view);
                view->possessionLine(m);
            }
        }
    } while (m.minute != 90);

    if (view) {
        if (s.homeMatch) view->showAttendance();
        view->listScorers(m);
    }
    for (int k = 1; k <= s.userGoals; ++k) {
        Player& p = s.Squad[m.userScorers[k].shirt];
        ++p.seasonGoals;
        ++p.totalGoals;
    }
    // A cup week leaves the league counters of both clubs alone; the players' goals and
    // appearances count in either case.
    if (!s.cupWeek) {
        recordLeagueResult(s, s.userSlot, s.userDivision, s.userGoals, s.opponentGoals);
        recordLeagueResult(s, opponentSlot, s.opponentDivision, s.opponentGoals, s.userGoals);
    }
    s.Squad[1].position = keeperLetter;
    if (view) view->waitForKey();
}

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

}  // namespace pm
