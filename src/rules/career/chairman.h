// The board's three remarks on the club: the league position, the money, the
// youth team and the squad, and a quip from a list of 70 fortune-cookie lines.
#pragma once

#include <string_view>

#include "state/game_state.h"
#include "platform/random.h"

namespace pm {

inline constexpr int fortuneGroups = 7;
inline constexpr int fortunesPerGroup = 10;

// Recomputes chairmanLines 1 to 3 from the week, the user's league position,
// the bank balance, the youth investment, the squad and the club's ratings.
// Draws two numbers for the quip.
void updateChairmanLines(GameState& s, Random& r);

// The remark on the league position p (1-20) in league week `week`.
std::string_view chairmanPositionLine(int week, int position);
// The remark on the money, the youth team and the squad.
std::string_view chairmanClubLine(const GameState& s);
// True when text is one of the remarks the board can make as line 1 (the
// league position), 2 (the club) or 3 (a quip).
bool isChairmanLine(int line, std::string_view text);

// One of the 70 quips, every one equally likely: a group Random(7) + 1, then
// an entry Random(10) + 1 within it.
std::string_view pickFortune(Random& r);
// Entry (1-10) of group (1-7) of the quips; an empty text outside the list.
std::string_view fortuneLine(int group, int entry);

}  // namespace pm
