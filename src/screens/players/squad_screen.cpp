#include "screens/players/squad_screen.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/keys.h"
#include "rules/players/team_ratings.h"
#include "state/rounding.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr char barSquare = static_cast<char>(0xFE);
constexpr char upright = static_cast<char>(0xB3);

// Where the squad screen puts its pieces.
constexpr int cardX = 4, cardY = 2;
constexpr int ratingsX = 4, ratingsY = 14;
constexpr int listX = 54;
constexpr int notesX = 40, notesY = 16;

void put(Screen& sc, int x, int y, int fg, std::string_view text) {
    sc.gotoXY(x, y);
    sc.textColor(fg);
    sc.write(text);
}

void put(Screen& sc, int x, int y, int fg, char c) {
    sc.gotoXY(x, y);
    sc.textColor(fg);
    sc.write(c);
}

void putRepeated(Screen& sc, int x, int y, int fg, char c, int n) {
    sc.gotoXY(x, y);
    sc.textColor(fg);
    sc.writeRepeated(c, n);
}

// A number right-aligned in `width` columns from x.
void putRight(Screen& sc, int x, int y, int fg, long value, int width) {
    int digits = value < 0 ? 2 : 1;
    for (long v = value < 0 ? -value : value; v >= 10; v /= 10) ++digits;
    sc.gotoXY(x, y);
    sc.textColor(fg);
    sc.writeRepeated(' ', width - digits);
    sc.writeInt(value);
}

// A bar of 20 squares, the first `filled` yellow and the rest dark grey.
void putBar(Screen& sc, int x, int y, int filled) {
    filled = std::clamp(filled, 0, 20);
    putRepeated(sc, x, y, colour::yellow, barSquare, filled);
    putRepeated(sc, x + filled, y, colour::darkGrey, barSquare, 20 - filled);
}

void standardBox(Screen& sc, int x, int y, int width, int height) {
    drawBox(sc, x, y, width, height, colour::lightGrey, colour::white, frame::single, true);
    sc.textBackground(colour::lightGrey);
}

int slotColour(int slot) {
    if (slot <= 11) return colour::yellow;
    if (slot <= 13) return colour::lightBlue;
    return colour::darkGrey;
}

void drawKeyHelp(Screen& sc) {
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    sc.gotoXY(3, 1);
    auto keyName = [&](std::string_view t) {
        sc.textColor(colour::red);
        sc.write(t);
    };
    auto meaning = [&](std::string_view t) {
        sc.textColor(colour::black);
        sc.write(t);
    };
    keyName("Esc");
    meaning(" - Main Menu   ");
    meaning(std::string_view(&upright, 1));
    meaning("   ");
    keyName("\x18\x19");
    meaning(" - choose   ");
    meaning(std::string_view(&upright, 1));
    meaning("   ");
    keyName("Enter");
    meaning(" - select   ");
    meaning(std::string_view(&upright, 1));
    meaning("   ");
    keyName("T");
    meaning(" - Transfer");
}

void drawMark(Game& g, int x, int slot, bool on) {
    Screen& sc = g.screen;
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    put(sc, x + 5, slot + 2, colour::yellow, on ? static_cast<char>(0x10) : ' ');
}

void done(Screen& sc) {
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    sc.textColor(colour::lightGrey);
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
    standardBox(sc, x, y, 48, 12);
    const int w = colour::white;
    // The divider under the name row, and the uprights that split that row.
    put(sc, x, y + 2, w, static_cast<char>(0xC3));
    putRepeated(sc, x + 1, y + 2, w, static_cast<char>(0xC4), 46);
    put(sc, x + 47, y + 2, w, static_cast<char>(0xB4));
    for (int cx : {x + 25, x + 35}) {
        put(sc, cx, y, w, static_cast<char>(0xC2));
        put(sc, cx, y + 1, w, upright);
        put(sc, cx, y + 2, w, static_cast<char>(0xC1));
    }
    // The upright between the bars and the statistics, and the divider above the price.
    put(sc, x + 34, y + 2, w, static_cast<char>(0xC2));
    for (int r = y + 3; r <= y + 10; ++r) put(sc, x + 34, r, w, upright);
    put(sc, x + 34, y + 11, w, static_cast<char>(0xC1));
    put(sc, x + 34, y + 9, w, static_cast<char>(0xC3));
    putRepeated(sc, x + 35, y + 9, w, static_cast<char>(0xC4), 12);
    put(sc, x + 47, y + 9, w, static_cast<char>(0xB4));

    const int b = colour::black;
    put(sc, x + 2, y + 1, b, "Name : ");
    put(sc, x + 27, y + 1, b, "Pos :  ");
    put(sc, x + 37, y + 1, b, "Age :  ");
    constexpr std::string_view labels[] = {"   Shooting ", "    Passing ", "   Tackling ", "    Keeping ",
                                           "      Speed ", "     Morale ", "   Strength ", " Aggression "};
    for (int i = 0; i < 8; ++i) put(sc, x + 1, y + 3 + i, b, labels[i]);
    put(sc, x + 39, y + 3, b, "Pld Gls");
    put(sc, x + 36, y + 5, b, "Ssn");
    put(sc, x + 36, y + 7, b, "Tot");
    put(sc, x + 36, y + 10, b, static_cast<char>(0x9C));
    done(sc);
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
    putRepeated(sc, x + 9, y + 1, red, ' ', 15);
    put(sc, x + 9, y + 1, red, p.name.view());
    put(sc, x + 33, y + 1, red, p.position);
    putRepeated(sc, x + 43, y + 1, red, ' ', 3);
    putRight(sc, x + 43, y + 1, red, p.age, 1);
    const int16_t values[] = {p.shooting, p.passing, p.tackling, p.keeping, p.speed, p.morale, p.strength, p.aggression};
    for (int i = 0; i < 8; ++i) putBar(sc, x + 13, y + 3 + i, roundedQuotient(values[i] + 1, 5));
    const int blue = colour::blue;
    putRight(sc, x + 39, y + 5, blue, p.seasonGames, 3);
    putRight(sc, x + 43, y + 5, blue, p.seasonGoals, 3);
    putRight(sc, x + 39, y + 7, blue, p.totalGames, 3);
    putRight(sc, x + 43, y + 7, blue, p.totalGoals, 3);
    putRepeated(sc, x + 38, y + 10, red, ' ', 8);
    putRight(sc, x + 38, y + 10, red, p.price, 1);
    sc.write("000");
    done(sc);
}

void showTeamRatings(Game& g, int x, int y, int slot, int division) {
    Screen& sc = g.screen;
    standardBox(sc, x, y, 35, 10);
    const Team& t = g.state.teams[std::clamp(division, 0, divisionCount - 1)][std::clamp(slot, 1, clubsPerDivision)];
    putRepeated(sc, x + 2, y + 1, t.colour, ' ', 15);
    put(sc, x + 2, y + 1, t.colour, t.name.view());
    constexpr std::string_view labels[] = {"   Keeping", "   Defense", "  Midfield", "    Attack",
                                           "    Morale", "  Strength", "Aggression"};
    const int16_t ratings[] = {t.keepingRating, t.defenseRating, t.midfieldRating, t.attackRating,
                               t.moraleRating,  t.strengthRating, t.aggressionRating};
    for (int i = 0; i < 7; ++i) {
        put(sc, x + 2, y + 2 + i, colour::black, labels[i]);
        putBar(sc, x + 13, y + 2 + i, roundedQuotient<int>(ratings[i], 5));
    }
    done(sc);
}

void drawSquadRow(Game& g, int x, int slot, bool highlighted) {
    Screen& sc = g.screen;
    const Player& p = g.state.Squad[slot];
    const int c = slotColour(slot);
    const int row = slot + 2;
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    if (slot <= 13) putRight(sc, x + 2, row, c, slot == 13 ? 14 : slot, 2);

    // The name in a field of 15, padded with blanks.
    const std::string_view name = p.name.view();
    std::size_t n = 0;
    while (n < name.size() && n < 15 && name[n] != '\0') ++n;
    if (highlighted) sc.textBackground(c);
    put(sc, x + 6, row, highlighted ? colour::lightGrey : c, name.substr(0, n));
    sc.writeRepeated(' ', 15 - static_cast<int>(n));
    sc.textBackground(colour::lightGrey);

    putRepeated(sc, x + 22, row, colour::lightGrey, ' ', 2);
    if (!isEmptySlot(p)) {
        if (p.injuryWeeks != 0) put(sc, x + 22, row, colour::black, 'I');
        else put(sc, x + 22, row, positionColour(p.position), p.position);
        if (p.transferListed) put(sc, x + 23, row, colour::black, '*');
    }
    done(sc);
}

void showSquadList(Game& g, int x) {
    standardBox(g.screen, x, 2, 25, 22);
    for (int i = 1; i <= squadSize; ++i) drawSquadRow(g, x, i, false);
    done(g.screen);
}

void drawPlayerNotesBox(Game& g) {
    Screen& sc = g.screen;
    standardBox(sc, notesX, notesY, 13, 5);
    put(sc, notesX + 4, notesY + 1, colour::red, "Notes");
    done(sc);
}

void showPlayerNotes(Game& g, int slot) {
    Screen& sc = g.screen;
    const Player& p = g.state.Squad[slot];
    sc.fullWindow();
    sc.textBackground(colour::lightGrey);
    const int top = notesY + 2, left = notesX + 1;
    putRepeated(sc, left, top, colour::yellow, ' ', 10);
    putRepeated(sc, left, top + 1, colour::yellow, ' ', 10);
    if (p.injuryWeeks > 0) {
        put(sc, left, top, colour::yellow, "  Injured");
        put(sc, left, top + 1, colour::yellow, p.injuryWeeks < 10 ? "  " : " ");
        sc.writeInt(p.injuryWeeks);
        sc.write(" weeks");
    } else if (p.strength > 22) {
        put(sc, left, top, colour::yellow, "   Okay");
    } else {
        put(sc, left, top, colour::yellow, "   Needs");
        put(sc, left, top + 1, colour::yellow, "  Resting");
    }
    done(sc);
}

namespace {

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
    done(sc);
}

}  // namespace pm
