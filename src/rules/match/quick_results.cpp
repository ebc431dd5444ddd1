#include "rules/match/quick_results.h"

#include "rules/competitions/fixtures.h"
#include "ui/key_bar.h"
#include "rules/match/match_engine.h"
#include "platform/keys.h"
#include "rules/players/team_ratings.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// Round(num / den) for den > 0, halves away from zero.
int roundDiv(int num, int den) {
    if (num >= 0) return (2 * num + den) / (2 * den);
    return -((-2 * num + den) / (2 * den));
}

// One step "with chance 1/k": a single draw hitting 0.
bool chance(Random& r, int k) { return r.random(k) == 0; }

int msa(const Team& t) { return t.moraleRating + t.strengthRating + t.aggressionRating; }

void writeBlanks(Screen& sc, int n) {
    sc.writeRepeated(' ', n);
}

void drawResultsPage(Game& g, const WeekResults& results, int division) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    sc.fullWindow();
    sc.gotoXY(32, 5);
    sc.textColor(colour::red);
    sc.write(divisionTitle(division));

    // One row per match inside the results box, from column 22 of row 10. A
    // line is 38 characters, 39 with the user's ten goals. Rows a short week
    // lacks are blanked so nothing of another division stays behind.
    sc.textColor(colour::black);
    const DivisionWeek& dw = results[division];
    for (int k = 1; k <= matchesPerWeek; ++k) {
        sc.gotoXY(22, 9 + k);
        if (k > dw.count) {
            writeBlanks(sc, 39);
            continue;
        }
        const WeekMatch& m = dw.match[k];
        const Name& h = s.teams[division][m.homeSlot].name;
        const Name& a = s.teams[division][m.awaySlot].name;
        sc.write(' ');
        writeBlanks(sc, 15 - h.length());
        sc.write(h.view());
        sc.write(' ');
        sc.writeInt(m.score.home);
        sc.write(" - ");
        sc.writeInt(m.score.away);
        sc.write(' ');
        sc.write(a.view());
        writeBlanks(sc, 15 - a.length());
        writeBlanks(sc, 22 + 39 - sc.whereX());  // past a ten-goal line shown before
    }
}

}  // namespace

Score quickResult(GameState& s, Random& r, int homeSlot, int homeDivision, int awaySlot, int awayDivision) {
    const Team& H = s.teams[homeDivision][homeSlot];
    const Team& A = s.teams[awayDivision][awaySlot];

    int d = r.random(3);
    d -= r.random(2);
    d += roundDiv(H.midfieldRating - A.midfieldRating, 28) + roundDiv(msa(H) - msa(A), 54);

    int h = r.random(2) - 1;
    h += roundDiv(7 * H.attackRating - 4 * A.defenseRating - 3 * A.keepingRating, 70);
    int a = r.random(2) - 1;
    a += roundDiv(7 * A.attackRating - 4 * H.defenseRating - 3 * H.keepingRating, 70);

    if (chance(r, 5)) ++a;
    if (chance(r, 5)) ++h;
    if (chance(r, 3)) --a;
    if (chance(r, 3)) --h;

    if (h < 0) {
        a -= roundDiv(h, 5);
        h = 0;
    }
    if (a < 0) {
        h -= roundDiv(a, 5);
        a = 0;
    }

    if (d > 0)
        h += d;
    else
        a -= d;

    if (h > 9) h = 9;
    if (a > 8) a = 8;

    if (a == 0 && h > 1 && chance(r, 4)) a = 1;
    if (h == 0 && a > 1 && chance(r, 3)) h = 1;

    if (!s.cupWeek) {
        recordLeagueResult(s, homeSlot, homeDivision, h, a);
        recordLeagueResult(s, awaySlot, awayDivision, a, h);
    }
    return Score{static_cast<int16_t>(h), static_cast<int16_t>(a)};
}

void playOtherMatches(Game& g, int week, WeekResults& results) {
    GameState& s = g.state;
    const int gw = gridWeek(week);
    const bool secondHalf = week > 19;
    for (int d = 0; d < divisionCount; ++d) {
        DivisionWeek& dw = results[d];
        dw = DivisionWeek{};
        // A week holds at most ten matches; cells past the tenth are not played.
        for (int i = 1; i <= clubsPerDivision && dw.count < matchesPerWeek; ++i)
            for (int j = 1; j <= clubsPerDivision && dw.count < matchesPerWeek; ++j) {
                if (s.FixtureGrid[i][j] != gw) continue;
                WeekMatch& m = dw.match[++dw.count];
                m.homeSlot = static_cast<int16_t>(secondHalf ? j : i);
                m.awaySlot = static_cast<int16_t>(secondHalf ? i : j);
                if (d == s.userDivision && (i == s.userSlot || j == s.userSlot)) {
                    const bool userHome = m.homeSlot == s.userSlot;
                    m.score.home = userHome ? s.userGoals : s.opponentGoals;
                    m.score.away = userHome ? s.opponentGoals : s.userGoals;
                } else {
                    m.score = quickResult(s, g.random, m.homeSlot, d, m.awaySlot, d);
                }
                // Each club's ratings drift by its own result, the home club's first.
                driftClubRatings(s, g.random, m.homeSlot, d, m.score.home > m.score.away);
                driftClubRatings(s, g.random, m.awaySlot, d, m.score.away > m.score.home);
            }
    }
}

void showWeekResults(Game& g, int week) {
    WeekResults results{};
    playOtherMatches(g, week, results);

    Screen& sc = g.screen;
    drawBackdrop(sc);
    writeBrowseKeyHelp(sc, "Divisions");
    drawBox(sc, 31, 4, 20, 3, colour::lightGrey, colour::white, frame::single, true);
    drawBox(sc, 21, 9, 41, 12, colour::lightGrey, colour::white, frame::single, true);

    int division = g.state.userDivision;
    if (division < 0 || division >= divisionCount) division = 0;
    for (;;) {
        drawResultsPage(g, results, division);
        const int k = readFullKey(g);
        if (k == key::esc) break;
        division = browseDivision(division, k);
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace pm
