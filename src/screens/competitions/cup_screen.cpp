/*
 * Lays out the ties of a cup round and waits for Esc. showCupResults draws the frames and round
 * title once, then takes one of two paths: up to eight ties fill a single page, more are paged and
 * redrawn after each accepted key. Both build their lines with writeTieLine, which relies on
 * writeClubName for columns of equal width. The text colour and full window are put back at the
 * end.
 */
#include "screens/competitions/cup_screen.h"

#include "platform/keys.h"
#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// Pads the name to 15 columns, with the blanks in front when right-aligned and behind otherwise. A
// reference that isClub rejects gets Name{} instead, so teams is not indexed with it.
void writeClubName(Screen& sc, const GameState& s, const ClubRef& c, bool rightAligned) {
    const Name name = isClub(c) ? s.teams[c.division][c.slot].name : Name{};
    if (rightAligned) writeBlanks(sc, 15 - name.length());
    sc.write(name.view());
    if (!rightAligned) writeBlanks(sc, 15 - name.length());
}

// " home h - a away", the names in 15 columns each.
void writeTieLine(Screen& sc, const GameState& s, const CupRoundResults& played, int tie) {
    sc.write(' ');
    writeClubName(sc, s, played.home[tie], true);
    sc.write(' ');
    sc.writeInt(played.scores[tie].home);
    sc.write(" - ");
    sc.writeInt(played.scores[tie].away);
    sc.write(' ');
    writeClubName(sc, s, played.away[tie], false);
}

}  // namespace

void showCupResults(Game& g, const CupRoundResults& played) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    const int n = played.ties;

    drawBackdrop(sc);
    writeEscKeyHelp(sc);
    drawPanel(sc, 31, 4, 20, 3);
    drawPanel(sc, 21, 9, 41, 10);
    sc.window(32, 5, 52, 8);
    sc.textColor(colour::red);
    sc.write(" FA Cup - Round ");
    sc.writeInt(played.round);

    if (n <= 8) {
        sc.window(22, 10, 63, 20);
        sc.textColor(colour::black);
        for (int t = 1; t <= n; ++t) {
            if (t > 1) sc.writeLn();
            writeTieLine(sc, s, played, t);
        }
        for (;;) {
            const int k = readFullKey(g);
            if (k == key::esc) break;
        }
    } else {
        writeBrowseKeyHelp(sc, "Results");
        int first = 1;
        for (;;) {
            sc.window(22, 10, 63, 20);
            sc.textColor(colour::black);
            for (int t = first; t <= first + 7 && t <= n; ++t) {
                if (t > first) sc.writeLn();
                writeTieLine(sc, s, played, t);
                writeBlanks(sc, 39 - (sc.whereX() - 1));  // a two-digit line shown before leaves nothing
            }
            int k = 0;
            do {
                k = readFullKey(g);
            } while (k != key::esc && k != key::upArrow && k != key::downArrow);
            if (k == key::esc) break;
            first += k == key::downArrow ? 8 : -8;
            // With 16 ties, Up from tie 1 gives -7 and lands on 16 - 7 = 9, the last eight; Down
            // from 9 gives 17 and returns to 1.
            if (first < 1) first = n - 7;
            if (first >= n) first = 1;
        }
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace pm
