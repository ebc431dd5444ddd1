// Training between matches: up to three workouts a week, each one of seven
// kinds at one of three intensities for every fit player, and rest for the
// days left unused when the week is played.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

inline constexpr int trainingKindCount = 7;
inline constexpr int intensityCount = 3;
inline constexpr int16_t trainingDaysPerWeek = 3;

// One fit player's workout of `kind` (1-7) at `intensity` (1 Light, 2 Medium,
// 3 Hard): moves one attribute by the result (-1..2), drains strength, clamps.
// Returns the result.
int16_t trainPlayer(GameState& s, Random& random, int slot, int kind, int intensity);

// How a player took a workout, as the report says it.
enum class TrainingResponse : int8_t {
    injured,            // injured before it: he did not train
    injuredInTraining,  // broke down during it
    poorly,             // result -1
    noImprovement,      // result 0
    well,               // result 1
    veryWell,           // result 2
};

// What one workout did, player by player in squad order.
struct TrainingReport {
    struct Line {
        Name name;
        TrainingResponse response = TrainingResponse::noImprovement;
    };
    int16_t kind = 1;       // 1-7
    int16_t intensity = 1;  // 1-3
    int16_t players = 0;    // lines 1..players are filled
    Array1<Line, squadSize> lines{};
};

// One workout of the whole squad at `kind` and `intensity`: spends a training
// day, trains every fit player from slot 1 to the first empty slot (the
// injured do not train), then recomputes the team ratings.
TrainingReport runTraining(GameState& s, Random& random, int kind, int intensity);
// For each training day left: every squad player gains 0 or 1 strength.
void restUnusedDays(GameState& s, Random& random);

// A new week for the club after a played one: three training days, no deals
// made yet and the market open again.
void openNextWeek(GameState& s);

}  // namespace pm
