/*
 * Maps a position letter to the colour number that stands for it.
 */
#include "match/squad_screen.h"

namespace pm {

int positionColour(char position) {
    switch (position) {
        case 'A': return 4;
        case 'M': return 1;
        case 'D': return 14;
        case 'G': return 2;
        // Other characters, lower-case letters included, get 7, so the caller has a colour
        // whatever it passes.
        default: return 7;
    }
}

void squadScreen(Game&) {}
void showPlayerCard(Game&, int, int, const Player&) {}
void drawPlayerCardFrame(Game&, int, int) {}
void showTeamRatings(Game&, int, int, int, int) {}
void showSquadList(Game&, int) {}
void drawSquadRow(Game&, int, int, bool) {}
void drawPlayerNotesBox(Game&) {}
void showPlayerNotes(Game&, int) {}

}  // namespace pm
