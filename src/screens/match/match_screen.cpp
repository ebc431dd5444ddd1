/*
 * Draws the user's match and takes the keys pressed while it runs. The kick-off lays out the whole
 * screen and settles the toss; afterwards the engine calls back through MatchView to refresh
 * single pieces. The score, clock, speed bar and highlight use whole-screen coordinates and switch
 * to the full window first, so the commentary window has to be made current again before more
 * commentary is written. The highlighted shirt is remembered so that Esc can put it out.
 */
#include "screens/match/match_screen.h"

#include <algorithm>

#include "platform/keys.h"
#include "ui/division_names.h"
#include "ui/key_bar.h"
#include "ui/squad_widgets.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

const Team& userClub(const GameState& s) { return s.teams[s.userDivision][s.userSlot]; }
const Team& opponentClub(const GameState& s) { return s.teams[s.opponentDivision][s.opponentSlot]; }

// Team lists: rows 9-21 for shirts 1-13.
constexpr int listTop = 8;
// The position letter follows directly on a name field of 15 cells: 3 + 15 = 18 for the user, 62 +
// 15 = 77 for the opponent. The same 15 is used in highlight.
int nameColumn(bool userSide) { return userSide ? 3 : 62; }
int letterColumn(bool userSide) { return userSide ? 18 : 77; }

}  // namespace

void MatchScreen::drawKeyHelp() {
    Screen& s = g_.screen;
    writeKeyBar(s, 3, {{"Esc", " - Result   "}, {"\x1B \x1A", " - Speed   "}, {"Enter", " - Goals"}});
}

// Lights as many of the five blocks as the speed: 3 gives three yellow and two dark grey, 0 gives
// five dark grey.
void MatchScreen::drawSpeedBar(int matchSpeed) {
    Screen& s = g_.screen;
    s.fullWindow();
    s.textBackground(colour::lightGrey);
    writeAt(s, 3, 25, colour::darkGrey, "Speed ");
    for (int i = 1; i <= 5; ++i) {
        s.textColor(i <= matchSpeed ? colour::yellow : colour::darkGrey);
        s.write('\xFE');
    }
}

void MatchScreen::drawHeader() {
    const GameState& st = g_.state;
    Screen& s = g_.screen;
    drawPanel(s, 20, 2, 41, 5);
    s.gotoXY(21, 3);
    s.textColor(colour::red);
    if (st.cupWeek) {
        s.write("FA Cup - Round ");
        s.writeInt(st.cupRound);
    } else if (st.userDivision >= 0 && st.userDivision < divisionCount) {
        s.write(divisionName(st.userDivision));
        writeBlanks(s, divisionNameWidth - static_cast<int>(divisionName(st.userDivision).size()));
    }
    writeAt(s, 55, 3, colour::red, st.homeMatch ? "Home" : "Away");
    drawPanelDivider(s, 20, 4, 41);
    writeAt(s, 40, 5, colour::black, "-");
}

void MatchScreen::drawTeamList(bool userSide) {
    const GameState& st = g_.state;
    Screen& s = g_.screen;
    drawPanel(s, userSide ? 2 : 61, listTop, 18, 15);
    // Both lists stop at opponentSquadSize, so the user's further reserves are not shown. Shirt i
    // stands on row 8 + i.
    for (int i = 1; i <= opponentSquadSize; ++i) {
        const Name& name = userSide ? st.Squad[i].name : st.OpponentSquad.name[i];
        const char letter = userSide ? st.Squad[i].position : st.OpponentSquad.position[i];
        writeAt(s, nameColumn(userSide), listTop + i, i <= 11 ? colour::yellow : colour::darkGrey, name);
        writeAt(s, letterColumn(userSide), listTop + i, positionColour(letter), letter);
    }
}

void MatchScreen::showScore() {
    const GameState& st = g_.state;
    Screen& s = g_.screen;
    s.fullWindow();
    s.textBackground(colour::lightGrey);
    const Team& user = userClub(st);
    const Team& them = opponentClub(st);
    s.gotoXY(22, 5);
    s.textColor(user.colour);
    // The user's name is set flush right against the score: 7 letters get 8 blanks and end at
    // column 36, and the goals start at column 38.
    writeBlanks(s, 15 - user.name.length());
    s.write(user.name);
    s.textColor(colour::black);
    s.write(' ');
    s.writeInt(st.userGoals);
    writeAt(s, 40, 5, colour::black, "-");
    s.gotoXY(42, 5);
    s.writeInt(st.opponentGoals);
    s.write(' ');
    s.textColor(them.colour);
    s.write(them.name);
}

bool MatchScreen::coinToss(int flips) {
    Screen& s = g_.screen;
    drawPanel(s, 30, 10, 20, 4);
    writeAt(s, 32, 11, colour::red, "H");
    s.textColor(colour::yellow);
    s.write("eads or ");
    s.textColor(colour::red);
    s.write("T");
    s.textColor(colour::yellow);
    s.write("ails ?");

    bool callsHeads;
    for (;;) {
        const int k = readFullKey(g_);
        if (k == 'H' || k == 'h' || k == 'T' || k == 't') {
            callsHeads = k == 'H' || k == 'h';
            break;
        }
    }

    bool heads = false;  // the coin starts on tails
    // The parity of flips decides the toss: 3 flips show Heads, Tails, Heads and end on heads,
    // while an even number ends on tails.
    for (int i = 0; i < flips; ++i) {
        heads = !heads;
        writeAt(s, 37, 12, colour::yellow, heads ? "Heads" : "Tails");
        g_.clock.delay(100);
    }

    const bool won = callsHeads == heads;
    writeAt(s, 31, 11, colour::yellow, "                 ");
    writeAt(s, 31, 13, colour::yellow, won ? "Your kick off" : "Their kick off");
    writeAt(s, 32, 14, colour::yellow, "Hit <Enter>");
    while (readFullKey(g_) != key::enter) {
    }
    return won;
}

bool MatchScreen::kickOff(const MatchState& m, int flips) {
    Screen& s = g_.screen;
    // The lists are about to be redrawn without a highlight; a flag left from before would make
    // Esc repaint a shirt that is not lit.
    lit_ = false;
    drawBackdrop(s);
    drawKeyHelp();
    drawSpeedBar(m.matchSpeed);
    drawHeader();
    drawTeamList(false);
    drawTeamList(true);
    showScore();
    const bool userKicksOff = coinToss(flips);
    drawPanel(s, 19, 9, 44, 13);
    // The commentary panel is 44 cells wide from column 19, so it covers column 62, where the
    // opponent's names begin. This second drawing restores them. The joints follow it because the
    // list's own frame runs through column 61.
    drawTeamList(false);
    s.textBackground(colour::lightGrey);
    writeAt(s, 19, 9, colour::white, '\xC3');
    writeAt(s, 19, 21, colour::white, '\xC3');
    writeAt(s, 61, 9, colour::white, '\xB4');
    writeAt(s, 61, 21, colour::white, '\xB4');
    drawPanel(s, 65, 3, 13, 3);
    writeAt(s, 67, 4, colour::black, "Time :");
    drawClock(1);
    return userKicksOff;
}

void MatchScreen::drawClock(int minute) {
    Screen& s = g_.screen;
    s.fullWindow();
    s.textBackground(colour::lightGrey);
    s.gotoXY(74, 4);
    s.textColor(colour::darkGrey);
    if (minute < 10) s.write('0');
    s.writeInt(minute);
}

void MatchScreen::pause(int ms) { g_.clock.delay(ms); }

void MatchScreen::showMinute(const MatchState& m) { drawClock(m.minute); }

// Records the shirt for readKeys. Only one is remembered, so the old one has to be switched off
// before another is lit. Switching off paints the name yellow, the list's colour for shirts 1 to
// 11.
void MatchScreen::highlight(bool userSide, int shirt, bool on) {
    const GameState& st = g_.state;
    Screen& s = g_.screen;
    s.fullWindow();
    const int x = nameColumn(userSide);
    const int y = listTop + shirt;
    const Name& name = userSide ? st.Squad[shirt].name : st.OpponentSquad.name[shirt];
    s.textBackground(on ? colour::yellow : colour::lightGrey);
    // The name's field of 15 cells: the blanks after the name, then the name.
    s.gotoXY(x + name.length(), y);
    writeBlanks(s, 15 - name.length());
    writeAt(s, x, y, on ? colour::lightGrey : colour::yellow, name);
    s.textBackground(colour::lightGrey);
    lit_ = on;
    litSide_ = userSide;
    litShirt_ = shirt;
}

void MatchScreen::readKeys(MatchState& m) {
    int last = -1;
    // Empties the key buffer without waiting. Speed arrows take effect as they are read, but Enter
    // and Esc count only as the last key: Enter followed by an arrow is ignored.
    while (g_.keys.keyPressed()) {
        last = g_.keys.readKey();
        if (last == key::extended && m.matchSpeed > 0) {
            const int scan = g_.keys.readKey();
            if (scan == key::left && m.matchSpeed > 1) --m.matchSpeed;
            if (scan == key::right && m.matchSpeed < 5) ++m.matchSpeed;
            drawSpeedBar(m.matchSpeed);
        }
    }
    if (last == key::enter) {
        m.matchSpeed = 0;
    } else if (last == key::esc) {
        // Enter and Esc both set the speed to 0; resultOnly tells them apart. Esc also puts out
        // the recorded shirt, so no name stays lit in the list.
        if (lit_) highlight(litSide_, litShirt_, false);
        m.resultOnly = true;
        m.matchSpeed = 0;
        commentary_.clear();
    }
}

void MatchScreen::showAttendance() {
    Screen& s = g_.screen;
    const int32_t crowd = g_.state.attendance;
    drawPanel(s, 64, 3, 14, 4);
    writeAt(s, 66, 4, colour::black, "Attendance");
    s.gotoXY(67, 5);
    s.textColor(colour::red);
    // Crowds of four to six digits are padded to six cells: 8500 gets two blanks, 45000 one,
    // 100000 none.
    if (crowd < 100000) s.write(' ');
    if (crowd < 10000) s.write(' ');
    s.writeInt(crowd);
}

void MatchScreen::listScorers(const MatchState& m) {
    const GameState& st = g_.state;
    Screen& s = g_.screen;
    commentary_.clear();
    // Scorers are stored from index 1, and goal k goes on row k of the commentary window. Goals
    // beyond userGoalCap are counted in the score but not listed.
    for (int k = 1; k <= st.userGoals && k <= userGoalCap; ++k) {
        const Scorer& goal = m.userScorers[k];
        s.gotoXY(5, k);
        s.textColor(positionColour(st.Squad[goal.shirt].position));
        s.write(st.Squad[goal.shirt].name);
        s.write(", ");
        s.writeInt(goal.minute);
    }
    // The opponent's column has 17 cells up to the window's edge: a long name
    // is cut so that its minute stays on its own row instead of wrapping to
    // the start of the next one.
    constexpr int opponentColumn = 25;
    constexpr int opponentRoom = Commentary::right - Commentary::left + 1 - opponentColumn + 1;
    for (int k = 1; k <= st.opponentGoals && k <= userGoalCap; ++k) {
        const Scorer& goal = m.opponentScorers[k];
        const std::string_view name = st.OpponentSquad.name[goal.shirt];
        // The comma and blank take two cells and the minute one or two: in minute 67 the name
        // keeps 17 - 2 - 2 = 13 letters, in minute 7 it keeps 14.
        const int room = opponentRoom - 2 - (goal.minute >= 10 ? 2 : 1);
        s.gotoXY(opponentColumn, k);
        s.textColor(positionColour(st.OpponentSquad.position[goal.shirt]));
        s.write(name.substr(0, static_cast<std::size_t>(std::max(room, 0))));
        s.write(", ");
        s.writeInt(goal.minute);
    }
}

void MatchScreen::waitForKey() {
    g_.screen.fullWindow();
    promptKey(g_, "Press any key");
}

void playMatch(Game& g, int16_t opponentSlot) {
    MatchScreen screen(g);
    playMatch(g.state, g.random, opponentSlot, &screen);
}

}  // namespace pm
