/*
 * Sets up a new game by alternating dialogs and rules, each answer reaching the state before the
 * next rule needs it.
 */
#include "app/new_game.h"

#include "rules/career/new_career.h"
#include "rules/transfers/transfer_list.h"
#include "screens/career/contract_screens.h"
#include "screens/career/new_game_dialogs.h"

namespace pm {

void setUpNewGame(Game& g) {
    GameState& st = g.state;
    startCareer(st, g.random);
    st.difficulty = static_cast<int16_t>(chooseDifficulty(g));
    takeChosenClub(st, g.random, g.files, chosenClubRecord(g.random, chooseClub(g)));
    showPleaseWait(g);
    buildNewLeague(st, g.random, g.files);
    generateTransferList(st, g.random);
    // The season is opened first, and its result is what the contract screen shows.
    showNewContract(g, openFirstSeason(st, g.random));
}

}  // namespace pm
