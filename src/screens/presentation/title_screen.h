// The animated title: three pictures of block letters made of small squares,
// each crumbling into the next, until a key has been pressed.
#pragma once

#include <string_view>

#include "ui/game.h"

namespace pm {

inline constexpr int titleWidth = 75;
inline constexpr int titleHeight = 19;

// Colour values of the title's 75x19 cells; 0 (black) shows as nothing.
struct TitleCanvas {
    IndexedArray<IndexedArray<int8_t, 1, titleHeight>, 1, titleWidth> cell{};  // cell[x][y]
    void clear() {
        for (auto& column : cell) column.fill(0);
    }
};

void showTitle(Game& g);
// One cell of the title's text window: a small square in the colour.
void plotCell(Game& g, int x, int y, int colour);
// Block letters into the canvas, top-left corner at (x, y); the text is a
// field of 15 characters (shorter texts count as filled with spaces), of
// which the small letters draw the first 12 and the large the first 10, and
// neither a letter that would reach the title's right edge.
void drawSmallText(TitleCanvas& canvas, int x, int y, std::string_view text, int colour);
void drawLargeText(TitleCanvas& canvas, int x, int y, std::string_view text, int colour);
// Brings the title window from what it shows to the canvas, cell by cell in
// a random two-stage order.
void dissolveTo(Game& g, const TitleCanvas& canvas);

}  // namespace pm
