/*
 * Puts an injury into each of the twenty squad slots in turn and expects it to be reported for
 * slots 1 to 11 only.
 */
#include "rules/players/team_selection.h"

#include <gtest/gtest.h>

#include <memory>

namespace pm {
namespace {

TEST(InjuredInTeam, OnlyTheFirstElevenCount) {
    for (int slot = 1; slot <= 20; ++slot) {
        auto s = std::make_unique<GameState>();
        s->Squad[slot].injuryWeeks = 2;
        EXPECT_EQ(anyInjuredInTeam(*s), slot <= 11) << "slot " << slot;
    }
    auto fit = std::make_unique<GameState>();
    EXPECT_FALSE(anyInjuredInTeam(*fit));
}

}  // namespace
}  // namespace pm
