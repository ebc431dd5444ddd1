#include "rules/match/match_engine.h"

#include <algorithm>

namespace pm {

namespace {

int draw(Game& g, int n) { return g.random.random(n); }
// "With chance 1/k": one draw hitting 0.
bool chance(Game& g, int k) { return draw(g, k) == 0; }

// num / den rounded to the nearest integer, halves away from zero (den > 0).
int32_t roundDiv(int32_t num, int32_t den) {
    return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

void advanceRow(MatchState& m) { m.commentaryRow = static_cast<int16_t>(std::min(m.commentaryRow + 1, 11)); }

void changeSides(MatchState& m) { m.userHasBall = !m.userHasBall; }

void shirt(MatchState& m, int n) { m.carrier = static_cast<int16_t>(n); }

// The pause inside an event (a challenge, a miss, a save, a corner).
void inEventPause(Game& g, const MatchState& m) {
    if (m.matchSpeed > 0) g.clock.delay(1596 - 260 * m.matchSpeed);
}

void betweenEventsPause(Game& g, const MatchState& m) {
    if (m.matchSpeed > 0) g.clock.delay(1560 - 260 * m.matchSpeed);
}

constexpr int goalPause = 1300;
constexpr int maxHeaderDraws = 1000;

// The view while commentary is written: none in result-only mode.
MatchView* teller(const MatchState& m, MatchView* view) { return m.resultOnly ? nullptr : view; }

void challenge(Game& g, int holder, MatchState& m, MatchView* view) {
    const bool side = m.userHasBall;
    int c = 9 - holder + draw(g, 4);
    if (c < 2)
        c = 2 + draw(g, 2);
    else if (c > 11)
        c = 11 - draw(g, 2);
    advanceRow(m);
    if (MatchView* v = teller(m, view)) {
        v->challengeLine(side, holder, c);
        inEventPause(g, m);
        v->lineBreak();
    }
    if (tackleWins(g, holder, c, side)) {
        changeSides(m);
        shirt(m, c);
        if (MatchView* v = teller(m, view)) v->ballLost();
    } else {
        shirt(m, holder);
        if (MatchView* v = teller(m, view)) v->ballKept();
    }
}

// The ball goes to the other side's goalkeeper after a miss or a save.
void toOtherKeeper(MatchState& m) {
    shirt(m, 1);
    changeSides(m);
}

void shot(Game& g, int shooter, char letter, MatchState& m, MatchView* view) {
    GameState& s = g.state;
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
        value = draw(g, 25) + t.attackRating - distance;
    }

    const bool onTarget = value > draw(g, 80) || chance(g, 10);
    if (!onTarget) {
        inEventPause(g, m);
        if (MatchView* v = teller(m, view)) v->missLine();
        toOtherKeeper(m);
        return;
    }

    bool goal;
    if (side) {
        const int32_t keeper = t.keepingRating;
        const int32_t a = value + draw(g, 30);
        const int32_t b = keeper + draw(g, 28);
        goal = b > a ? false : !chance(g, 3);
    } else {
        const int32_t keeper = s.Squad[1].keeping;
        const int32_t a = value + draw(g, 40);
        const int32_t b = keeper + draw(g, 28);
        if (b > a)
            goal = chance(g, 18);
        else
            goal = draw(g, 3) < 2 || chance(g, 18);
    }

    if (!goal) {
        inEventPause(g, m);
        if (chance(g, 5)) {
            takeCorner(g, shooter, m, view);
        } else {
            if (MatchView* v = teller(m, view)) v->saveLine();
            toOtherKeeper(m);
        }
        return;
    }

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
        g.clock.delay(goalPause);
        v->goalLines();
        g.clock.delay(goalPause);
        m.commentaryRow = 1;
    }
}

}  // namespace

Team& matchOpponent(GameState& s) { return s.teams[s.opponentDivision][s.opponentSlot]; }

char shirtLetter(const GameState& s, int shirt, bool userSide) {
    return userSide ? s.Squad[shirt].position : s.OpponentSquad.position[shirt];
}

bool wantsToShoot(Game& g, char letter) {
    int n;
    if (letter == attacker)
        n = 14 + draw(g, 9);
    else if (letter == midfielder)
        n = 21 + draw(g, 12);
    else
        n = 28 + draw(g, 18);
    bool shoots = chance(g, n);
    if (chance(g, 22)) shoots = !shoots;
    return shoots;
}

bool isChallenged(Game& g, int holder, bool userSide) {
    const GameState& s = g.state;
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
    return faced > draw(g, 12) || chance(g, oneIn);
}

bool tackleWins(Game& g, int holder, int challenger, bool userSide) {
    const GameState& s = g.state;
    const Team& t = matchOpponent(g.state);
    int32_t hold;
    int32_t take;
    if (userSide) {
        const Player& p = s.Squad[holder];
        hold = roundDiv(p.tackling + 5 * (p.morale + p.strength + p.aggression), 5) - draw(g, 30);
        take = t.defenseRating - draw(g, 30);
    } else {
        hold = roundDiv(t.defenseRating + 4 * (t.moraleRating + t.strengthRating + t.aggressionRating), 4) -
               draw(g, 40);
        take = s.Squad[challenger].tackling - draw(g, 40);
    }
    return hold <= take || chance(g, 5);
}

void attemptPass(Game& g, int passer, int receiver, MatchState& m, MatchView* view) {
    const GameState& s = g.state;
    const bool side = m.userHasBall;
    bool arrives;
    if (side) {
        arrives = s.Squad[receiver].passing > 15 + draw(g, 62) || chance(g, 5);
    } else {
        const Team& t = matchOpponent(g.state);
        const int32_t v = roundDiv(t.defenseRating + t.midfieldRating + t.attackRating - 10, 3);
        arrives = v > 20 + draw(g, 75) || chance(g, 7);
    }
    if (arrives) {
        if (MatchView* v = teller(m, view)) v->passLine(m, side, passer, receiver);
    } else {
        if (MatchView* v = teller(m, view)) v->badPassLine(side, passer);
        changeSides(m);
    }
    shirt(m, receiver);
}

void takeCorner(Game& g, int shooter, MatchState& m, MatchView* view) {
    const bool side = m.userHasBall;
    if (MatchView* v = teller(m, view)) {
        v->cornerLeadIn();
        inEventPause(g, m);
        v->lineBreak();
        advanceRow(m);
        v->cornerTaker(side, shooter);
        inEventPause(g, m);
        v->lineBreak();
        advanceRow(m);
        v->cornerDelivery();
        inEventPause(g, m);
        v->lineBreak();
        advanceRow(m);
    }
    const bool defendersWin = chance(g, 2);
    if (defendersWin) {
        changeSides(m);
        shirt(m, 2 + draw(g, 5));
    } else {
        // Another of numbers 6-11 than the taker heads it: a fair generator
        // finds one five times in six; a broken one that keeps giving the
        // taker's number hands the header to the next number round.
        int c = shooter;
        for (int tries = 0; tries < maxHeaderDraws && c == shooter; ++tries) c = 6 + draw(g, 6);
        if (c == shooter) c = shooter == 11 ? 6 : shooter + 1;
        shirt(m, c);
    }
    if (MatchView* v = teller(m, view)) v->headerLine(m.userHasBall, m.carrier);
}

void playEvent(Game& g, MatchState& m, MatchView* view) {
    const int p = m.carrier;
    const bool side = m.userHasBall;
    const char letter = shirtLetter(g.state, p, side);

    if (MatchView* v = teller(m, view)) v->startEvent(side);
    advanceRow(m);

    // Where the ball would go next.
    int next;
    if (chance(g, 15) && p != 1) {
        next = 1 + draw(g, 11);
    } else if (p <= 1) {
        next = 2 + draw(g, 10);  // a goalkeeper never keeps the ball
    } else {
        next = p + draw(g, 5);
        next -= draw(g, 2);
        if (next > 11) next = 11 - draw(g, 3);
    }
    if (chance(g, 15) && p != 1) next = p;
    shirt(m, next);

    if (letter != defender && letter != midfielder && letter != attacker) {
        // A goalkeeper (and any letter the game does not know) passes.
        attemptPass(g, p, next, m, view);
        return;
    }
    if (wantsToShoot(g, letter) && !isChallenged(g, p, side)) {
        shot(g, p, letter, m, view);
    } else if (isChallenged(g, p, side) && chance(g, 2)) {
        challenge(g, p, m, view);
    } else if (next == p) {
        if (MatchView* v = teller(m, view)) v->runLine(side, p);
    } else {
        attemptPass(g, p, next, m, view);
    }
}

void playMatch(Game& g, int16_t opponentSlot, MatchView* view) {
    GameState& s = g.state;
    if (opponentSlot < 1 || opponentSlot > clubsPerDivision || s.opponentDivision < 0 ||
        s.opponentDivision >= divisionCount)
        return;
    s.opponentSlot = opponentSlot;

    MatchState m;
    for (int i = 1; i <= 11; ++i) {
        ++s.Squad[i].seasonGames;
        ++s.Squad[i].totalGames;
    }
    const char keeperLetter = s.Squad[1].position;
    s.Squad[1].position = goalkeeper;
    s.userGoals = 0;
    s.opponentGoals = 0;

    // The coin turns over 10 to 14 times, starting on tails: odd lands heads.
    const int flips = 10 + draw(g, 5);
    m.userHasBall = view ? view->kickOff(m, flips) : flips % 2 == 1;

    m.matchSpeed = 3;
    m.minute = 1;
    m.tick = 1;
    m.carrier = static_cast<int16_t>(8 + draw(g, 4));
    m.commentaryRow = 1;
    m.resultOnly = view == nullptr;
    if (m.resultOnly) m.matchSpeed = 0;
    if (view) view->kickOffLine(m);

    do {
        const bool side = m.userHasBall;
        if (m.tick > 6) {
            m.tick = 1;
            ++m.minute;
            if (view) view->showMinute(m);
        } else {
            ++m.tick;
        }
        if (!m.resultOnly) view->highlight(side, m.carrier, true);
        const int holder = m.carrier;
        betweenEventsPause(g, m);
        if (!m.resultOnly) view->placeCursor(m);
        m.goalScored = false;
        playEvent(g, m, view);
        if (m.goalScored) {
            if (side)
                m.userScorers[++s.userGoals] = Scorer{static_cast<int16_t>(holder), m.minute};
            else
                m.opponentScorers[++s.opponentGoals] = Scorer{static_cast<int16_t>(holder), m.minute};
            if (view) view->showScore();
        }
        if (!m.resultOnly) view->readKeys(m);
        if (!m.resultOnly) view->highlight(side, holder, false);
        if (m.userHasBall != side) {
            m.commentaryRow = 1;
            if (!m.resultOnly) {
                betweenEventsPause(g, m);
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
