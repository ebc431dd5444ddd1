#include "rules/competitions/league_table.h"

namespace pm {

namespace {

// True when the club in slot sa stands above the club in slot sb. Two clubs
// level on everything, name included (possible only in a hand-edited league),
// stand the later slot first.
bool ranksAbove(const Division& d, int sa, int sb) {
    const Team& a = d[sa];
    const Team& b = d[sb];
    const int pa = leaguePoints(a), pb = leaguePoints(b);
    if (pa != pb) return pa > pb;
    if (a.goalsFor != b.goalsFor) return a.goalsFor > b.goalsFor;
    if (a.goalsAgainst != b.goalsAgainst) return a.goalsAgainst < b.goalsAgainst;
    if (a.name != b.name) return a.name < b.name;
    return sa > sb;
}

}  // namespace

int leaguePoints(const Team& t) { return 3 * t.won + t.drawn; }

TableFigures tableFigures(const Team& t) {
    return {t.won + t.lost + t.drawn, t.won, t.drawn, t.lost, t.goalsFor, t.goalsAgainst, leaguePoints(t)};
}

DivisionOrder sortDivision(const GameState& s, int division) {
    DivisionOrder order{};
    for (int k = 1; k <= clubsPerDivision; ++k) order[k] = static_cast<int16_t>(k);
    if (division < 0 || division >= divisionCount) return order;
    const Division& d = s.teams[division];
    // Insertion sort: twenty clubs, so nothing cleverer is needed.
    for (int k = 2; k <= clubsPerDivision; ++k) {
        const int16_t slot = order[k];
        int m = k - 1;
        while (m >= 1 && ranksAbove(d, slot, order[m])) {
            order[m + 1] = order[m];
            --m;
        }
        order[m + 1] = slot;
    }
    return order;
}

int leaguePosition(const GameState& s, int division, int slot) {
    if (slot < 1 || slot > clubsPerDivision) return 0;
    const DivisionOrder order = sortDivision(s, division);
    for (int p = 1; p <= clubsPerDivision; ++p)
        if (order[p] == slot) return p;
    return 0;
}

}  // namespace pm
