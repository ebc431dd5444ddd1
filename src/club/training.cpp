/*
 * Leaves players and training days as they are, whatever kind or intensity is asked for.
 */
#include "club/training.h"

namespace pm {

std::string_view trainingKindLabel(int kind) {
    (void)kind;
    // A default view has a null data pointer, so use its length rather than reading it as a C
    // string.
    return {};
}
std::string_view intensityLabel(int intensity) {
    (void)intensity;
    return {};
}
int16_t trainPlayer(Game& g, int slot, int kind, int intensity) {
    (void)g;
    (void)slot;
    (void)kind;
    (void)intensity;
    return 0;
}
void runTraining(Game& g, int kind, int intensity) {
    (void)g;
    (void)kind;
    (void)intensity;
}
void showTrainingScreen(Game& g) { (void)g; }
void restUnusedDays(Game& g) { (void)g; }

}  // namespace pm
