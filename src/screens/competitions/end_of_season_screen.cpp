/*
 * Writes the season's-end displays, each waiting for a key once it has drawn something.
 * showEndOfSeason repaints the whole screen from SeasonEnd. showSeasonNews turns end.news into at
 * most one call of showClubMessage, which draws no backdrop, so its box lies over what is already
 * shown. showSeasonTicketSales stands apart: it paints its own backdrop and needs just the amount.
 */
#include "screens/competitions/end_of_season_screen.h"

#include <string_view>

#include "ui/toolkit.h"

namespace pm {

namespace {

// A message for the user's club in a box at (15, 10).
void showClubMessage(Game& g, int height, int x, int y, int colour, std::string_view text, bool congratulate) {
    // x and y count inside the box. The congratulation takes row 2, so a text that goes with it
    // belongs on row 3 of a box of height 4; without it, row 2 and height 3 are enough.
    Screen& sc = g.screen;
    openPanelOverFrame(sc, 15, 10, 50, height);
    if (congratulate) writeAt(sc, 19, 2, colour::red, "Congratulations");
    writeAt(sc, x, y, colour, text);
    pressAnyKey(g);
}

}  // namespace

void showEndOfSeason(Game& g, const SeasonEnd& end) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    drawPanel(sc, 5, 3, 71, 18);
    sc.window(5, 4, 75, 20);

    writeAt(sc, 31, 1, colour::red, "End of Season");
    writeAt(sc, 10, 3, colour::black, "Premier League Champions : ");
    sc.textColor(colour::yellow);
    sc.write(end.champions.view());
    writeAt(sc, 12, 5, colour::red, "  Promoted                            Relegated");

    // The left half of each block reads downwards as the climb between two divisions, the right
    // half as the drop.
    constexpr std::string_view labels[3][3] = {
        {"  First                             Premier", "     To                                  To",
         "Premier                               First"},
        {" Second                               First", "     To                                  To",
         "  First                              Second"},
        {"  Third                              Second", "     To                                  To",
         " Second                               Third"},
    };
    for (int pair = 0; pair < 3; ++pair) {
        const DivisionExchange& exchange = end.exchanges[pair];
        for (int k = 0; k < 3; ++k) {
            // Four rows a pair leave an empty row between blocks: pair 0 takes rows 6 to 8, pair 1
            // rows 10 to 12, pair 2 rows 14 to 16.
            const int row = 6 + 4 * pair + k;
            // The label goes first because its gap of spaces covers column 14 and would wipe out
            // the promoted club's name.
            writeAt(sc, 5, row, colour::black, labels[pair][k]);
            writeAt(sc, 14, row, colour::yellow, exchange.promoted[1 + k].view());
            writeAt(sc, 50, row, colour::yellow, exchange.relegated[1 + k].view());
        }
    }
    pressAnyKey(g);
}

void showSeasonNews(Game& g, const SeasonEnd& end) {
    switch (end.news) {
        case SeasonNews::champions:
            showClubMessage(g, 4, 6, 3, colour::yellow, "You Are The Premier League Champions!!!!", true);
            break;
        case SeasonNews::promoted:
            showClubMessage(g, 4, 14, 3, colour::yellow, "You Have Been Promoted!!!", true);
            break;
        case SeasonNews::relegated:
            showClubMessage(g, 3, 12, 2, colour::yellow, "You Have Been Relegated!!!", false);
            break;
        case SeasonNews::none: break;
    }
}

void showSeasonTicketSales(Game& g, int32_t sales) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    openPanelOverFrame(sc, 15, 10, 50, 3);
    writeAt(sc, 8, 2, colour::yellow, "Advanced Season Ticket Sales");
    sc.textColor(colour::black);
    // \x9C is the pound sign in the PC character set, code page 437.
    sc.write("  \x9C ");
    sc.textColor(colour::red);
    sc.writeInt(sales);
    pressAnyKey(g);
}

}  // namespace pm
