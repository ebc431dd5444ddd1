/*
 * Runs the club browser with two nested key loops. showTeamsMenu keeps the cursor as division d
 * and slot t, and a move repaints just the old and new cells. Enter hands both to showClubDetails,
 * which steps t by reference, so the cursor comes back on the last club viewed. The details draw
 * over the menu, so its frame is built again afterwards. Both squad panels share showPlayerPanel,
 * which takes names and letters through callbacks because Squad and OpponentSquad are laid out
 * differently.
 */
#include "screens/competitions/teams_menu.h"

#include <algorithm>
#include <string_view>

#include "platform/keys.h"
#include "rules/match/opponent_squad.h"
#include "ui/division_names.h"
#include "ui/key_bar.h"
#include "ui/squad_widgets.h"
#include "ui/table_row.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr int panelX = 61, panelY = 8;

void writeMenuKeyBar(Screen& sc) {
    // The codes \x18, \x19, \x1B and \x1A are the up, down, left and right arrows of the PC
    // character set.
    writeKeyBar(sc, 1,
                {{"  Esc ", "- Main Menu   "}, {"\x18\x19\x1B\x1A", " - Select Team   "}, {"Enter", " - View Team Stats"}});
}

// The name cell of club (d, t) in the menu's window.
void writeNameCell(Game& g, int d, int t, bool highlighted) {
    Screen& sc = g.screen;
    // Columns are 16 apart, so divisions 0 to 3 start at 2, 18, 34 and 50. They count inside the
    // window set by drawMenuFrame, which must still be current.
    writeNameCell(sc, 16 * d + 2, t, g.state.teams[d][t].name.view(), highlighted);
    sc.textBackground(colour::lightGrey);
}

void writeAllNameCells(Game& g) {
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) writeNameCell(g, d, t, false);
}

// The menu's box and window: first at column 8, and two columns further left
// once a club has been looked at.
void drawMenuFrame(Game& g, bool afterVisit) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    writeMenuKeyBar(sc);
    if (afterVisit) {
        drawPanel(sc, 6, 2, 70, 22);
        sc.window(7, 3, 77, 25);
    } else {
        drawPanel(sc, 8, 2, 67, 22);
        sc.window(9, 3, 76, 25);
    }
    sc.textColor(colour::black);
    sc.textBackground(colour::lightGrey);
    writeAllNameCells(g);
}

void writeDetailsKeyBar(Screen& sc, int d) {
    writeKeyBar(sc, 1, {{"  Esc ", "- Teams Menu   "}, {"\x18\x19", " - Select Other Teams From "}});
    // Continues the sentence at the cursor, so it has to follow the key bar directly.
    writeDivisionInSentence(sc, d);
}

// The club's row of its league table, in the table box's window.
void writeTableRow(Game& g, int d, int t) {
    Screen& sc = g.screen;
    // This small window stays current on return; showClubDetails goes back to the full one before
    // it draws another club.
    sc.window(7, 18, 57, 22);
    sc.textBackground(colour::lightGrey);
    writeClubTableLine(sc, g.state, d, t);
}

// The 13-name panel; names and letters come from `name(i)` and `letter(i)`.
template <typename NameOf, typename LetterOf>
void showPlayerPanel(Game& g, int x, int y, NameOf name, LetterOf letter) {
    Screen& sc = g.screen;
    openPanelOverFrame(sc, x, y, 18, 15);
    for (int i = 1; i <= opponentSquadSize; ++i) {
        writeAt(sc, 2, i + 1, i <= 11 ? colour::yellow : colour::darkGrey, name(i).view());
        const char c = letter(i);
        writeAt(sc, 17, i + 1, positionColour(c), c);
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

// Handles a single step off either end: 0 becomes clubsPerDivision, and clubsPerDivision + 1
// becomes 1.
int wrapSlot(int t) { return t < 1 ? clubsPerDivision : t > clubsPerDivision ? 1 : t; }

}  // namespace

void showSquadPanel(Game& g, int x, int y) {
    const GameState& s = g.state;
    // An empty place (a squad of twelve or fewer) shows no letter: the letter
    // left there belongs to no one in the squad.
    showPlayerPanel(
        g, x, y, [&](int i) -> const Name& { return s.Squad[i].name; },
        [&](int i) { return isEmptySlot(s.Squad[i]) ? ' ' : s.Squad[i].position; });
}

void showOpponentPanel(Game& g, int x, int y) {
    const OpponentPlayers& o = g.state.OpponentSquad;
    showPlayerPanel(
        g, x, y, [&](int i) -> const Name& { return o.name[i]; }, [&](int i) { return o.position[i]; });
}

void showClubDetails(Game& g, int d, int& t) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    d = std::clamp(d, 0, divisionCount - 1);
    // t is a reference, so the clamped slot also reaches the caller.
    t = std::clamp(t, 1, clubsPerDivision);

    // The menu's window is still set here, while the boxes below are placed in screen coordinates.
    sc.fullWindow();
    sc.textColor(colour::lightGrey);
    drawBackdrop(sc);
    sc.gotoXY(1, 1);
    sc.clrEol();
    writeDetailsKeyBar(sc, d);

    openPanelOverFrame(sc, 46, 3, 20, 3);
    sc.gotoXY(4, 2);
    sc.textColor(colour::red);
    writeCentredDivisionName(sc, d, false);
    drawPanel(sc, 7, 18, 50, 4);

    for (;;) {
        // This call and loadOpponentSquad take the slot before the division.
        showTeamRatings(g, 5, 4, t, d);
        if (d == s.userDivision && t == s.userSlot) {
            showSquadPanel(g, panelX, panelY);
        } else {
            // The players have to be in OpponentSquad before the panel reads them; the user's own
            // club needs no loading, as it is shown from Squad.
            loadOpponentSquad(g.state, g.random, g.files, t, d);
            showOpponentPanel(g, panelX, panelY);
        }
        writeTableRow(g, d, t);

        int k = 0;
        do k = readFullKey(g);
        while (k != key::upArrow && k != key::downArrow && k != key::esc);

        sc.textColor(colour::lightGrey);
        sc.fullWindow();
        if (k == key::esc) break;
        t = wrapSlot(k == key::upArrow ? t - 1 : t + 1);
    }
}

void showTeamsMenu(Game& g) {
    Screen& sc = g.screen;
    drawMenuFrame(g, false);
    int d = 0, t = 1;
    for (;;) {
        // Remembers the highlighted cell so it can be drawn plain after the move. Going right from
        // (0, 1) gives (1, 1): the first cell loses its highlight at the end of this pass, and the
        // second gains it at the start of the next.
        const int prevD = d, prevT = t;
        writeNameCell(g, d, t, true);
        const int k = readFullKey(g);
        if (k == key::upArrow) t = wrapSlot(t - 1);
        else if (k == key::downArrow) t = wrapSlot(t + 1);
        else if (k == key::leftArrow) d = d == 0 ? divisionCount - 1 : d - 1;
        else if (k == key::rightArrow) d = d == divisionCount - 1 ? 0 : d + 1;
        else if (k == key::enter) {
            showClubDetails(g, d, t);
            drawMenuFrame(g, true);
        }
        writeNameCell(g, prevD, prevT, false);
        if (k == key::esc) break;
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace pm
