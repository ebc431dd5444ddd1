// The worm game hidden inside the football game: a six-segment worm crawls
// over a wrapping 60x19 board and is turned by deflectors dropped under its
// head; it must reach the food before the three-bar timer runs out, and a
// bomb now and then grows and explodes. Typing "plonk" (or "PLONK") on the
// host screen starts it; Esc returns to the football game.
#pragma once

#include <cstdint>

#include "ui/game.h"

namespace pm {

inline constexpr int wormBoardWidth = 60;
inline constexpr int wormBoardHeight = 19;

enum class WormDirection : uint8_t { up, down, left, right };

struct WormSegment {
    int16_t x = 1;
    int16_t y = 1;
    WormDirection direction = WormDirection::right;
};

struct WormPoint {
    int16_t x = 1;
    int16_t y = 1;
};

// The worm game keeps all of its state to itself.
struct WormState {
    IndexedArray<IndexedArray<char, 1, wormBoardHeight>, 1, wormBoardWidth> board{};  // board[x][y]
    Array1<WormSegment, 6> worm{};
    WormPoint food{};
    WormPoint bomb{};
    bool bombActive = false;
    int16_t bombTimer = 0;
    Array1<int16_t, 3> time{};   // base-8 counter, time[1] lowest
    Array1<int16_t, 6> score{};  // six bars, score[1] lowest
    int16_t speed = 3;           // each tick waits 50 x speed ms
    int16_t foodMoveCount = 1;
    bool gameOver = false;
};

// What a tick's key asks for.
enum class WormKey : uint8_t { none, esc, slash, backslash };

void playWormGame(Game& g);
void setUpWormGame(Game& g, WormState& w);
// One game, tick by tick; true when it ended by Esc, false when it was lost.
bool runWormGame(Game& g, WormState& w);
WormKey readWormKey(Game& g, WormState& w);
void steerWorm(WormState& w, WormKey key);
void moveWorm(Game& g, WormState& w);
void tickTimer(Game& g, WormState& w);
void spawnBomb(Game& g, WormState& w);
void tickBomb(Game& g, WormState& w);
void explodeBomb(Game& g, WormState& w);
void burst(Game& g, WormState& w, int x, int y, int colour);
void drawWorm(Game& g, const WormState& w);
void drawScore(Game& g, const WormState& w);
void drawTime(Game& g, const WormState& w);

// The hidden code: a ring of the last five ordinary keys typed on the host
// screen, compared with "plonk" and "PLONK" after each key.
struct PlonkRing {
    Array1<char, 5> keys{{' ', ' ', ' ', ' ', ' '}};
    int16_t next = 1;
};

// Stores an ordinary key; true when the ring now spells the code.
bool feedPlonk(PlonkRing& ring, int key);
// The tune, "WORM GAME ENABLED", a beep, then the worm game itself.
void enterWormGame(Game& g);

}  // namespace pm
