// The "Training" screen: a kind of workout and its intensity chosen from two
// lists, then the report of how each player took it.
#pragma once

#include <string_view>

#include "rules/club/training.h"
#include "ui/game.h"

namespace pm {

// Labels as written on screen: kinds 1-7 (18 characters), intensities 1-3
// (10 characters).
std::string_view trainingKindLabel(int kind);
std::string_view intensityLabel(int intensity);

// Choose a kind and an intensity (Esc in either list leaves and keeps the
// day), then the workout and its report; Esc returns to the menu.
void showTrainingScreen(Game& g);
// The workout's box and the report, one line a player, 450 ms apart.
void showTrainingReport(Game& g, const TrainingReport& report);

}  // namespace pm
