#include "screens/players/squad_screen.h"

#include "platform/keys.h"
#include "rules/players/team_ratings.h"
#include "ui/key_bar.h"
#include "ui/squad_widgets.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// Where the squad screen puts its pieces.
constexpr int cardX = 4, cardY = 2;
constexpr int ratingsX = 4, ratingsY = 14;
constexpr int listX = 54;

void drawKeyHelp(Screen& sc) {
    writeKeyBar(sc, 3, {{"Esc", " - Main Menu   "}, {"\x18\x19", " - choose   "}, {"Enter", " - select   "}, {"T", " - Transfer"}});
}

void drawMark(Game& g, int x, int slot, bool on) {
    Screen& sc = g.screen;
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    writeAt(sc, x + 5, slot + 2, colour::yellow, on ? '\x10' : ' ');
}

// A reserve who is no goalkeeper, to take a second goalkeeper's place in the
// eleven. Without one the eleven are accepted as they stand: a squad of
// eleven (or ten) that holds two goalkeepers must field them both.
bool outfieldReserve(const GameState& s) {
    for (int i = 12; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i)
        if (s.Squad[i].position != goalkeeper) return true;
    return false;
}

}  // namespace

void squadScreen(Game& g) {
    GameState& s = g.state;
    Screen& sc = g.screen;
    int cursor = 1;
    int mark = 0;  // the slot picked for a swap; 0 when none

    auto showCursorPlayer = [&] {
        showPlayerCardValues(g, cardX, cardY, s.Squad[cursor]);
        showPlayerNotes(g, cursor);
    };
    auto redrawList = [&] {
        showSquadList(g, listX);
        drawSquadRow(g, listX, cursor, true);
        if (mark != 0) drawMark(g, listX, mark, true);
    };
    auto moveTo = [&](int slot) {
        drawSquadRow(g, listX, cursor, false);
        cursor = slot;
        drawSquadRow(g, listX, cursor, true);
        showCursorPlayer();
    };

    drawBackdrop(sc);
    drawKeyHelp(sc);
    showSquadList(g, listX);
    drawPlayerCardFrame(g, cardX, cardY);
    showTeamRatings(g, ratingsX, ratingsY, s.userSlot, s.userDivision);
    drawPlayerNotesBox(g);
    showCursorPlayer();
    drawSquadRow(g, listX, cursor, true);

    for (;;) {
        const int k = readFullKey(g);
        if (k == key::downArrow) {
            int next = cursor + 1;
            if (next > squadSize || isEmptySlot(s.Squad[next])) next = 1;
            moveTo(next);
        } else if (k == key::upArrow) {
            int prev = cursor - 1;
            if (prev < 1) prev = squadSize;
            while (prev > 1 && isEmptySlot(s.Squad[prev])) --prev;
            moveTo(prev);
        } else if (k == key::enter || k == key::space) {
            if (mark == 0) {
                mark = cursor;
                drawMark(g, listX, mark, true);
            } else {
                drawMark(g, listX, mark, false);
                swapSquadSlots(s, mark, cursor);
                mark = 0;
                redrawList();
                showCursorPlayer();
                computeTeamRatings(s, s.userSlot);
                showTeamRatings(g, ratingsX, ratingsY, s.userSlot, s.userDivision);
            }
        } else if (k == 'T' || k == 't') {
            s.Squad[cursor].transferListed = !s.Squad[cursor].transferListed;
            redrawList();
        } else if (k == key::esc) {
            orderSquad(s);
            computeTeamRatings(s, s.userSlot);
            if (s.Squad[2].position != goalkeeper || !outfieldReserve(s)) break;
            // The players have moved under the mark, so it is dropped.
            mark = 0;
            redrawList();
            showCursorPlayer();
            showTeamRatings(g, ratingsX, ratingsY, s.userSlot, s.userDivision);
            beep(g);
            promptKey(g, "Only one Goalkeeper allowed, <Enter>");
        }
    }
    leaveScreen(sc);
}

}  // namespace pm
