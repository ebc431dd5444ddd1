/*
 * Plays one week in a fixed order: money, match, other results, calendar, accounts. The goals left
 * in the state by the user's match feed recovery and form, and the cup flags decide which results
 * are shown and whether the calendar moves.
 */
#include "app/week.h"

#include "rules/career/chairman.h"
#include "rules/club/finances.h"
#include "rules/competitions/calendar.h"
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

void playWeek(Game& g) {
    GameState& s = g.state;
    updateSponsorship(s, g.random);
    updateGroundMaintenance(s);
    updateAttendance(s, g.random);

    // A slot of -1 means no opponent, so no squad is loaded and no match played.
    if (s.opponentSlot != -1) {
        loadOpponentSquad(s, g.random, g.files, s.opponentSlot, s.opponentDivision);
        playMatch(g, s.opponentSlot);
    }
    // A draw counts like a win here.
    restAndRecover(s, g.random, s.userGoals >= s.opponentGoals);
    applyCupReplayRule(s);

    if (!s.cupWeek) {
        showWeekResults(g, playOtherMatches(s, g.random, s.week));
    } else {
        applyCupKnockOutRule(s);
        if (!s.cupReplay) showCupResults(g, playCupRound(s, g.random));
    }
    // A pending replay holds the calendar, so the next Play stays on the same cup week.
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
