/*
 * Lets the user browse the transfer list by position and bid for one player. The list is kept by
 * slot, not by position, so a row on the screen is turned into a slot by counting matching
 * players, and drawing and selection must count in the same order. The market loop holds the tab,
 * the row and the slot, and on Enter hands the slot to the bidding screen. That screen adjusts a
 * price, settles it through the rules code and shows the answer; both then go back to the caller
 * rather than to the list.
 */
#include "screens/transfers/transfer_market.h"

#include <string_view>

#include "platform/keys.h"
#include "rules/transfers/bids.h"
#include "ui/key_bar.h"
#include "ui/squad_widgets.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// Where the market screen puts its pieces.
constexpr int cardX = 6, cardY = 2;
// drawMarketRow finds its rows from these constants, so a list whose rows are to be highlighted
// must be drawn at listX.
constexpr int listX = 8, listY = 13, listWidth = 44, listHeight = 11;
constexpr int tabX = 61;

constexpr char pound = static_cast<char>(0x9C);

// Writes at a place in the offer panel, whose window must be the current one. A shorter number
// does not wipe the digits of a longer one; the caller does that.
void writeBid(Screen& sc, int32_t bid) {
    sc.gotoXY(6, 3);
    sc.textColor(colour::red);
    sc.writeInt(bid);
}

void showBidOutcome(Game& g, const Player& p, int32_t bid, bool accepted) {
    Screen& sc = g.screen;
    sc.textColor(colour::lightGrey);
    // The offer panel's window is still set here, and the backdrop needs the whole screen.
    sc.fullWindow();
    drawBackdrop(sc);
    drawPanel(sc, 23, 8, 34, 7);
    // From here to the next fullWindow the coordinates count from the panel's corner.
    sc.window(23, 8, 60, 15);
    sc.textBackground(colour::lightGrey);
    if (accepted) {
        writeAt(sc, 9, 2, colour::black, "Your Bid Of \x9C ");
        sc.textColor(colour::red);
        sc.writeInt(bid);
        writeAt(sc, 10, 3, colour::black, "Has Been Accepted");
        writeAt(sc, 13, 5, colour::yellow, p.name.view());
        writeAt(sc, 8, 6, colour::black, "Has Joined Your Squad");
    } else {
        writeAt(sc, 9, 3, colour::black, "Your Bid Of \x9C ");
        sc.textColor(colour::red);
        sc.writeInt(bid);
        writeAt(sc, 10, 5, colour::black, "Has Been Rejected");
    }
    sc.fullWindow();
    pressAnyKey(g);
}

void drawClosedMarket(Game& g) {
    Screen& sc = g.screen;
    drawPanel(sc, 27, 10, 26, 4);
    sc.textBackground(colour::lightGrey);
    writeAt(sc, 29, 11, colour::red, "The Transfer Market Is");
    writeAt(sc, 29, 12, colour::red, "   Currently Closed");
    // Other keys are read and dropped.
    while (readFullKey(g) != key::esc) {
    }
}

void drawMarketKeyHelp(Screen& sc) {
    writeKeyDivider(sc);
    writeKeyHelps(sc, {{"\x18\x19", " - Player   "}, {"\x1A\x1B", " - Position   "}, {"Enter", " - Bid"}});
}

// Puts the background back to light grey afterwards, so that the highlight's brown does not spread
// to the next text written.
void highlightRow(Game& g, int n, int slot) {
    g.screen.textColor(colour::lightGrey);
    g.screen.textBackground(colour::brown);
    drawMarketRow(g, n, slot);
    g.screen.textBackground(colour::lightGrey);
}

// Uses the colours drawMarketList gives a name, so a row that loses the highlight looks as it did
// when first drawn.
void plainRow(Game& g, int n, int slot) {
    g.screen.textColor(colour::yellow);
    g.screen.textBackground(colour::lightGrey);
    drawMarketRow(g, n, slot);
}

}  // namespace

// Anything other than 1 to 3 counts as goalkeeper, so callers have to keep the tab within 1 to 4
// themselves.
char tabPosition(int tab) {
    switch (tab) {
        case 1: return attacker;
        case 2: return midfielder;
        case 3: return defender;
        default: return goalkeeper;
    }
}

int listedWithPosition(const GameState& s, char position) {
    int count = 0;
    for (int i = 1; i <= transferListSize; ++i)
        if (s.TransferList[i].position == position) ++count;
    return count;
}

// If slots 1, 4 and 7 hold the attackers, n = 2 on tab 1 gives slot 4. An n below 1 or beyond the
// last match gives 0.
int16_t nthListedPlayer(const GameState& s, int n, int tab) {
    const char position = tabPosition(tab);
    // Goes up on matching players alone, because && skips the increment for the others.
    int count = 0;
    for (int i = 1; i <= transferListSize; ++i)
        if (s.TransferList[i].position == position && ++count == n) return static_cast<int16_t>(i);
    return 0;
}

void drawPositionTab(Game& g, char position, bool selected) {
    Screen& sc = g.screen;
    // The labels stand at screen coordinates, and the caller may have left a smaller window set.
    sc.fullWindow();
    const int fg = selected ? colour::black : colour::darkGrey;
    sc.textBackground(selected ? colour::cyan : colour::lightGrey);
    switch (position) {
        case attacker: writeAt(sc, 63, 5, fg, " Attackers "); break;
        case midfielder: writeAt(sc, 63, 10, fg, "Midfielders"); break;
        case defender: writeAt(sc, 63, 15, fg, " Defenders "); break;
        case goalkeeper: writeAt(sc, 63, 20, fg, "Goalkeepers"); break;
        default: break;
    }
    sc.textBackground(colour::lightGrey);
}

void drawMarketList(Game& g, int x, char position) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    openPanelOverFrame(sc, x, listY, listWidth, listHeight);
    sc.textBackground(colour::lightGrey);
    // Where the list hangs from the player card's frame.
    writeAt(sc, 1, 1, colour::white, '\xC2');
    writeAt(sc, 33, 1, colour::white, '\xC1');
    writeAt(sc, 44, 1, colour::white, '\xC2');
    // Row 1 is the panel's frame, so the n-th player stands on row n + 1; drawMarketRow relies on
    // that.
    int row = 2;
    for (int i = 1; i <= transferListSize; ++i) {
        const Player& p = s.TransferList[i];
        if (p.position != position) continue;
        writeAt(sc, 3, row, positionColour(p.position), p.position);
        writeAt(sc, 5, row, colour::yellow, p.name.view());
        const ClubRef origin = s.transferOrigin[i];
        // The origin is used as an index into the teams, so it is checked first. A player whose
        // origin is out of range is listed without a club.
        if (origin.division >= 0 && origin.division < divisionCount && origin.slot >= 1 &&
            origin.slot <= clubsPerDivision) {
            const Team& club = s.teams[origin.division][origin.slot];
            writeAt(sc, 23, row, club.colour, club.name.view());
        }
        // Moves down for listed players only, which leaves no gaps for the slots of other
        // positions.
        ++row;
    }
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

void drawMarketRow(Game& g, int n, int slot) {
    Screen& sc = g.screen;
    // Slot 0 is what nthListedPlayer gives for an empty position, so highlighting a row there
    // draws nothing.
    if (slot < 1 || slot > transferListSize) return;
    sc.window(listX, listY, listX + listWidth, listY + listHeight);
    sc.gotoXY(5, n + 1);
    // The blanks give the row's background a fixed length of 15 cells, whatever the length of the
    // name.
    sc.write("               ");
    sc.gotoXY(5, n + 1);
    sc.write(g.state.TransferList[slot].name.view());
    sc.fullWindow();
}

void showTransferMarket(Game& g) {
    Screen& sc = g.screen;
    GameState& s = g.state;
    drawBackdrop(sc);
    sc.gotoXY(3, 1);
    writeKeyHelp(sc, "Esc", " - Main Menu   ");
    if (!s.marketOpen) {
        drawClosedMarket(g);
        leaveScreen(sc);
        return;
    }
    drawMarketKeyHelp(sc);

    drawPlayerCardFrame(g, cardX, cardY);
    drawMarketList(g, listX, attacker);
    // The boxes start on rows 4, 9, 14 and 19, three rows high, so the labels on rows 5, 10, 15
    // and 20 sit in their middle.
    for (int tab = 1; tab <= 4; ++tab) drawPanel(sc, tabX, 4 + 5 * (tab - 1), 15, 3);
    for (int tab = 1; tab <= 4; ++tab) drawPositionTab(g, tabPosition(tab), tab == 1);

    int tab = 1;
    int n = 1;
    int shownRow = 1;  // the row that carries the highlight
    // From here on slot has to follow n and tab: it picks the card shown and the player bid for.
    int slot = nthListedPlayer(s, n, tab);
    if (slot != 0) {
        showPlayerCardValues(g, cardX, cardY, s.TransferList[slot]);
        highlightRow(g, n, slot);
    }

    for (;;) {
        // Runs after the key below has moved n and slot. The old row is looked up again because
        // slot already names the new one.
        if (n != shownRow) {
            highlightRow(g, n, slot);
            plainRow(g, shownRow, nthListedPlayer(s, shownRow, tab));
            shownRow = n;
        }
        const int k = readFullKey(g);
        if (k == key::esc) break;
        // Enter leaves the market either way, since the bidding screen has drawn over it. With no
        // player in the position it just goes back.
        if (k == key::enter) {
            if (slot != 0) bidForPlayer(g, slot);
            break;
        }
        // The arrows have codes from 256 up; ordinary keys change nothing.
        if (k < 256) continue;
        if (k == key::leftArrow || k == key::rightArrow) {
            int next = tab + (k == key::rightArrow ? 1 : -1);
            // The tabs form a ring: left from 1 gives 4, and right from 4 gives 1.
            if (next < 1) next = 4;
            if (next > 4) next = 1;
            drawPositionTab(g, tabPosition(tab), false);
            drawPositionTab(g, tabPosition(next), true);
            tab = next;
            drawMarketList(g, listX, tabPosition(tab));
            // The new list is drawn without a highlight. Setting both rows to 1 keeps the top of
            // the loop from repainting a row number left over from the old tab.
            n = shownRow = 1;
            highlightRow(g, 1, nthListedPlayer(s, 1, tab));
        } else if (k == key::downArrow || k == key::upArrow) {
            const int count = listedWithPosition(s, tabPosition(tab));
            n += k == key::downArrow ? 1 : -1;
            // With three players, up from 1 goes to 3 and down from 3 goes to 1. A single player
            // stays on row 1 and nothing is repainted.
            if (n < 1) n = count;
            if (n > count) n = 1;
        }
        slot = nthListedPlayer(s, n, tab);
        if (slot != 0) showPlayerCardValues(g, cardX, cardY, s.TransferList[slot]);
    }
    leaveScreen(sc);
}

void bidForPlayer(Game& g, int slot) {
    Screen& sc = g.screen;
    GameState& s = g.state;
    if (slot < 1 || slot > transferListSize) return;
    // The main menu never opens the market with a full squad; without a free
    // slot there is nobody to bid for a player.
    if (firstEmptySquadSlot(s) == 0) return;
    // A copy, so the outcome box can still show this player whatever settling the bid does to the
    // slot.
    const Player p = s.TransferList[slot];

    sc.textBackground(colour::lightGrey);
    sc.clrScr();
    drawBackdrop(sc);
    writeKeyBar(sc, 3, {{"Esc", " - Main Menu   "}, {"\x18\x19", " - Select Price   "}, {"Enter", " - Bid"}});

    showPlayerCard(g, 16, 3, p);

    openPanelOverFrame(sc, 40, 17, 15, 4);
    sc.textBackground(colour::lightGrey);
    writeAt(sc, 6, 2, colour::black, "Offer");
    writeAt(sc, 4, 3, colour::black, pound);
    sc.write(' ');
    int32_t bid = startingBid(s, p);
    writeBid(sc, bid);

    for (;;) {
        const int k = readFullKey(g);
        if (k == key::esc) {
            leaveScreen(sc);
            return;
        }
        if (k == key::enter) break;
        int32_t next = bid;
        // The sum is made in 64 bits so that it cannot overflow. With 5500 in the bank a bid of
        // 5000 stays put, as 6000 is more than the balance.
        if (k == key::upArrow && static_cast<int64_t>(bid) + 1000 <= s.bankBalance) next = bid + 1000;
        // A bid of 1000 goes no lower, because the result must stay above 0.
        if (k == key::downArrow && static_cast<int64_t>(bid) - 1000 > 0) next = bid - 1000;
        if (next != bid) {
            bid = next;
            writeBid(sc, bid);
            // Going from 10000 to 9000 would leave the old last digit standing; the blank wipes
            // it.
            sc.write(' ');
        }
    }

    // Esc has already returned above, so a bid is settled only after Enter.
    const bool accepted = settleBid(s, g.random, slot, bid);
    showBidOutcome(g, p, bid, accepted);
    leaveScreen(sc);
}

}  // namespace pm
