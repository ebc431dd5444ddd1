/*
 * Sets up the following week's opponent once setCupWeek has chosen between a cup and a league
 * week; the week number stands still for a cup week.
 */
#include "rules/competitions/calendar.h"

#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"

namespace pm {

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

}  // namespace pm
