/*
 * Plays a worm game on a board of characters that wraps at its edges. Each step waits, reads at
 * most one key, steers, moves, and then runs the clock and the bomb, all on one shared WormState.
 * The board holds food, deflectors and the bomb, while the worm lives apart in its six segments
 * and is painted over it, so cells it leaves are repainted from the board. Bursts and explosions
 * run to their end inside a step, holding up the game. A finished round starts another until Esc.
 */
#include "screens/worm/worm_game.h"

#include "platform/keys.h"
#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr char food = '*';
constexpr char slash = '/';
constexpr char backslash = '\\';
// Marks the bomb on the board; on the screen the bomb is drawn as a dot or a letter o that grows
// with its timer.
constexpr char bombMark = 'B';
// Used for the worm, the bars and the blasts on the screen, and not stored on the board.
constexpr char shade = static_cast<char>(0xB1);

// Entry 0 is a filler, so that segments 1 to 6 index their colours directly.
constexpr int segmentColours[7] = {0, colour::red, colour::lightRed, colour::blue, colour::lightBlue, colour::green,
                                   colour::lightGreen};

void putCell(Game& g, int x, int y, char ch, int fg) {
    Screen& sc = g.screen;
    sc.fullWindow();
    sc.textBackground(colour::black);
    // Board cell (1, 1) lands on screen column 3, row 4, just inside the board's frame.
    writeAt(sc, x + 2, y + 3, fg, ch);
}

// Meant for single steps: 0 becomes max, and max + 1 becomes 1, however far outside v is.
int16_t wrap(int v, int max) {
    if (v < 1) return static_cast<int16_t>(max);
    if (v > max) return 1;
    return static_cast<int16_t>(v);
}

void placeFood(Game& g, WormState& w) {
    // The place is kept in w.food as well as on the board, so that tickTimer can find the food and
    // move it.
    w.food.x = static_cast<int16_t>(g.random.random(wormBoardWidth) + 1);
    w.food.y = static_cast<int16_t>(g.random.random(wormBoardHeight) + 1);
    w.board[w.food.x][w.food.y] = food;
    putCell(g, w.food.x, w.food.y, food, colour::yellow);
}

void drawBars(Screen& sc, int count, int fg) {
    sc.textColor(fg);
    // A bar never runs past its box, however high the lowest score digit climbs.
    int shown = count < 0 ? 0 : (count > 10 ? 10 : count);
    for (int i = 0; i < shown; ++i) sc.write(shade);
    // Blanks fill the bar up to ten cells, which wipes the rest of a longer bar drawn before.
    for (int i = shown; i < 10; ++i) sc.write(' ');
}

// One bar a row from column x of the window (left, top)-(right, bottom):
// counts[i] on row i in colours[i].
template <int N>
void drawBarRows(Screen& sc, int left, int top, int right, int bottom, int x, const Array1<int16_t, N>& counts,
                 const int (&colours)[N + 1]) {
    sc.window(left, top, right, bottom);
    sc.textBackground(colour::black);
    for (int i = 1; i <= N; ++i) {
        sc.gotoXY(x, i);
        drawBars(sc, counts[i], colours[i]);
    }
    sc.fullWindow();
}

bool segmentOn(const WormState& w, int x, int y) {
    for (const WormSegment& s : w.worm)
        if (s.x == x && s.y == y) return true;
    return false;
}

// Speed multiplies the delay, so a higher value is a slower game: at 3, a step of 50 waits 150 ms.
void waitSteps(Game& g, const WormState& w, int perSpeed) { g.clock.delay(perSpeed * w.speed); }

// A fair generator finds the blast's last free cell in 15 draws on average;
// this bound only keeps a broken one from drawing for ever.
constexpr int maxBlastDraws = 1000;

// Draws a cell of the blast (dx 0-4, dy 0-2) not yet taken, and takes it.
// Should the draws keep naming taken cells, the first free one is taken.
void pickBlastCell(Random& r, bool (&taken)[5][3], int& dx, int& dy) {
    for (int tries = 0; tries < maxBlastDraws; ++tries) {
        dx = r.random(5);
        dy = r.random(3);
        if (!taken[dx][dy]) {
            taken[dx][dy] = true;
            return;
        }
    }
    // dx and dy belong to the caller, so returning from inside the loops leaves them on the free
    // cell. At least one cell must be free on entry.
    for (dx = 0; dx < 5; ++dx)
        for (dy = 0; dy < 3; ++dy)
            if (!taken[dx][dy]) {
                taken[dx][dy] = true;
                return;
            }
}

}  // namespace

void drawWorm(Game& g, const WormState& w) {
    for (int i = 1; i <= 6; ++i) putCell(g, w.worm[i].x, w.worm[i].y, shade, segmentColours[i]);
}

void drawScore(Game& g, const WormState& w) {
    static constexpr int colours[7] = {0, colour::lightGreen, colour::green, colour::lightBlue, colour::blue,
                                       colour::lightRed, colour::red};
    drawBarRows(g.screen, 67, 5, 76, 12, 1, w.score, colours);
}

void drawTime(Game& g, const WormState& w) {
    static constexpr int colours[4] = {0, colour::lightGreen, colour::lightBlue, colour::lightRed};
    drawBarRows(g.screen, 67, 20, 77, 24, 2, w.time, colours);
}

// Resets the whole round except the speed, which carries over from one round to the next.
void setUpWormGame(Game& g, WormState& w) {
    w.foodMoveCount = 1;
    w.gameOver = false;
    w.bombActive = false;
    w.bombTimer = 0;

    Screen& sc = g.screen;
    drawBackdrop(sc);
    // Two keys share the middle help: "\ or / - add deflector".
    writeKeyBar(sc, 3, {{"Esc", " - Back To Game   "}, {"\\", " or "}});
    writeKeyHelps(sc, {{"/", " - add deflector   "}, {"\x1B\x1A", " - alter speed"}});

    drawBox(sc, 65, 3, 14, 9, colour::black, colour::yellow, frame::doubleLine, false);
    drawBox(sc, 65, 18, 14, 6, colour::black, colour::yellow, frame::doubleLine, false);
    sc.textBackground(colour::black);
    writeAt(sc, 67, 4, colour::yellow, "Score");
    writeAt(sc, 67, 19, colour::yellow, "Time");

    w.time[1] = w.time[2] = w.time[3] = 8;
    for (auto& s : w.score) s = 0;
    drawScore(g, w);
    drawTime(g, w);

    drawBox(sc, 2, 3, 62, 21, colour::black, colour::yellow, frame::doubleLine, false);
    // The board must be emptied before the food goes on it, or the food would be wiped.
    for (auto& column : w.board) column.fill(' ');
    placeFood(g, w);
    // Segment 1 is the head: it starts at (9, 9), with the tail at (4, 9), all moving right.
    for (int i = 1; i <= 6; ++i) w.worm[i] = WormSegment{static_cast<int16_t>(10 - i), 9, WormDirection::right};
    drawWorm(g, w);
}

WormKey readWormKey(Game& g, WormState& w) {
    // Returns at once when no key waits, so the worm keeps moving without one.
    if (!g.keys.keyPressed()) return WormKey::none;
    int c = g.keys.readKey();
    if (c == key::esc) return WormKey::esc;
    if (c == slash) return WormKey::slash;
    if (c == backslash) return WormKey::backslash;
    if (c == key::extended) {
        // An extended key comes as two codes, and the second must be read here or it would be
        // taken for a key in the next step.
        int scan = g.keys.readKey();
        // Right lowers the delay factor and so speeds the worm up. The factor stays within 1 to
        // 10.
        if (scan == key::right && w.speed > 1) --w.speed;
        if (scan == key::left && w.speed < 10) ++w.speed;
    }
    return WormKey::none;
}

namespace {

// Where a deflector turns the worm: / sends it right into up and up into
// right, \ right into down and down into right.
WormDirection deflected(WormDirection d, char deflector) {
    const bool bySlash = deflector == slash;
    switch (d) {
        case WormDirection::right: return bySlash ? WormDirection::up : WormDirection::down;
        case WormDirection::left: return bySlash ? WormDirection::down : WormDirection::up;
        case WormDirection::up: return bySlash ? WormDirection::right : WormDirection::left;
        case WormDirection::down: break;
    }
    return bySlash ? WormDirection::left : WormDirection::right;
}

}  // namespace

void steerWorm(WormState& w, WormKey key) {
    WormSegment& head = w.worm[1];
    // The cell under the head, so steering has to come before the move: a key sets its deflector
    // where the worm is now.
    char& cell = w.board[head.x][head.y];
    if (key == WormKey::slash) cell = slash;
    if (key == WormKey::backslash) cell = backslash;
    // A deflector turns the worm and then tips over the other way.
    if (cell == slash || cell == backslash) {
        head.direction = deflected(head.direction, cell);
        cell = cell == slash ? backslash : slash;
    }
}

void moveWorm(Game& g, WormState& w) {
    // Kept before the segments move, because this is the one cell the worm leaves and has to be
    // repainted.
    WormPoint tail{w.worm[6].x, w.worm[6].y};
    // Each segment moves by its own direction; the body follows the head only because directions
    // are handed back at the end.
    for (WormSegment& s : w.worm) {
        switch (s.direction) {
            case WormDirection::right: s.x = wrap(s.x + 1, wormBoardWidth); break;
            case WormDirection::left: s.x = wrap(s.x - 1, wormBoardWidth); break;
            case WormDirection::up: s.y = wrap(s.y - 1, wormBoardHeight); break;
            case WormDirection::down: s.y = wrap(s.y + 1, wormBoardHeight); break;
        }
    }
    WormSegment& head = w.worm[1];
    if (w.board[head.x][head.y] == food) {
        int hx = head.x, hy = head.y;
        burst(g, w, hx, hy, colour::yellow);
        // The burst does not clear the board where it starts, so the eaten food has to be removed
        // here. New food comes after the burst, which could otherwise wipe it.
        w.board[hx][hy] = ' ';
        placeFood(g, w);
        // Faster eating scores more: with 8 in both time[2] and time[3] this adds 4 + 8 = 12.
        w.score[1] = static_cast<int16_t>(w.score[1] + w.time[2] / 2 + w.time[3]);
        // A value above 10 hands ten on to the next: from 0, a gain of 12 leaves 2 and carries 1.
        // Going upwards lets a carry run on in the same pass.
        for (int i = 1; i <= 5; ++i)
            if (w.score[i] > 10) {
                w.score[i] = static_cast<int16_t>(w.score[i] - 10);
                ++w.score[i + 1];
            }
        // Past the sixth place the whole score starts again from zero.
        if (w.score[6] > 10)
            for (auto& s : w.score) s = 0;
        drawScore(g, w);
        // The clock is refilled after the score has been worked out from what was left on it.
        w.time[1] = w.time[2] = w.time[3] = 8;
    }
    drawWorm(g, w);
    // Repaints from the board, so a deflector the worm has passed over shows again.
    putCell(g, tail.x, tail.y, w.board[tail.x][tail.y], colour::white);
    // Runs from the tail forwards so that each segment takes the old direction of the one ahead.
    // The other way round, the head's direction would reach the whole body at once, and it would
    // not turn in the head's track.
    for (int i = 6; i >= 2; --i) w.worm[i].direction = w.worm[i - 1].direction;
}

void tickTimer(Game& g, WormState& w) {
    --w.time[1];
    // True on the step when both lower counters run out, once in 8 x 8 = 64 steps from a full
    // clock. Such a step adds a deflector.
    if (w.time[1] < 1 && w.time[2] == 1) {
        // The count starts at 1, so the food first moves on the fourth of these steps. The reset
        // is followed by the increment below, so after that it moves on every third.
        if (w.foodMoveCount == 4) {
            w.foodMoveCount = 1;
            w.board[w.food.x][w.food.y] = ' ';
            putCell(g, w.food.x, w.food.y, ' ', colour::yellow);
            placeFood(g, w);
        }
        int x = g.random.random(wormBoardWidth) + 1;
        int y = g.random.random(wormBoardHeight) + 1;
        char deflector = g.random.random(2) == 1 ? backslash : slash;
        w.board[x][y] = deflector;
        putCell(g, x, y, deflector, colour::white);
        ++w.foodMoveCount;
    }
    // time[1] goes first, so a borrow that empties time[2] is passed on to time[3] in the same
    // step.
    for (int i = 1; i <= 2; ++i)
        if (w.time[i] < 1) {
            w.time[i] = static_cast<int16_t>(w.time[i] + 8);
            --w.time[i + 1];
        }
    // Once time[3] is down to 2, clearing the lower counters makes it lose one each step. A full
    // clock thus lasts 6 x 64 + 2 = 386 steps.
    if (w.time[3] < 3) {
        w.time[1] = 0;
        w.time[2] = 0;
    }
}

void spawnBomb(Game& g, WormState& w) {
    // Columns 4 to 57 and rows 3 to 17 keep the blast, two columns and one row each way, between
    // columns 2 and 59 and rows 2 and 18, so it needs no wrapping.
    w.bomb.x = static_cast<int16_t>(g.random.random(54) + 4);
    w.bomb.y = static_cast<int16_t>(g.random.random(15) + 3);
    w.board[w.bomb.x][w.bomb.y] = bombMark;
    putCell(g, w.bomb.x, w.bomb.y, '.', colour::white);
    w.bombTimer = 1;
    w.bombActive = true;
}

void tickBomb(Game& g, WormState& w) {
    // Any segment on the bomb's cell ends the game, not just the head.
    for (const WormSegment& s : w.worm)
        if (w.board[s.x][s.y] == bombMark) w.gameOver = true;
    ++w.bombTimer;
    int fg = w.bombTimer % 2 == 1 ? colour::darkGrey : colour::white;
    // The timer enters at 2, as spawnBomb sets 1. The dot lasts to 24, the small o to 49 and the
    // large O to 74, and at 75 the bomb goes off.
    if (w.bombTimer < 25)
        putCell(g, w.bomb.x, w.bomb.y, '.', fg);
    else if (w.bombTimer < 50)
        putCell(g, w.bomb.x, w.bomb.y, 'o', fg);
    else if (w.bombTimer < 75)
        putCell(g, w.bomb.x, w.bomb.y, 'O', fg);
    else
        explodeBomb(g, w);
}

void explodeBomb(Game& g, WormState& w) {
    // The blast: 5 columns by 3 rows around the bomb, offsets dx 0-4, dy 0-2.
    bool picked[5][3] = {};
    // Each pass takes all the cells afresh in an order of its own, so the second needs its own
    // marks.
    bool restored[5][3] = {};
    w.gameOver = false;
    // 15 is 5 x 3: the blast covers each cell once, and pickBlastCell always has a free one left.
    for (int n = 0; n < 15; ++n) {
        int dx, dy;
        pickBlastCell(g.random, picked, dx, dy);
        int x = w.bomb.x - 2 + dx, y = w.bomb.y - 1 + dy;
        // Food survives the blast; deflectors and the bomb's own mark do not.
        if (w.board[x][y] != food) w.board[x][y] = ' ';
        if (segmentOn(w, x, y)) w.gameOver = true;
        putCell(g, x, y, shade, colour::yellow);
        waitSteps(g, w, 5);
    }
    for (int n = 0; n < 15; ++n) {
        int dx, dy;
        pickBlastCell(g.random, restored, dx, dy);
        int x = w.bomb.x - 2 + dx, y = w.bomb.y - 1 + dy;
        // The second pass takes the blast off again by showing what the board now holds there.
        putCell(g, x, y, w.board[x][y], colour::yellow);
        waitSteps(g, w, 5);
        // Cells under the worm have just been repainted from the board, which does not hold it, so
        // the worm is drawn again.
        drawWorm(g, w);
    }
    w.bombActive = false;
    w.bombTimer = 0;
}

void burst(Game& g, WormState& w, int x, int y, int colour) {
    struct Particle {
        int x, y, dx, dy;
        bool moving;
    };
    // Four particles leave the start cell along its diagonals.
    Particle parts[4] = {{x, y, -1, -1, true}, {x, y, -1, 1, true}, {x, y, 1, -1, true}, {x, y, 1, 1, true}};
    auto canMove = [](const Particle& p) {
        // A particle stops at column 2 or 59, or at row 2 or 19, instead of wrapping round.
        bool xOk = p.dx < 0 ? p.x > 2 : p.x < 59;
        bool yOk = p.dy < 0 ? p.y > 2 : p.y < 19;
        return xOk && yOk;
    };
    for (;;) {
        bool any = false;
        for (const Particle& p : parts) any = any || p.moving;
        if (!any) break;
        waitSteps(g, w, 5);
        for (Particle& p : parts) {
            if (!p.moving) continue;
            // The old place is blanked before the stop is tested, so a particle that ends leaves
            // no shade on the screen.
            putCell(g, p.x, p.y, ' ', colour);
            if (!canMove(p)) {
                p.moving = false;
                continue;
            }
            p.x += p.dx;
            p.y += p.dy;
            putCell(g, p.x, p.y, shade, colour);
            // Particles wipe food and deflectors in their path but leave a bomb's mark, so a
            // waiting bomb can still be hit.
            if (w.board[p.x][p.y] != bombMark) w.board[p.x][p.y] = ' ';
        }
    }
}

bool runWormGame(Game& g, WormState& w) {
    WormKey key = WormKey::none;
    do {
        waitSteps(g, w, 50);
        key = readWormKey(g, w);
        // The key acts on the head's present cell, then the move carries the worm on in the new
        // direction.
        steerWorm(w, key);
        moveWorm(g, w);
        tickTimer(g, w);
        if (w.bombActive) tickBomb(g, w);
        // One bomb at a time, with a chance of 1 in 50 on each step without one.
        if (!w.bombActive && g.random.random(50) == 1) spawnBomb(g, w);
        if (w.time[3] < 1) w.gameOver = true;
        drawTime(g, w);
        g.screen.gotoXY(1, 1);
    } while (key != WormKey::esc && !w.gameOver);
    waitSteps(g, w, 50);
    for (int i = 1; i <= 6; ++i) burst(g, w, w.worm[i].x, w.worm[i].y, segmentColours[i]);
    // True ends the game in playWormGame; false, after a lost round, starts the next.
    return key == WormKey::esc;
}

void playWormGame(Game& g) {
    g.random.seed(static_cast<uint64_t>(g.clock.milliseconds()));
    WormState w;
    // Set once, outside the loop, so a speed chosen with the arrows lasts through later rounds.
    w.speed = 3;
    do {
        setUpWormGame(g, w);
    } while (!runWormGame(g, w));
}

bool feedPlonk(PlonkRing& ring, int key) {
    // Extended keys and 0 are not stored, so they do not break up a word being typed.
    if (key <= 0 || key > 255) return false;
    ring.keys[ring.next] = static_cast<char>(key);
    ring.next = static_cast<int16_t>(ring.next == 5 ? 1 : ring.next + 1);
    // The ring is compared as a whole, position 1 to 5, as it stands.
    auto spells = [&](const char* code) {
        for (int i = 1; i <= 5; ++i)
            if (ring.keys[i] != code[i - 1]) return false;
        return true;
    };
    return spells("plonk") || spells("PLONK");
}

void enterWormGame(Game& g) {
    playTune(g);
    promptKey(g, "WORM GAME ENABLED");
    beep(g);
    playWormGame(g);
}

}  // namespace pm
