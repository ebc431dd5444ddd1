// The game from start to end: title, fixtures, new game, then the main menu
// until Quit or the sack.
#pragma once

#include "ui/game.h"

namespace pm {

// Numbers of the main-menu commands, as menuChoice numbers them.
namespace command {
inline constexpr int squad = 1, training = 2, save = 3, general = 4, finance = 5, league = 6, play = 7,
                     bank = 8, transfers = 9, teams = 10, fixtures = 11, help = 12, quit = 13;
}

// Runs a whole game on g. Returns when the game has ended normally; data file
// errors arrive as DataFileError.
void runGame(Game& g);
// The same where something stands at savePath: the title is followed by the
// offer to continue that saved game (takeSavedGame), which goes on as
// continueGame when taken.
void runGame(Game& g, const char* savePath);

// A saved game brought back: the menu items and the fixture grid, which the
// save does not hold, then the main menu as after a start-up.
void continueGame(Game& g);

// Start-up: menu items, title, fixtures, the saved game at savePath if one
// is given and taken (then true), otherwise a new game that ends with
// menuChoice 1 (then false).
bool startGame(Game& g, const char* savePath = nullptr);
// The main menu until gameOver: backdrop, main screen, a choice, its command.
void mainLoop(Game& g);
// After the loop: the sacked screen if it came to that, then a clean screen.
void endGame(Game& g);

// Runs main-menu command number choice and returns to the menu.
void runCommand(Game& g, int choice);
// The "Play" command: the injury check, the week, and what follows it.
void playCommand(Game& g);

// What follows a played week: training days and the market renewed, one
// transfer-list place refreshed, then the season's end after week 38 or
// otherwise the youth team's chance.
void afterPlayedWeek(Game& g);

}  // namespace pm
