/*
 * Passes investments through unchanged and lets no ground works be added, so neither the state nor
 * an order is altered.
 */
#include "club/youth_and_ground.h"

namespace pm {

int16_t raiseYouthInvestment(int16_t v) { return v; }
int16_t lowerYouthInvestment(int16_t v) { return v; }
// The order starts from the cost already held in the state.
GroundWorksOrder startGroundWorks(const GameState& s) { return {0, s.groundWorksCost}; }
WorksStep addGroundWorks(const GameState& s, GroundWorksOrder& order) {
    (void)s;
    (void)order;
    // The caller is told at the first step that the limit is reached, and the order keeps its
    // values.
    return WorksStep::maxCapacity;
}
void removeGroundWorks(GroundWorksOrder& order) { (void)order; }
void confirmGroundWorks(GameState& s, const GroundWorksOrder& order) {
    (void)s;
    (void)order;
}
int youthDrawCount(int16_t investment) {
    (void)investment;
    // With zero draws, a loop over this count never runs its body.
    return 0;
}
bool youthDrawSucceeds(Game& g) {
    (void)g;
    return false;
}
void makeYouthPlayer(Game& g, int slot) {
    (void)g;
    (void)slot;
}
void youthPlayerComesUp(Game& g) { (void)g; }
void showGeneralScreen(Game& g) { (void)g; }
void drawGeneralKeys(Screen& screen) { (void)screen; }
void drawEntryKeys(Screen& screen) { (void)screen; }
void showCapacityPanel(Game& g) { (void)g; }
void editYouthInvestment(Game& g) { (void)g; }
void orderGroundWorks(Game& g) { (void)g; }

}  // namespace pm
