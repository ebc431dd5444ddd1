/*
 * Finds a week's pairings in FixtureGrid and lists them for one division at a time. showFixtures
 * settles on a valid division, draws the frames once and gives browseDivisions a callback that
 * runs drawFixturesPage. The divisions share one grid: it is searched by slot numbers, and the
 * names come from teams[division].
 */
#include "screens/competitions/fixtures_screen.h"

#include "rules/competitions/fixtures.h"
#include "ui/division_browse.h"
#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// A fixture line is 34 characters: " " + home (right-aligned in 15) + " - " +
// away (left-aligned in 15). A shorter list is padded with blank lines so a
// division with fewer pairings leaves nothing of the one shown before.
constexpr int fixtureLineWidth = 34;

void drawFixturesPage(Game& g, int week, int division) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    sc.window(32, 5, 52, 8);
    sc.textColor(colour::red);
    writeDivisionTitle(sc, division);

    sc.window(24, 10, 61, 22);
    sc.textColor(colour::black);
    // The search uses gridWeek(week), but the sides depend on week itself: a pairing found at i =
    // 3, j = 7 has club 3 at home up to week 19 and club 7 at home later.
    const int gw = gridWeek(week);
    int lines = 0;
    // Both loop conditions test lines, so the search stops as soon as ten pairings are written.
    for (int i = 1; i <= clubsPerDivision && lines < 10; ++i)
        for (int j = 1; j <= clubsPerDivision && lines < 10; ++j) {
            if (s.FixtureGrid[i][j] != gw) continue;
            const int home = week > 19 ? j : i;
            const int away = week > 19 ? i : j;
            const Name& h = s.teams[division][home].name;
            const Name& a = s.teams[division][away].name;
            if (lines > 0) sc.writeLn();
            ++lines;
            sc.write(' ');
            writeBlanks(sc, 15 - h.length());
            sc.write(h.view());
            sc.write(" - ");
            sc.write(a.view());
            writeBlanks(sc, 15 - a.length());
        }
    for (; lines < 10; ++lines) {
        if (lines > 0) sc.writeLn();
        writeBlanks(sc, fixtureLineWidth);
    }
}

}  // namespace

void showFixtures(Game& g, int week, int division) {
    Screen& sc = g.screen;
    // An invalid division falls back to the user's own, then to 0, since the page uses it as an
    // index into teams.
    if (division < 0 || division >= divisionCount) division = g.state.userDivision;
    if (division < 0 || division >= divisionCount) division = 0;
    drawBackdrop(sc);
    writeBrowseKeyHelp(sc, "Divisions");
    drawPanel(sc, 31, 4, 20, 3);
    drawPanel(sc, 23, 9, 37, 12);
    browseDivisions(g, division, [&](int d) { drawFixturesPage(g, week, d); });
}

}  // namespace pm
