// The five help pages, turned with the arrows and left with Esc. The viewer
// also listens for the sponsor's code among the ordinary keys typed.
#pragma once

#include "ui/game.h"

namespace pm {

void showHelp(Game& g, bool& sponsorBonus);
// Writes page 1-5 into the current text window from its top-left corner.
void showHelpPage(Game& g, int page);

// The ring of the last fifteen ordinary keys typed in the viewer.
struct SponsorCodeRing {
    Array1<char, 15> typed{};
    int16_t typedPos = 1;
    SponsorCodeRing() { clear(); }
    void clear() { typed.fill(' '); }
    // Stores a key; true when the fifteen stored keys spell the code.
    bool store(int key);
};

}  // namespace pm
