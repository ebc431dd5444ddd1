/*
 * Runs the two choices that begin a new game as key loops that end on Enter alone; there is no way
 * to cancel. Both draw every entry plain, light up the starting one and afterwards repaint just
 * the entry left and the entry reached. Movement wraps round at the edges, and other keys are
 * passed over. Before returning, both put back the light grey colours and the full window for the
 * next screen.
 */
#include "screens/career/new_game_dialogs.h"

#include "platform/keys.h"
#include "ui/key_bar.h"
#include "rules/career/new_career.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr const char* difficultyOptions[4] = {
    "     Easy      ",
    "    Normal     ",
    "     Hard      ",
    "  Impossible   ",
};

// Options count from 1 while the array counts from 0. Option 1 lands in window row 4, directly
// under the divider in row 3.
void drawDifficultyOption(Screen& s, int option, bool highlight) {
    s.textBackground(highlight ? colour::cyan : colour::lightGrey);
    writeAt(s, 2, option + 3, colour::black, difficultyOptions[option - 1]);
}

constexpr int clubColumns = 5;
constexpr int clubRows = 19;

// Columns count from 0 and rows from 1, so the list is read downwards from index 1 to 95 and entry
// 0 is not used here. For example c = 2, r = 3 is entry 19 * 2 + 3 = 41, drawn at column 33.
void drawClubEntry(Screen& s, const ClubList& list, int c, int r, bool highlight) {
    writeNameCell(s, 16 * c + 1, r, list[clubRows * c + r].name.view(), highlight);
}

}  // namespace

int chooseDifficulty(Game& g) {
    Screen& s = g.screen;
    drawBackdrop(s);
    writeKeyBar(s, 3, {{"\x18\x19", " - choose   "}, {"Enter", " - select"}});

    drawPanel(s, 32, 7, 17, 9);
    // The window starts on the panel's left frame, which is why the divider begins at column 1 and
    // is as wide as the whole panel.
    s.window(32, 8, 49, 16);
    drawPanelDivider(s, 1, 3, 17);
    writeAt(s, 4, 1, colour::black, "  Choose  ");
    writeAt(s, 4, 2, colour::black, "Difficulty");

    int difficulty = 2;
    for (int k = 1; k <= 4; ++k) drawDifficultyOption(s, k, false);
    drawDifficultyOption(s, difficulty, true);

    for (;;) {
        int k = readFullKey(g);
        if (k == key::enter) break;
        int next = difficulty;
        if (k == key::upArrow) --next;
        else if (k == key::downArrow) ++next;
        else continue;
        // Up from 1 gives 0 and wraps to 4; Down from 4 gives 5 and wraps to 1.
        if (next < 1) next = 4;
        if (next > 4) next = 1;
        drawDifficultyOption(s, difficulty, false);
        drawDifficultyOption(s, next, true);
        difficulty = next;
    }
    s.textBackground(colour::lightGrey);
    s.textColor(colour::lightGrey);
    s.fullWindow();
    return difficulty;
}

int chooseClub(Game& g) {
    Screen& s = g.screen;
    drawBackdrop(s);
    // The blanks before Enter go in red, as the key's own.
    writeKeyBar(s, 1, {{"  \x18\x19\x1B\x1A", " - Choose Your Team   "}});
    s.write('\xB3');
    writeKeyHelp(s, "   Enter", " - Select");

    drawBox(s, 1, 4, 79, 19, colour::lightGrey, colour::black, frame::none, true);
    s.window(1, 4, 79, 23);
    s.textColor(colour::black);
    s.textBackground(colour::lightGrey);

    ClubList list;
    readClubList(g.files, list);
    for (int c = 0; c < clubColumns; ++c)
        for (int r = 1; r <= clubRows; ++r) drawClubEntry(s, list, c, r, false);

    int c = 0, r = 1;
    drawClubEntry(s, list, c, r, true);
    for (;;) {
        int k = readFullKey(g);
        if (k == key::enter) break;
        int nc = c, nr = r;
        // Left and Right keep the row, Up and Down keep the column: Left from column 0 goes to
        // column 4 in the same row.
        if (k == key::leftArrow) nc = c == 0 ? clubColumns - 1 : c - 1;
        else if (k == key::rightArrow) nc = c == clubColumns - 1 ? 0 : c + 1;
        else if (k == key::upArrow) nr = r == 1 ? clubRows : r - 1;
        else if (k == key::downArrow) nr = r == clubRows ? 1 : r + 1;
        else continue;
        drawClubEntry(s, list, c, r, false);
        drawClubEntry(s, list, nc, nr, true);
        c = nc;
        r = nr;
    }
    // The index must be worked out as in drawClubEntry, or the club returned would not be the one
    // highlighted.
    const int record = list[clubRows * c + r].recordNo;

    s.textBackground(colour::lightGrey);
    s.textColor(colour::lightGrey);
    s.fullWindow();
    return record;
}

}  // namespace pm
