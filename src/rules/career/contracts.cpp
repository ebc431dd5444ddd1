#include "rules/career/contracts.h"

#include <string_view>

#include "rules/career/chairman.h"
#include "rules/competitions/fixtures.h"
#include "screens/players/squad_screen.h"
#include "rules/players/player_rules.h"
#include "rules/players/team_ratings.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr char pound = '\x9C';

// The light grey box with a white single frame and a shadow of every contract
// screen.
void contractBox(Screen& sc, int x, int y, int width, int height) {
    drawBox(sc, x, y, width, height, colour::lightGrey, colour::white, frame::single, true);
}

void writeAt(Screen& sc, int x, int y, int colour, std::string_view text) {
    sc.gotoXY(x, y);
    sc.textColor(colour);
    sc.write(text);
}

void writeClubName(Screen& sc, const Team& club) {
    sc.textColor(club.colour);
    sc.write(club.name.view());
}

const Team& userClub(const GameState& s) { return s.teams[s.userDivision][s.userSlot]; }

constexpr std::string_view offerDivisionNames[divisionCount] = {"The Premier League", "Division One",
                                                                "Division Two", "Division Three"};

// "Your current contract with" / the club " has ended." in the box at (25, 5).
void showContractEnded(Game& g) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    contractBox(sc, 25, 5, 30, 4);
    sc.window(26, 6, 54, 8);
    writeAt(sc, 2, 1, colour::black, "Your current contract with");
    sc.gotoXY(2, 2);
    writeClubName(sc, userClub(g.state));
    sc.textColor(colour::black);
    sc.write(" has ended.");
}

// The box of an offer and of the extension, at (19, 10), its window set.
void openOfferBox(Screen& sc) {
    contractBox(sc, 19, 10, 43, 6);
    sc.window(20, 11, 61, 15);
}

void presentOffer(Game& g, const ContractOffer& offer) {
    Screen& sc = g.screen;
    openOfferBox(sc);
    writeAt(sc, 2, 1, colour::black, "You have been offered a ");
    sc.writeInt(offer.years);
    sc.write(" year contract");
    writeAt(sc, 2, 2, colour::black, "as the manager of : ");
    writeClubName(sc, g.state.teams[offer.division][offer.slot]);
    writeAt(sc, 2, 4, colour::black, "Who are currently in ");
    sc.write(offerDivisionNames[offer.division]);

    contractBox(sc, 24, 19, 33, 3);
    sc.window(25, 20, 56, 21);
    sc.textColor(colour::red);
    sc.write(" Do You Wish To Accept (Y/N) ?");
}

// Y or y accepts, N or n declines; other keys are passed over.
bool readYesNo(Game& g) {
    for (;;) {
        const int k = readFullKey(g);
        if (k == 'Y' || k == 'y') return true;
        if (k == 'N' || k == 'n') return false;
    }
}

void extendContract(Game& g, int finalPosition) {
    GameState& s = g.state;
    Screen& sc = g.screen;
    showContractEnded(g);
    s.contractYears = static_cast<int16_t>(extensionYears(finalPosition));
    openOfferBox(sc);
    sc.gotoXY(2, 1);
    writeClubName(sc, userClub(s));
    sc.textColor(colour::black);
    // "your" goes to the second line: a long club name would otherwise
    // carry the sentence over the box's frame.
    sc.write(" have decided to extend");
    writeAt(sc, 2, 2, colour::black, "your contract by ");
    sc.writeInt(s.contractYears);
    sc.write(" years.");
    pressAnyKey(g);
}

}  // namespace

void showNewContract(Game& g, int division, int slot) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    drawBackdrop(sc);
    contractBox(sc, 5, 3, 41, 7);
    sc.window(6, 4, 45, 9);
    writeAt(sc, 2, 1, colour::black, "You have been given a ");
    sc.writeInt(s.contractYears);
    sc.write(" year contract");
    writeAt(sc, 2, 2, colour::black, "as the manager of : ");
    writeClubName(sc, s.teams[division][slot]);
    writeAt(sc, 2, 4, colour::black, "You have been given  ");
    sc.write(pound);
    sc.write(' ');
    sc.textColor(colour::red);
    sc.writeInt(s.bankBalance);
    writeAt(sc, 2, 5, colour::black, "to spend on the club.     Good Luck!!");

    sc.fullWindow();
    showSquadList(g, 51);
    showTeamRatings(g, 8, 13, slot, division);
    pressAnyKey(g);
}

bool drawContractOffer(Random& r, int oldDivision, int finalPosition, ContractOffer& offer) {
    // The draws are made one after the other, each only when the one before
    // it has let the offer through.
    if (finalPosition <= 4 && r.random(20) != 1) {
        offer.years = static_cast<int16_t>(2 + r.random(2));
        const int division = oldDivision - 1 - r.random(2);
        offer.division = static_cast<int16_t>(division < 0 ? 0 : division);
        offer.slot = static_cast<int16_t>(r.random(clubsPerDivision) + 1);
        return true;
    }
    if (finalPosition <= 11 && r.random(15) != 1) {
        const int first = r.random(2);
        offer.years = static_cast<int16_t>(first + r.random(2) + 1);
        const int division = oldDivision - r.random(2);
        offer.division = static_cast<int16_t>(division < 0 ? 0 : division);
        offer.slot = static_cast<int16_t>(r.random(clubsPerDivision) + 1);
        return true;
    }
    return false;
}

int extensionYears(int finalPosition) { return 1 + (finalPosition <= 9 ? 1 : 0) + (finalPosition <= 3 ? 1 : 0); }

void endOfContract(Game& g, int oldDivision, int finalPosition) {
    GameState& s = g.state;
    showContractEnded(g);

    ContractOffer offer;
    bool offered = false;
    for (int attempt = 1; attempt <= 2 && s.contractYears <= 0; ++attempt) {
        ContractOffer drawn;
        if (drawContractOffer(g.random, oldDivision, finalPosition, drawn)) {
            offer = drawn;
            offered = true;
        }
        // Without a new offer the one declined before is made again.
        if (!offered) continue;
        presentOffer(g, offer);
        if (readYesNo(g)) takeOverClub(g, offer.division, offer.slot, offer.years);
    }

    if (s.contractYears <= 0) extendContract(g, finalPosition);
}

void takeOverClub(Game& g, int division, int slot, int years) {
    GameState& s = g.state;
    s.userSlot = static_cast<int16_t>(slot);
    s.userDivision = static_cast<int16_t>(division);
    s.opponentDivision = s.userDivision;

    buildInitialSquad(s, g.random, g.files, s.teams[s.userDivision][s.userSlot].recordNo);
    // The new squad stands in position order already; this counts its
    // defenders, midfielders and attackers for the match.
    orderSquad(s);
    computeTeamRatings(s, s.userSlot);
    s.contractYears = static_cast<int16_t>(years);
    setLeagueOpponent(s, s.week);

    const int below = 3 - s.userDivision;
    s.groundCapacity = 8000 + 3000 * below;

    s.youthInvestment = 0;
    s.sponsorship = 0;
    s.pendingLoan = 0;
    s.loansReceived = 0;
    s.feesReceivedPending = 0;
    s.transferFeesReceived = 0;
    s.feesPaidPending = 0;
    s.transferFeesPaid = 0;
    s.pendingRepayment = 0;
    s.bankRepayment = 0;
    s.attendance = 0;
    s.gateReceipts = 0;
    s.wages = 0;
    s.repaymentsLeft = 0;
    s.groundWorksCost = 0;
    s.groundMaintenance = 0;
    s.interest = 0;

    const int crowdShare = 4 - s.userDivision;
    s.supporters = 2500 * crowdShare + g.random.random(250 * crowdShare);

    constexpr int32_t startingMoney[divisionCount] = {2000000, 1000000, 750000, 500000};
    s.bankBalance = startingMoney[s.userDivision];
    s.broughtForward = s.bankBalance;

    showNewContract(g, s.userDivision, s.userSlot);
    updateChairmanLines(s, g.random);
}

void showSackedScreen(Game& g) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    contractBox(sc, 22, 8, 38, 8);
    sc.window(23, 9, 59, 15);
    writeAt(sc, 6, 1, colour::red, "YOU HAVE BEEN SACKED!!!!!!");
    writeAt(sc, 2, 3, colour::yellow, "The board have not been happy with");
    writeAt(sc, 2, 4, colour::yellow, "the teams performance.");
    writeAt(sc, 2, 6, colour::yellow, "You have been given the boot.");
    pressAnyKey(g);
}

void showPleaseWait(Game& g) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    contractBox(sc, 32, 10, 17, 5);
    writeAt(sc, 33, 12, colour::black, " Please Wait..");
}

}  // namespace pm
