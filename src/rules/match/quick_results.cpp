/*
 * Scores a match in stages: a goal margin from midfield and form, a goal tally for each side from
 * attack against defence, random corrections, then limits. The draws share one generator, so their
 * order shapes the result.
 */
#include "rules/match/quick_results.h"

#include "rules/match/match_engine.h"
#include "state/rounding.h"

namespace pm {

namespace {

// One step "with chance 1/k": a single draw hitting 0.
bool chance(Random& r, int k) { return r.random(k) == 0; }

int msa(const Team& t) { return t.moraleRating + t.strengthRating + t.aggressionRating; }

}  // namespace

Score quickResult(GameState& s, Random& r, int homeSlot, int homeDivision, int awaySlot, int awayDivision) {
    const Team& H = s.teams[homeDivision][homeSlot];
    const Team& A = s.teams[awayDivision][awaySlot];

    // Gives -1 to 2 before ratings, which favours the home side by half a goal on average.
    int d = r.random(3);
    d -= r.random(2);
    d += roundedQuotient(H.midfieldRating - A.midfieldRating, 28) + roundedQuotient(msa(H) - msa(A), 54);

    int h = r.random(2) - 1;
    h += roundedQuotient(7 * H.attackRating - 4 * A.defenseRating - 3 * A.keepingRating, 70);
    int a = r.random(2) - 1;
    a += roundedQuotient(7 * A.attackRating - 4 * H.defenseRating - 3 * H.keepingRating, 70);

    if (chance(r, 5)) ++a;
    if (chance(r, 5)) ++h;
    if (chance(r, 3)) --a;
    if (chance(r, 3)) --h;

    // A negative tally becomes goals for the other side: h = -5 adds 1 to a.
    if (h < 0) {
        a -= roundedQuotient(h, 5);
        h = 0;
    }
    if (a < 0) {
        h -= roundedQuotient(a, 5);
        a = 0;
    }

    if (d > 0)
        h += d;
    else
        a -= d;

    if (h > 9) h = 9;
    if (a > 8) a = 8;

    // Draws only when the score qualifies, because && stops early.
    if (a == 0 && h > 1 && chance(r, 4)) a = 1;
    if (h == 0 && a > 1 && chance(r, 3)) h = 1;

    if (!s.cupWeek) {
        recordLeagueResult(s, homeSlot, homeDivision, h, a);
        recordLeagueResult(s, awaySlot, awayDivision, a, h);
    }
    return Score{static_cast<int16_t>(h), static_cast<int16_t>(a)};
}

}  // namespace pm
