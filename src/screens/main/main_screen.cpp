/*
 * Paints the main screen from the game state as separate boxes and reads no keys. drawMainScreen
 * draws the menu bars, then the boxes; each box ends with fullWindow, because the next gives its
 * corner in screen coordinates. The match box and the ratings panel both ask opponentTeam, so a
 * missing opponent leaves out its name and bars without stopping the rest. The helpers for the
 * balance column, bar length and round name compute values and touch no screen.
 */
#include "screens/main/main_screen.h"

#include "state/rounding.h"
#include "ui/division_names.h"
#include "ui/table_row.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr char barChar = '\xFE';

// A slot of -1 marks a week without an opponent.
bool hasMatch(const GameState& st) { return st.opponentSlot != -1; }

// Returns null for no match and also for a division or slot outside teams, so a caller has one
// pointer to test. Divisions count from 0, slots from 1.
const Team* opponentTeam(const GameState& st) {
    if (!hasMatch(st)) return nullptr;
    if (st.opponentDivision < 0 || st.opponentDivision >= divisionCount) return nullptr;
    if (st.opponentSlot < 1 || st.opponentSlot > clubsPerDivision) return nullptr;
    return &st.teams[st.opponentDivision][st.opponentSlot];
}

// The pointer to member lets one table serve the labels and either club's bars.
struct RatingRow {
    int row;
    const char* label;
    int16_t Team::*rating;
};

constexpr RatingRow ratingRows[7] = {
    {3, " GK ", &Team::keepingRating},  {4, " DF ", &Team::defenseRating},  {5, " MD ", &Team::midfieldRating},
    {6, " AT ", &Team::attackRating},   {8, " ML ", &Team::moraleRating},   {9, " ST ", &Team::strengthRating},
    {10, " AG ", &Team::aggressionRating},
};

// A scale of 20 from column 3 ends at 22 and one from 31 ends at 50, with the six-character label
// in columns 24 to 29 between them.
constexpr int userScaleColumn = 3;
constexpr int opponentScaleColumn = 31;

// One club's name and its seven bars over the grey scale.
void drawClubBars(Screen& s, const Team& team, int column) {
    s.gotoXY(column, 2);
    s.textColor(team.colour);
    s.write(team.name.view());
    s.textColor(colour::yellow);
    for (const RatingRow& r : ratingRows) {
        s.gotoXY(column, r.row);
        // Covers the left part of the 20 grey marks, which must already be there: a rating of 60
        // gives 12 yellow marks and leaves 8 grey.
        s.writeRepeated(barChar, ratingBarLength(team.*r.rating));
    }
}

}  // namespace

int bankBalanceColumn(int32_t balance) {
    // Nine characters fit between the pound sign and the frame; a longer
    // balance (a billion, or a debt of a hundred million) starts further left
    // and ends next to the frame instead of running over it.
    const int length = decimalWidth(balance);
    // Nine characters from column 5 end at 13, and 14 - length keeps that end: ten characters
    // start at 4, eleven at 3.
    return length <= 9 ? 5 : 14 - length;
}

// A rating of 3 rounds up to one mark and 2 rounds down to none. Above the scale the result is
// cut: 110 gives 22, shown as 20.
int ratingBarLength(int rating) {
    if (rating <= 0) return 0;
    const int bars = roundedQuotient(rating, 5);
    return bars > 20 ? 20 : bars;
}

PString<15> cupRoundText(int round) {
    switch (round) {
        case 5: return "Qtr-Fnl";
        case 6: return "Semi's";
        case 7: return "Final";
        default: {
            PString<15> text = "Round ";
            char digits[12];
            int n = 0;
            long m = round < 0 ? -static_cast<long>(round) : round;
            // Digits come out lowest first and are appended in reverse: 12 is stored as '2', '1'
            // and reads "Round 12". The do loop runs once even for 0, which gives "Round 0".
            do {
                digits[n++] = static_cast<char>('0' + m % 10);
                m /= 10;
            } while (m != 0);
            if (round < 0) text.append('-');
            while (n > 0) text.append(digits[--n]);
            return text;
        }
    }
}

void drawNextMatchBox(Game& g) {
    Screen& s = g.screen;
    const GameState& st = g.state;
    drawPanel(s, 5, 4, 19, 7);
    s.window(5, 4, 25, 11);
    drawPanelDivider(s, 1, 3, 19);
    s.gotoXY(2, 2);
    s.write("   Next Match");

    const Team* opponent = opponentTeam(st);
    s.textColor(colour::darkGrey);
    s.gotoXY(2, 4);
    // Without an opponent the cup heading is used even outside a cup week, and "No Match" goes
    // below it.
    if (st.cupWeek || !hasMatch(st)) {
        s.write("FA Cup - ");
        s.write(cupRoundText(st.cupRound).view());
    } else {
        s.write(' ');
        writeCentredDivisionName(s, st.userDivision, false);
        s.write(' ');
    }
    s.gotoXY(5, 5);
    if (!hasMatch(st))
        s.write("No Match");
    else
        s.write(st.homeMatch ? "At Home To" : "  Away To");

    if (opponent != nullptr) {
        s.gotoXY(3, 6);
        s.textColor(opponent->colour);
        // Centres the name in 15 columns: nine letters get (15 - 9) / 2 = 3 blanks and start at
        // column 6.
        writeBlanks(s, (15 - opponent->name.length()) / 2);
        s.write(opponent->name.view());
    }
    s.fullWindow();
}

void drawRatingsPanel(Game& g) {
    Screen& s = g.screen;
    const GameState& st = g.state;
    openPanelOverFrame(s, 14, 13, 52, 11);
    // Both grey scales are drawn even without an opponent, whose side then stays grey. They come
    // before drawClubBars, which writes over them.
    for (const RatingRow& r : ratingRows) {
        writeAt(s, 24, r.row, colour::black, '\xC4');
        s.write(r.label);
        s.write('\xC4');
        writeRepeatedAt(s, userScaleColumn, r.row, colour::darkGrey, barChar, 20);
        writeRepeatedAt(s, opponentScaleColumn, r.row, colour::darkGrey, barChar, 20);
    }
    drawClubBars(s, st.teams[st.userDivision][st.userSlot], userScaleColumn);
    if (const Team* opponent = opponentTeam(st)) drawClubBars(s, *opponent, opponentScaleColumn);
    s.fullWindow();
}

void drawBankBox(Game& g) {
    Screen& s = g.screen;
    openPanelOverFrame(s, 58, 8, 14, 4);
    writeAt(s, 2, 2, colour::black, "Bank Balance");
    writeAt(s, 3, 3, colour::black, '\x9C');
    s.textColor(colour::red);
    s.gotoXY(5, 3);
    writeBlanks(s, 9);
    s.gotoXY(bankBalanceColumn(g.state.bankBalance), 3);
    s.writeInt(g.state.bankBalance);
    s.fullWindow();
}

void drawLeagueLine(Game& g) {
    Screen& s = g.screen;
    const GameState& st = g.state;
    openPanelOverFrame(s, 27, 3, 50, 4);
    writeClubTableLine(s, st, st.userDivision, st.userSlot);
    s.fullWindow();
}

void drawMainScreen(Game& g) {
    drawMenuBars(g);
    drawNextMatchBox(g);
    drawRatingsPanel(g);
    drawBankBox(g);
    drawLeagueLine(g);
    g.screen.fullWindow();
}

}  // namespace pm
