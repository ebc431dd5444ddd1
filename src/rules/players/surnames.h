// English-sounding surnames for players who do not come from Teams.Dat
// (transfer-list and youth players): an initial-letter group weighted by how
// common the initial is, then any name of that group.
#pragma once

#include <span>
#include <string_view>

#include "state/game_state.h"
#include "platform/random.h"

namespace pm {

inline constexpr int surnameGroupCount = 20;
inline constexpr int surnameTotal = 628;
inline constexpr int surnameGroupDraw = 41;  // the group number is random(41) + 1

// A surname of 1 to 15 letters: one random(41) draw for the group, one
// random(size of the group) draw for the name.
Name drawSurname(Random& random);

// The group (1-20) drawn for n = 1..41.
int surnameGroupFor(int n);
// The names of group 1-20 in their fixed order (a name listed twice is two entries).
std::span<const std::string_view> surnameGroup(int group);

}  // namespace pm
