#include "app/week.h"

#include "rules/career/chairman.h"
#include "rules/club/finances.h"
#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"
#include "rules/competitions/week_results.h"
#include "rules/match/opponent_squad.h"
#include "rules/match/match_engine.h"
#include "rules/players/player_rules.h"
#include "rules/players/team_ratings.h"
#include "screens/club/finance_screen.h"
#include "screens/competitions/cup_screen.h"
#include "screens/competitions/week_results_screen.h"
#include "screens/match/match_screen.h"
#include "screens/transfers/offer_screen.h"

namespace pm {

namespace {

int16_t freshen(int strength, int gain) {
    int v = strength + gain;
    return static_cast<int16_t>(v > 100 ? 99 : v);
}

}  // namespace

void restAndRecover(Game& g, bool notLost) {
    GameState& s = g.state;
    for (int i = 1; i <= 11; ++i) {
        if (s.opponentSlot == -1)
            s.Squad[i].strength = freshen(s.Squad[i].strength, 6 + g.random.random(11));
        else
            developAfterMatch(s, g.random, i, notLost);
    }
    for (int i = 12; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) {
        Player& p = s.Squad[i];
        p.strength = freshen(p.strength, 6 + g.random.random(20));
        if (p.injuryWeeks > 0) --p.injuryWeeks;
        --p.morale;
    }
}

void advanceCalendar(GameState& s) {
    setCupWeek(s, s.week);
    if (s.cupWeek) {
        setCupOpponent(s);
    } else {
        ++s.week;
        s.opponentDivision = s.userDivision;
        setLeagueOpponent(s, s.week);
    }
}

void playWeek(Game& g) {
    GameState& s = g.state;
    updateSponsorship(s, g.random);
    updateGroundMaintenance(s);
    updateAttendance(s, g.random);

    if (s.opponentSlot != -1) {
        loadOpponentSquad(s, g.random, g.files, s.opponentSlot, s.opponentDivision);
        playMatch(g, s.opponentSlot);
    }
    restAndRecover(g, s.userGoals >= s.opponentGoals);
    applyCupReplayRule(s);

    if (!s.cupWeek) {
        showWeekResults(g, playOtherMatches(s, g.random, s.week));
    } else {
        applyCupKnockOutRule(s);
        if (!s.cupReplay) showCupResults(g, playCupRound(s, g.random));
    }
    if (!s.cupReplay) advanceCalendar(s);

    shiftForm(s, s.userGoals, s.opponentGoals);
    computeTeamRatings(s, s.userSlot);
    updateWages(s);
    weeklyOffers(g);
    applyWeeklyFinances(s);
    showFinanceScreen(g);
    updateChairmanLines(s, g.random);
}

}  // namespace pm
