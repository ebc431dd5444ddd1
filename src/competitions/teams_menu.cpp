/*
 * Draws nothing; showClubDetails takes t by reference but hands it back with the caller's value.
 */
#include "competitions/teams_menu.h"

namespace pm {

void showTeamsMenu(Game& g) { (void)g; }

void showClubDetails(Game& g, int d, int& t) {
    (void)g;
    (void)d;
    (void)t;
}

void showSquadPanel(Game& g, int x, int y) {
    (void)g;
    (void)x;
    (void)y;
}

void showOpponentPanel(Game& g, int x, int y) {
    (void)g;
    (void)x;
    (void)y;
}

}  // namespace pm
