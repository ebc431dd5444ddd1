// Training between matches: up to three workouts a week, each one of seven
// kinds at one of three intensities for every fit player, and rest for the
// days left unused when the week is played.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/game.h"

namespace pm {

inline constexpr int trainingKindCount = 7;
inline constexpr int intensityCount = 3;
inline constexpr int16_t trainingDaysPerWeek = 3;

// Labels as written on screen: kinds 1-7 (18 characters), intensities 1-3
// (10 characters).
std::string_view trainingKindLabel(int kind);
std::string_view intensityLabel(int intensity);

// One fit player's workout of `kind` (1-7) at `intensity` (1 Light, 2 Medium,
// 3 Hard): moves one attribute by the result (-1..2), drains strength, clamps.
// Returns the result.
int16_t trainPlayer(Game& g, int slot, int kind, int intensity);
// One workout of the whole squad with its report, then the team ratings.
void runTraining(Game& g, int kind, int intensity);
// The "Training" screen: choose a kind and an intensity; spends one day.
void showTrainingScreen(Game& g);
// For each training day left: every squad player gains 0 or 1 strength.
void restUnusedDays(Game& g);

}  // namespace pm
