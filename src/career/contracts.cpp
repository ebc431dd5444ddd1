/*
 * Keeps a contract from running out, while club, screen and generator stay untouched.
 */
#include "career/contracts.h"

namespace pm {

void showNewContract(Game& g, int division, int slot) { (void)g, (void)division, (void)slot; }
void endOfContract(Game& g, int oldDivision, int finalPosition) {
    (void)oldDivision, (void)finalPosition;
    // Only an expired contract is raised: 0 or -1 becomes 1, but 3 stays 3.
    if (g.state.contractYears <= 0) g.state.contractYears = 1;
}
bool drawContractOffer(Random& r, int oldDivision, int finalPosition, ContractOffer& offer) {
    (void)r, (void)oldDivision, (void)finalPosition, (void)offer;
    // The offer is not filled in, so callers must not read it after false.
    return false;
}
// Each comparison adds 0 or 1: third place gives 3 years, ninth 2, tenth 1.
int extensionYears(int finalPosition) { return 1 + (finalPosition <= 9) + (finalPosition <= 3); }
void takeOverClub(Game& g, int division, int slot, int years) { (void)g, (void)division, (void)slot, (void)years; }
void showSackedScreen(Game& g) { (void)g; }
void showPleaseWait(Game& g) { (void)g; }

}  // namespace pm
