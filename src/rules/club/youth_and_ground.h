// The club's youth team and ground: the weekly youth investment and the
// player it may bring up after a Play, and the works that add places to the
// ground (both entered on the General screen).
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

inline constexpr int16_t maxYouthInvestment = 5000;
inline constexpr int16_t youthInvestmentStep = 100;
inline constexpr int32_t maxGroundCapacity = 80000;
inline constexpr int32_t groundWorksStep = 100;      // places
inline constexpr int32_t groundWorksStepCost = 2500;  // pounds per 100 places

// One step of the youth investment up (at most 5000) or down (at least 0).
int16_t raiseYouthInvestment(int16_t v);
int16_t lowerYouthInvestment(int16_t v);

// Works being entered: places added and their cost, which starts at the works
// already ordered this week.
struct GroundWorksOrder {
    int32_t add = 0;
    int32_t cost = 0;
};
enum class WorksStep { added, maxCapacity, notEnoughCash };
GroundWorksOrder startGroundWorks(const GameState& s);
// 100 places more, if the ground stays within 80000 and the balance covers
// the cost.
WorksStep addGroundWorks(const GameState& s, GroundWorksOrder& order);
// 100 places fewer, never below this entry's start.
void removeGroundWorks(GroundWorksOrder& order);
// The capacity grows at once; the cost is paid with the next ground maintenance.
void confirmGroundWorks(GameState& s, const GroundWorksOrder& order);

// The number of 1-in-150 chances a youth investment gives each week.
int youthDrawCount(int16_t investment);
// The youth draw: true when a player comes up.
bool youthDrawSucceeds(const GameState& s, Random& random);
// A 17-year-old from the youth team in squad slot `slot`.
void makeYouthPlayer(GameState& s, Random& random, int slot);

// After a week that did not end the season: the youth team may bring up a
// player while the squad has room and money goes into it.
bool youthTeamHasAChance(const GameState& s);

// Who came up from the youth team after a Play.
struct YouthArrival {
    int16_t slot = 0;  // the squad slot of the new player, 0 when nobody came up
    bool cameUp() const { return slot != 0; }
};
// After a Play: the youth team's chance to bring up a player into the first
// free squad slot. No investment or a full squad makes no draw.
YouthArrival youthPlayerComesUp(GameState& s, Random& random);

}  // namespace pm
