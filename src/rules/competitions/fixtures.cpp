#include "rules/competitions/fixtures.h"

#include "ui/key_bar.h"
#include "platform/keys.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr std::string_view titles[divisionCount] = {"  Premier League", "   Division One ", "   Division Two ",
                                                    "  Division Three"};

// A fixture line is 34 characters: " " + home (right-aligned in 15) + " - " +
// away (left-aligned in 15). A shorter list is padded with blank lines so a
// division with fewer pairings leaves nothing of the one shown before.
constexpr int fixtureLineWidth = 34;

void writeBlanks(Screen& sc, int n) {
    sc.writeRepeated(' ', n);
}

void drawFixturesPage(Game& g, int week, int division) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    sc.window(32, 5, 52, 8);
    sc.textColor(colour::red);
    sc.write(divisionTitle(division));

    sc.window(24, 10, 61, 22);
    sc.textColor(colour::black);
    const int gw = gridWeek(week);
    int lines = 0;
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

int gridWeek(int week) { return week > 19 ? week - 19 : week; }

std::string_view divisionTitle(int division) {
    if (division < 0 || division >= divisionCount) return "                ";
    return titles[division];
}

void setLeagueOpponent(GameState& s, int week) {
    s.homeMatch = false;
    const int gw = gridWeek(week);
    for (int i = 1; i <= clubsPerDivision; ++i)
        for (int j = 1; j <= clubsPerDivision; ++j) {
            if (s.FixtureGrid[i][j] != gw) continue;
            if (i == s.userSlot) {
                s.opponentSlot = static_cast<int16_t>(j);
                s.homeMatch = true;
            } else if (j == s.userSlot) {
                s.opponentSlot = static_cast<int16_t>(i);
            }
        }
    if (week > 19) s.homeMatch = !s.homeMatch;
}

int browseDivision(int division, int k) {
    if (k == 256 + key::up) return division == 0 ? divisionCount - 1 : division - 1;
    if (k == 256 + key::down) return division == divisionCount - 1 ? 0 : division + 1;
    return division;
}

void showFixtures(Game& g, int week, int division) {
    Screen& sc = g.screen;
    if (division < 0 || division >= divisionCount) division = g.state.userDivision;
    if (division < 0 || division >= divisionCount) division = 0;
    drawBackdrop(sc);
    writeBrowseKeyHelp(sc, "Divisions");
    drawBox(sc, 31, 4, 20, 3, colour::lightGrey, colour::white, frame::single, true);
    drawBox(sc, 23, 9, 37, 12, colour::lightGrey, colour::white, frame::single, true);

    for (;;) {
        drawFixturesPage(g, week, division);
        const int k = readFullKey(g);
        if (k == key::esc) break;
        division = browseDivision(division, k);
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace pm
