/*
 * Draws the squad's cards, bars, list rows and notes from Player and Team records at absolute
 * screen positions. A frame or box goes down first and the values are written into it, so a value
 * function can run again alone; it therefore blanks or pads its fields to remove what an earlier
 * player left. The drawing functions other screens call end in leaveScreen, directly or through a
 * function they call, so callers must set their own colours afterwards.
 */
#include "ui/squad_widgets.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/keys.h"
#include "rules/players/team_ratings.h"
#include "state/rounding.h"
#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr char barSquare = static_cast<char>(0xFE);
constexpr char upright = static_cast<char>(0xB3);

constexpr int notesX = 40, notesY = 16;

// A bar of 20 squares, the first `filled` yellow and the rest dark grey.
void putBar(Screen& sc, int x, int y, int filled) {
    // Keeps both runs within 20 squares: 23 is drawn as 20 and -2 as none.
    filled = std::clamp(filled, 0, 20);
    writeRepeatedAt(sc, x, y, colour::yellow, barSquare, filled);
    writeRepeatedAt(sc, x + filled, y, colour::darkGrey, barSquare, 20 - filled);
}

int slotColour(int slot) {
    if (slot <= 11) return colour::yellow;
    if (slot <= 13) return colour::lightBlue;
    return colour::darkGrey;
}

}  // namespace

int positionColour(char position) {
    switch (position) {
        case attacker: return colour::red;
        case midfielder: return colour::blue;
        case defender: return colour::yellow;
        case goalkeeper: return colour::green;
        default: return colour::lightGrey;
    }
}

void drawPlayerCardFrame(Game& g, int x, int y) {
    Screen& sc = g.screen;
    drawPanel(sc, x, y, 48, 12);
    const int w = colour::white;
    // The divider under the name row, and the uprights that split that row.
    drawPanelDivider(sc, x, y + 2, 48);
    // Drawn after the divider, since the lower joint replaces one of its cells.
    for (int cx : {x + 25, x + 35}) {
        writeAt(sc, cx, y, w, '\xC2');
        writeAt(sc, cx, y + 1, w, upright);
        writeAt(sc, cx, y + 2, w, '\xC1');
    }
    // The upright between the bars and the statistics, and the divider above the price.
    writeAt(sc, x + 34, y + 2, w, '\xC2');
    for (int r = y + 3; r <= y + 10; ++r) writeAt(sc, x + 34, r, w, upright);
    writeAt(sc, x + 34, y + 11, w, '\xC1');
    // Runs from the upright to the card's right edge, 34 + 14 = 48 columns, and comes after the
    // upright so that its left end replaces a cell of it.
    drawPanelDivider(sc, x + 34, y + 9, 14);

    const int b = colour::black;
    writeAt(sc, x + 2, y + 1, b, "Name : ");
    writeAt(sc, x + 27, y + 1, b, "Pos :  ");
    writeAt(sc, x + 37, y + 1, b, "Age :  ");
    constexpr std::string_view labels[] = {"   Shooting ", "    Passing ", "   Tackling ", "    Keeping ",
                                           "      Speed ", "     Morale ", "   Strength ", " Aggression "};
    // The label order must match the values array in showPlayerCardValues. A label is 12 wide from
    // x + 1, so the bars begin at x + 13.
    for (int i = 0; i < 8; ++i) writeAt(sc, x + 1, y + 3 + i, b, labels[i]);
    writeAt(sc, x + 39, y + 3, b, "Pld Gls");
    writeAt(sc, x + 36, y + 5, b, "Ssn");
    writeAt(sc, x + 36, y + 7, b, "Tot");
    writeAt(sc, x + 36, y + 10, b, '\x9C');
    leaveScreen(sc);
}

void showPlayerCard(Game& g, int x, int y, const Player& p) {
    drawPlayerCardFrame(g, x, y);
    showPlayerCardValues(g, x, y, p);
}

void showPlayerCardValues(Game& g, int x, int y, const Player& p) {
    Screen& sc = g.screen;
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    const int red = colour::red;
    writeRepeatedAt(sc, x + 9, y + 1, red, ' ', 15);
    writeAt(sc, x + 9, y + 1, red, p.name.view());
    writeAt(sc, x + 33, y + 1, red, p.position);
    writeRepeatedAt(sc, x + 43, y + 1, red, ' ', 3);
    // Width 1 adds no padding, so the age starts at the left of the three cells just blanked.
    writeRightAlignedAt(sc, x + 43, y + 1, red, p.age, 1);
    const int16_t values[] = {p.shooting, p.passing, p.tackling, p.keeping, p.speed, p.morale, p.strength, p.aggression};
    // A value of 99 gives (99 + 1) / 5 = 20 squares, a full bar.
    for (int i = 0; i < 8; ++i) putBar(sc, x + 13, y + 3 + i, roundedQuotient(values[i] + 1, 5));
    const int blue = colour::blue;
    // Three columns put the counts under Pld and Gls, and the padding overwrites a longer earlier
    // number.
    writeRightAlignedAt(sc, x + 39, y + 5, blue, p.seasonGames, 3);
    writeRightAlignedAt(sc, x + 43, y + 5, blue, p.seasonGoals, 3);
    writeRightAlignedAt(sc, x + 39, y + 7, blue, p.totalGames, 3);
    writeRightAlignedAt(sc, x + 43, y + 7, blue, p.totalGoals, 3);
    writeRepeatedAt(sc, x + 38, y + 10, red, ' ', 8);
    writeRightAlignedAt(sc, x + 38, y + 10, red, p.price, 1);
    // The price is held in thousands: 250 shows as 250000.
    sc.write("000");
    leaveScreen(sc);
}

void showTeamRatings(Game& g, int x, int y, int slot, int division) {
    Screen& sc = g.screen;
    drawPanel(sc, x, y, 35, 10);
    // Clubs count from 1 and divisions from 0; clamping keeps a number out of range inside the
    // table.
    const Team& t = g.state.teams[std::clamp(division, 0, divisionCount - 1)][std::clamp(slot, 1, clubsPerDivision)];
    writeRepeatedAt(sc, x + 2, y + 1, t.colour, ' ', 15);
    writeAt(sc, x + 2, y + 1, t.colour, t.name.view());
    constexpr std::string_view labels[] = {"   Keeping", "   Defense", "  Midfield", "    Attack",
                                           "    Morale", "  Strength", "Aggression"};
    const int16_t ratings[] = {t.keepingRating, t.defenseRating, t.midfieldRating, t.attackRating,
                               t.moraleRating,  t.strengthRating, t.aggressionRating};
    for (int i = 0; i < 7; ++i) {
        writeAt(sc, x + 2, y + 2 + i, colour::black, labels[i]);
        // Ratings are divided without the 1 added to a player's values, so 100 fills the bar.
        putBar(sc, x + 13, y + 2 + i, roundedQuotient<int>(ratings[i], 5));
    }
    leaveScreen(sc);
}

void drawSquadRow(Game& g, int x, int slot, bool highlighted) {
    Screen& sc = g.screen;
    const Player& p = g.state.Squad[slot];
    const int c = slotColour(slot);
    // The panel's frame is on row 2, so slot 1 lands on row 3.
    const int row = slot + 2;
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    // Slot 13 is shown as 14, so the numbers skip from 12 to 14; later slots have none.
    if (slot <= 13) writeRightAlignedAt(sc, x + 2, row, c, slot == 13 ? 14 : slot, 2);

    // The name in a field of 15, padded with blanks.
    const std::string_view name = p.name.view();
    std::size_t n = 0;
    while (n < name.size() && n < 15 && name[n] != '\0') ++n;
    if (highlighted) sc.textBackground(c);
    writeAt(sc, x + 6, row, highlighted ? colour::lightGrey : c, name.substr(0, n));
    writeBlanks(sc, 15 - static_cast<int>(n));
    // Ends the highlight at the name field, before the two marks.
    sc.textBackground(colour::lightGrey);

    // Blanked first, so an empty slot or a player no longer listed keeps no old mark.
    writeRepeatedAt(sc, x + 22, row, colour::lightGrey, ' ', 2);
    if (!isEmptySlot(p)) {
        // An injury hides the position letter.
        if (p.injuryWeeks != 0) writeAt(sc, x + 22, row, colour::black, 'I');
        else writeAt(sc, x + 22, row, positionColour(p.position), p.position);
        if (p.transferListed) writeAt(sc, x + 23, row, colour::black, '*');
    }
    leaveScreen(sc);
}

void showSquadList(Game& g, int x) {
    drawPanel(g.screen, x, 2, 25, 22);
    for (int i = 1; i <= squadSize; ++i) drawSquadRow(g, x, i, false);
    leaveScreen(g.screen);
}

void drawPlayerNotesBox(Game& g) {
    Screen& sc = g.screen;
    drawPanel(sc, notesX, notesY, 13, 5);
    writeAt(sc, notesX + 4, notesY + 1, colour::red, "Notes");
    leaveScreen(sc);
}

void showPlayerNotes(Game& g, int slot) {
    Screen& sc = g.screen;
    const Player& p = g.state.Squad[slot];
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    const int top = notesY + 2, left = notesX + 1;
    writeRepeatedAt(sc, left, top, colour::yellow, ' ', 10);
    writeRepeatedAt(sc, left, top + 1, colour::yellow, ' ', 10);
    if (p.injuryWeeks > 0) {
        writeAt(sc, left, top, colour::yellow, "  Injured");
        // The extra blank lines up the digits: "  5 weeks" and " 12 weeks".
        writeAt(sc, left, top + 1, colour::yellow, p.injuryWeeks < 10 ? "  " : " ");
        sc.writeInt(p.injuryWeeks);
        sc.write(" weeks");
    } else if (p.strength > 22) {
        // Reached with a strength of 23 or more and no injury; 22 still needs resting.
        writeAt(sc, left, top, colour::yellow, "   Okay");
    } else {
        writeAt(sc, left, top, colour::yellow, "   Needs");
        writeAt(sc, left, top + 1, colour::yellow, "  Resting");
    }
    leaveScreen(sc);
}

}  // namespace pm
