#include "rules/competitions/calendar.h"

#include "rules/club/training.h"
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

void openNextWeek(GameState& s) {
    s.trainingDays = trainingDaysPerWeek;
    s.dealsThisWeek = 0;
    s.marketOpen = true;
}

}  // namespace pm
