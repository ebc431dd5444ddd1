#include "rules/competitions/end_of_season.h"

#include <cstdint>
#include <string_view>

#include "rules/career/contracts.h"
#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"
#include "rules/competitions/league_table.h"
#include "rules/players/player_rules.h"
#include "screens/competitions/league_table_screen.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

using Standings = IndexedArray<DivisionOrder, 0, divisionCount - 1>;

Standings finalStandings(const GameState& s) {
    Standings st{};
    for (int d = 0; d < divisionCount; ++d) st[d] = sortDivision(s, d);
    return st;
}

void seasonBox(Screen& sc, int x, int y, int width, int height) {
    drawBox(sc, x, y, width, height, colour::lightGrey, colour::white, frame::single, true);
}

// A season older and fresher without wrapping round, even for the absurd
// values a hand-edited saved game may hold.
int16_t plusSaturated(int16_t value, int amount) {
    const int sum = value + amount;
    return static_cast<int16_t>(sum > INT16_MAX ? INT16_MAX : sum);
}

void writeAt(Screen& sc, int x, int y, int colour, std::string_view text) {
    sc.gotoXY(x, y);
    sc.textColor(colour);
    sc.write(text);
}

// The champions, and the three clubs going up and down between each pair of
// neighbouring divisions.
void showEndOfSeasonScreen(Game& g, const Standings& st) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    drawBackdrop(sc);
    seasonBox(sc, 5, 3, 71, 18);
    sc.window(5, 4, 75, 20);

    writeAt(sc, 31, 1, colour::red, "End of Season");
    writeAt(sc, 10, 3, colour::black, "Premier League Champions : ");
    sc.textColor(colour::yellow);
    sc.write(s.teams[0][st[0][1]].name.view());
    writeAt(sc, 12, 5, colour::red, "  Promoted                            Relegated");

    constexpr std::string_view labels[3][3] = {
        {"  First                             Premier", "     To                                  To",
         "Premier                               First"},
        {" Second                               First", "     To                                  To",
         "  First                              Second"},
        {"  Third                              Second", "     To                                  To",
         " Second                               Third"},
    };
    for (int pair = 0; pair < 3; ++pair) {
        const int upper = pair, lower = pair + 1;
        for (int k = 0; k < 3; ++k) {
            const int row = 6 + 4 * pair + k;
            writeAt(sc, 5, row, colour::black, labels[pair][k]);
            writeAt(sc, 14, row, colour::yellow, s.teams[lower][st[lower][1 + k]].name.view());
            writeAt(sc, 50, row, colour::yellow, s.teams[upper][st[upper][18 + k]].name.view());
        }
    }
    pressAnyKey(g);
}

// A message for the user's club in a box at (15, 10).
void showClubMessage(Game& g, int height, int x, int y, int colour, std::string_view text, bool congratulate) {
    Screen& sc = g.screen;
    seasonBox(sc, 15, 10, 50, height);
    sc.window(15, 10, 65, 10 + height);
    if (congratulate) writeAt(sc, 19, 2, colour::red, "Congratulations");
    writeAt(sc, x, y, colour, text);
    pressAnyKey(g);
}

void showClubMessages(Game& g, int division, int position) {
    if (division == 0 && position == 1) {
        showClubMessage(g, 4, 6, 3, colour::yellow, "You Are The Premier League Champions!!!!", true);
    } else if (division >= 1 && position <= 3) {
        showClubMessage(g, 4, 14, 3, colour::yellow, "You Have Been Promoted!!!", true);
    }
    if (division <= 2 && position >= 18) {
        showClubMessage(g, 3, 12, 2, colour::yellow, "You Have Been Relegated!!!", false);
    }
}

void showSeasonTicketSales(Game& g, int32_t sales) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    seasonBox(sc, 15, 10, 50, 3);
    sc.window(15, 10, 65, 13);
    writeAt(sc, 8, 2, colour::yellow, "Advanced Season Ticket Sales");
    sc.textColor(colour::black);
    sc.write("  \x9C ");
    sc.textColor(colour::red);
    sc.writeInt(sales);
    pressAnyKey(g);
}

}  // namespace

int32_t seasonTicketSales(Random& r, int division, int finalPosition) {
    const int32_t share = 5 - division;
    int32_t sales = share * (7 - division) * 1000;
    for (int k = 1; k <= finalPosition; ++k) sales -= 10 * k * share;
    if (sales < 0) sales = r.random(1000) + share * 1000;
    return sales + r.random(1000);
}

bool decideSack(Random& r, int finalPosition) {
    if (finalPosition >= 19) return r.random(15) != 1;
    if (finalPosition >= 16) return r.random(4) == 1;
    return false;
}

void promoteAndRelegate(GameState& s) {
    // The standings are taken before any club moves; each slot moves at most
    // once, so the later pairs still find their clubs where the table put them.
    const Standings st = finalStandings(s);
    for (int upper = 0; upper + 1 < divisionCount; ++upper) {
        const int lower = upper + 1;
        for (int k = 0; k < 3; ++k) swapClubs(s, upper, st[upper][18 + k], lower, st[lower][1 + k]);
    }
}

void startNewSeason(Game& g) {
    GameState& s = g.state;
    s.week = 1;
    clearLeagueStats(s);
    s.opponentDivision = s.userDivision;
    for (int i = 1; i <= squadSize; ++i) {
        Player& p = s.Squad[i];
        p.seasonGames = 0;
        p.seasonGoals = 0;
        p.age = plusSaturated(p.age, 1);
        p.strength = plusSaturated(p.strength, 20 + g.random.random(25));
        clampPlayer(s, g.random, i);
    }
    for (int d = 0; d < divisionCount; ++d) sortDivisionByName(s, d);
    setLeagueOpponent(s, 1);
}

void endSeason(Game& g) {
    GameState& s = g.state;
    --s.contractYears;
    drawCup(s, g.random);
    s.userInCup = true;
    s.marketOpen = false;
    const int oldDivision = s.userDivision;

    const Standings st = finalStandings(s);
    showEndOfSeasonScreen(g, st);

    int finalPosition = clubsPerDivision;
    for (int p = 1; p <= clubsPerDivision; ++p)
        if (st[oldDivision][p] == s.userSlot) finalPosition = p;
    const int32_t sales = seasonTicketSales(g.random, oldDivision, finalPosition);

    if (decideSack(g.random, finalPosition)) s.sacked = true;
    showClubMessages(g, oldDivision, finalPosition);

    // The final tables: no club is marked as the next opponent.
    s.opponentSlot = 0;
    showLeagueTable(g);

    promoteAndRelegate(s);
    showSeasonTicketSales(g, sales);
    s.bankBalance = addMoney(s.bankBalance, sales);
    s.gateReceipts = addMoney(s.gateReceipts, sales);

    if (!s.sacked)
        for (int call = 1; call <= 3 && s.contractYears <= 0; ++call) endOfContract(g, oldDivision, finalPosition);

    startNewSeason(g);
}

}  // namespace pm
