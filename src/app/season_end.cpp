/*
 * Closes a season and settles an expired contract, with the SeasonEnd result carrying the old
 * season's figures past the changes made to the state.
 */
#include "app/season_end.h"

#include "rules/career/contracts.h"
#include "rules/competitions/end_of_season.h"
#include "screens/competitions/league_table_screen.h"
#include "screens/career/contract_screens.h"
#include "screens/competitions/end_of_season_screen.h"

namespace pm {

void endSeason(Game& g) {
    GameState& s = g.state;
    const SeasonEnd end = closeSeason(s, g.random);
    showEndOfSeason(g, end);
    showSeasonNews(g, end);
    showLeagueTable(g);  // the final tables
    // Comes after the final tables, which would otherwise show the clubs already moved.
    promoteAndRelegate(s);
    showSeasonTicketSales(g, end.ticketSales);
    if (contractHasRunOut(s)) endOfContract(g, end.division, end.finalPosition);
    startNewSeason(s, g.random);
}

void endOfContract(Game& g, int oldDivision, int finalPosition) {
    GameState& s = g.state;
    showContractEnded(g);
    ContractOffer offer;
    // An accepted offer makes contractYears positive and so stops the loop; a chance without an
    // offer is still used up.
    for (int chance = 1; chance <= 2 && s.contractYears <= 0; ++chance) {
        if (!nextContractOffer(g.random, oldDivision, finalPosition, offer)) continue;
        if (askToAcceptOffer(g, offer))
            showNewContract(g, takeOverClub(s, g.random, g.files, offer.division, offer.slot, offer.years));
    }
    if (s.contractYears <= 0) showContractExtended(g, extendContract(s, finalPosition));
}

}  // namespace pm
