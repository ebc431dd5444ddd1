/*
 * Carries a game from start-up through the menu loop to the closing screen. New and saved games
 * differ only in how the state is filled; both then pass through mainLoop and endGame. The loop
 * stores each choice in menuChoice and hands it to runCommand, and everything the steps share lies
 * in g.state. A sacking is only flagged by the rules, and mainLoop turns it into gameOver once the
 * running command has returned.
 */
#include "app/main_loop.h"

#include "app/season_end.h"
#include "screens/club/bank_screen.h"
#include "screens/club/finance_screen.h"
#include "rules/club/training.h"
#include "screens/club/training_screen.h"
#include "rules/club/youth_and_ground.h"
#include "screens/club/general_screen.h"
#include "screens/club/youth_arrival_screen.h"
#include "rules/players/team_selection.h"
#include "screens/competitions/fixtures_screen.h"
#include "screens/competitions/league_table_screen.h"
#include "screens/competitions/teams_menu.h"
#include "state/league_data.h"
#include "screens/main/main_screen.h"
#include "screens/main/quit_question.h"
#include "app/new_game.h"
#include "app/saved_game.h"
#include "screens/career/contract_screens.h"
#include "screens/players/squad_screen.h"
#include "ui/squad_widgets.h"
#include "app/week.h"
#include "platform/keys.h"
#include "screens/presentation/help_pages.h"
#include "screens/presentation/title_screen.h"
#include "screens/save/save_screen.h"
#include "rules/transfers/transfer_list.h"
#include "screens/transfers/transfer_market.h"
#include "ui/toolkit.h"

namespace pm {

void runGame(Game& g) { runGame(g, nullptr); }

namespace {

// A saved game's state brought to the main menu: the menu items, which the
// save does not hold, then the menu until the game ends.
void playOnSavedGame(Game& g) {
    initMenuItems(g.state);
    // A flag left set would end mainLoop after its first command and bring up the sacked screen.
    g.state.sacked = false;
    mainLoop(g);
    endGame(g);
}

}  // namespace

void runGame(Game& g, const char* savePath) {
    // A save taken up after the title already has the fixture grid read.
    if (startGame(g, savePath)) {
        // This runs its own menu loop and ending, so falling through would play a second round of
        // both.
        playOnSavedGame(g);
        return;
    }
    mainLoop(g);
    endGame(g);
}

// The caller must already have put the saved game into g.state; only what the save lacks is added
// here.
void continueGame(Game& g) {
    loadFixtures(g.state, g.files);
    playOnSavedGame(g);
}

bool startGame(Game& g, const char* savePath) {
    // The generator has been seeded by the caller before the game starts.
    Screen& s = g.screen;
    s.fullWindow();
    s.setTextAttr(colour::lightGrey);
    s.clrScr();
    initMenuItems(g.state);
    showTitle(g);
    // Has to come before takeSavedGame, which copies this grid to check the save against.
    loadFixtures(g.state, g.files);
    // A refused, damaged or absent save leaves the state as it was, so the new game below can
    // start from it.
    if (savePath != nullptr && takeSavedGame(g, savePath)) return true;
    setUpNewGame(g);
    g.state.sacked = false;
    g.state.menuChoice = 1;
    return false;
}

void mainLoop(Game& g) {
    GameState& st = g.state;
    while (!st.gameOver) {
        drawBackdrop(g.screen);
        drawMainScreen(g);
        chooseMenuItem(g, st.menuChoice);
        runCommand(g, st.menuChoice);
        // Tested after the command, so a season end that brings the sack still runs through to its
        // last step.
        if (st.sacked) st.gameOver = true;
    }
}

void endGame(Game& g) {
    if (g.state.sacked) showSackedScreen(g);
    Screen& s = g.screen;
    s.fullWindow();
    s.textColor(colour::lightGrey);
    s.textBackground(colour::black);
    s.clrScr();
}

void runCommand(Game& g, int choice) {
    GameState& st = g.state;
    switch (choice) {
        case command::squad: squadScreen(g); break;
        case command::training:
            if (st.trainingDays > 0) {
                showTrainingScreen(g);
            } else {
                showNotice(g, 24, 9, 33, {26, " There Are No Training Days"}, {26, " Left Until Your Next Match"});
            }
            break;
        case command::save: saveGame(g); break;
        case command::general: showGeneralScreen(g); break;
        case command::finance: showFinanceScreen(g); break;
        case command::league: showLeagueTable(g, true); break;
        case command::play: playCommand(g); break;
        case command::bank: showBank(g); break;
        case command::transfers:
            // Room is judged by the last slot alone: the squad is expected to fill without gaps,
            // so a player in slot squadSize means it is full.
            if (isEmptySlot(st.Squad[squadSize])) {
                showTransferMarket(g);
                // Checked on leaving the market: three deals keep it open, a fourth closes it.
                if (st.dealsThisWeek > 3) st.marketOpen = false;
            } else {
                showNotice(g, 26, 9, 29, {30, "You Have A Full Squad"}, {30, "  Of Twenty Players"});
            }
            break;
        case command::teams: showTeamsMenu(g); break;
        case command::fixtures: showFixtures(g, st.week, st.userDivision); break;
        case command::help: showHelp(g, st.sponsorBonus); break;
        case command::quit: confirmQuit(g); break;
        default: break;
    }
}

void playCommand(Game& g) {
    GameState& st = g.state;
    // An injured player holds up the week only while a fit eleven could be picked instead. Without
    // that second test a squad with too few fit players could never play on.
    if (anyInjuredInTeam(st) && fitElevenPossible(st)) {
        showNotice(g, 26, 9, 29, {30, "A Member Of Your Team"}, {30, "     Is Injured!"});
        squadScreen(g);
        return;
    }
    // Must precede the week, since afterPlayedWeek renews the training days.
    restUnusedDays(st, g.random);
    playWeek(g);
    afterPlayedWeek(g);
}

void afterPlayedWeek(Game& g) {
    GameState& st = g.state;
    openNextWeek(st);
    refreshListPlace(st, g.random);
    // The calendar has already moved on here: after week 38 the number is 39, which ends the
    // season. The youth team gets its chance only in weeks that do not.
    if (st.week > seasonWeeks) {
        endSeason(g);
    } else if (youthTeamHasAChance(st)) {
        showYouthArrival(g, youthPlayerComesUp(st, g.random));
    }
}

}  // namespace pm
