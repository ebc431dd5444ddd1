/*
 * Paints the boxes of a manager's contract and waits for a key where a box needs one. No function
 * here assigns to the game state: the offer's Y/N goes back to the caller, who has to act on it.
 * The ended-contract panel fills rows 5 to 8 and the offer box rows 10 to 15, so the box can open
 * while the panel stays in view. Coordinates after openPanel count from inside the newly opened
 * box.
 */
#include "screens/career/contract_screens.h"

#include <string_view>

#include "ui/division_names.h"
#include "ui/squad_widgets.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// Code page 437 has the pound sign at this byte; a literal sign in the source could turn into
// other bytes.
constexpr char pound = '\x9C';

// Leaves the text in the club's own colour, so a caller that goes on writing must set its colour
// again.
void writeClubName(Screen& sc, const Team& club) {
    sc.textColor(club.colour);
    sc.write(club.name.view());
}

const Team& userClub(const GameState& s) { return s.teams[s.userDivision][s.userSlot]; }

// The box of an offer and of the extension, at (19, 10), its window set.
void openOfferBox(Screen& sc) {
    openPanel(sc, 19, 10, 43, 6);
}

}  // namespace

void showContractEnded(Game& g) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    openPanel(sc, 25, 5, 30, 4);
    writeAt(sc, 2, 1, colour::black, "Your current contract with");
    sc.gotoXY(2, 2);
    writeClubName(sc, userClub(g.state));
    sc.textColor(colour::black);
    sc.write(" has ended.");
}

bool askToAcceptOffer(Game& g, const ContractOffer& offer) {
    Screen& sc = g.screen;
    openOfferBox(sc);
    writeAt(sc, 2, 1, colour::black, "You have been offered a ");
    sc.writeInt(offer.years);
    sc.write(" year contract");
    writeAt(sc, 2, 2, colour::black, "as the manager of : ");
    writeClubName(sc, g.state.teams[offer.division][offer.slot]);
    writeAt(sc, 2, 4, colour::black, "Who are currently in ");
    writeDivisionInSentence(sc, offer.division);

    // The question goes into a second box below the first; from here on the window is this one,
    // and the offer stays readable above it.
    openPanel(sc, 24, 19, 33, 3);
    sc.textColor(colour::red);
    sc.write(" Do You Wish To Accept (Y/N) ?");
    return readYesNo(g);
}

void showContractExtended(Game& g, int years) {
    Screen& sc = g.screen;
    // This must come before the extension's box: it repaints the backdrop and would wipe out a box
    // already drawn.
    showContractEnded(g);
    openOfferBox(sc);
    sc.gotoXY(2, 1);
    writeClubName(sc, userClub(g.state));
    sc.textColor(colour::black);
    // "your" goes to the second line: a long club name would otherwise
    // carry the sentence over the box's frame.
    sc.write(" have decided to extend");
    writeAt(sc, 2, 2, colour::black, "your contract by ");
    sc.writeInt(years);
    sc.write(" years.");
    pressAnyKey(g);
}

void showNewContract(Game& g, const NewContract& terms) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    openPanel(sc, 5, 3, 41, 7);
    writeAt(sc, 2, 1, colour::black, "You have been given a ");
    sc.writeInt(terms.years);
    sc.write(" year contract");
    writeAt(sc, 2, 2, colour::black, "as the manager of : ");
    writeClubName(sc, g.state.teams[terms.division][terms.slot]);
    writeAt(sc, 2, 4, colour::black, "You have been given  ");
    sc.write(pound);
    sc.write(' ');
    sc.textColor(colour::red);
    sc.writeInt(terms.money);
    writeAt(sc, 2, 5, colour::black, "to spend on the club.     Good Luck!!");

    // Drops the terms panel's window so that the squad list and the ratings are not confined to
    // it.
    sc.fullWindow();
    showSquadList(g, 51);
    // The slot comes before the division here, the reverse of the order in teams[division][slot].
    showTeamRatings(g, 8, 13, terms.slot, terms.division);
    pressAnyKey(g);
}

void showSackedScreen(Game& g) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    openPanel(sc, 22, 8, 38, 8);
    writeAt(sc, 6, 1, colour::red, "YOU HAVE BEEN SACKED!!!!!!");
    writeAt(sc, 2, 3, colour::yellow, "The board have not been happy with");
    writeAt(sc, 2, 4, colour::yellow, "the teams performance.");
    writeAt(sc, 2, 6, colour::yellow, "You have been given the boot.");
    pressAnyKey(g);
}

void showPleaseWait(Game& g) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    // drawPanel sets no window, unlike openPanel, so the text is placed by screen position: row 12
    // is the middle of rows 10 to 14.
    drawPanel(sc, 32, 10, 17, 5);
    writeAt(sc, 33, 12, colour::black, " Please Wait..");
}

}  // namespace pm
