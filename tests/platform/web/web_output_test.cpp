/*
 * The tests draw on a `Screen`, have `mirrorScreen` send the difference through a sink, and
 * compare the bytes that arrive. The fixture keeps the grid already shown and the last attribute
 * between calls, so each `mirror()` reports only what changed since the one before. A test of
 * changes therefore calls `mirror(true)` first, to set the picture it starts from.
 */
#include "platform/web/web_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/terminal_output.h"

namespace pm::web {
namespace {

// The pieces the widget is handed.
struct Widget {
    std::vector<std::string> pieces;
    // Each call becomes its own string, cut by length and not by a closing zero, so the tests can
    // count the pieces and measure them.
    static void take(void* self, const char* bytes, std::size_t n) {
        static_cast<Widget*>(self)->pieces.emplace_back(bytes, n);
    }
};

// The return value of `colourChange` is the number of bytes written, since `out` is not taken as a
// closed string. A `was` of -1 stands for no colour sent yet.
std::string colours(int was, uint8_t now) {
    char out[terminal::colourChangeSize];
    return std::string(out, static_cast<std::size_t>(terminal::colourChange(true, was, now, out)));
}

class WidgetMirror : public ::testing::Test {
protected:
    // Mirrors the screen and returns what the widget was handed.
    std::string mirror(bool all = false) {
        widget.pieces.clear();
        mirrorScreen(screen, shown, all, lastAttr, sink);
        std::string bytes;
        for (const auto& p : widget.pieces) bytes += p;
        return bytes;
    }
    Screen screen;
    terminal::CellGrid shown{};
    // No attribute matches -1, so the first picture has to carry a colour change.
    int lastAttr = -1;
    Widget widget;
    WidgetSink sink{Widget::take, &widget};
};

TEST_F(WidgetMirror, FirstPictureIsTheWholeScreenInOnePiece) {
    screen.textColor(14);
    screen.textBackground(1);
    screen.clrScr();
    screen.write(static_cast<char>(0xC4));
    mirror(true);
    ASSERT_EQ(widget.pieces.size(), 1u);
    const std::string& bytes = widget.pieces[0];
    // From the top-left cell, in yellow on blue as RGB, the line glyph first.
    EXPECT_EQ(bytes.rfind("\x1b[1;1H" + colours(-1, 0x1E) + "\u2500", 0), 0u);
    std::size_t sequences = 0;
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) ++sequences;
    // The whole screen has one attribute, so the colour is set once and never again: 25 rows would
    // give 26 sequences.
    EXPECT_EQ(sequences, static_cast<std::size_t>(Screen::height + 1)) << "a move to each row, one colour change";
}

TEST_F(WidgetMirror, OnlyTheChangedCellsAreSent) {
    mirror(true);
    screen.gotoXY(5, 3);
    screen.textColor(14);
    screen.textBackground(1);
    screen.write("Ab");
    const Cell corner{'x', 0x07};
    screen.putCells(80, 25, &corner, 1);
    // The sequences put the row first, so `gotoXY(5, 3)` comes out as 3;5. The first picture ended
    // in 0x07, yellow on blue is 1 * 16 + 14 = 0x1E, and the corner cell changes back to 0x07.
    EXPECT_EQ(mirror(), "\x1b[3;5H" + colours(0x07, 0x1E) + "Ab" + "\x1b[25;80H" + colours(0x1E, 0x07) + "x");
    EXPECT_EQ(mirror(), "") << "nothing changed since";
    // A cell written and written back is not a change.
    screen.gotoXY(5, 3);
    screen.textColor(14);
    screen.textBackground(1);
    // The Z is never sent, because no `mirror()` runs until the A is back.
    screen.write('Z');
    screen.gotoXY(5, 3);
    screen.write('A');
    EXPECT_EQ(mirror(), "");
}

TEST_F(WidgetMirror, AScreenOfChangesLargerThanAPieceComesInSeveral) {
    // Every cell a new foreground and background: more than one piece holds.
    mirror(true);
    for (int y = 1; y <= Screen::height; ++y)
        for (int x = 1; x <= Screen::width; ++x) {
            // Neighbours in a row always differ in both halves: at y = 1, x = 1 gives 0x12 and x =
            // 2 gives 0x23. No cell can share the colour change of the one before it.
            const Cell shade{0xB2, static_cast<uint8_t>((x % 8) << 4 | (x + y) % 16)};
            screen.putCells(x, y, &shade, 1);
        }
    const std::string bytes = mirror();
    // Without this the check for several pieces would prove nothing.
    ASSERT_GT(bytes.size(), WidgetSink::capacity);
    EXPECT_GT(widget.pieces.size(), 1u);
    for (const auto& p : widget.pieces) EXPECT_LE(p.size(), WidgetSink::capacity);
    // Counted in the joined bytes, so a glyph divided between two pieces still counts.
    std::size_t shades = 0;
    for (std::size_t at = bytes.find("\u2593"); at != std::string::npos; at = bytes.find("\u2593", at + 1)) ++shades;
    EXPECT_EQ(shades, static_cast<std::size_t>(Screen::width * Screen::height));
}

}  // namespace
}  // namespace pm::web
