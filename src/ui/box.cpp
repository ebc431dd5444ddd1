#include "ui/toolkit.h"

namespace pm {

namespace {

// The eight characters of a frame, corners and sides, as code page 437 bytes.
struct FrameChars {
    char topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight;
};

constexpr FrameChars frameStyles[8] = {
    {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xC4', '\xBF', '\xB3', '\xB3', '\xC0', '\xC4', '\xD9'},
    {'\xC9', '\xCD', '\xBB', '\xBA', '\xBA', '\xC8', '\xCD', '\xBC'},
    {'\xD5', '\xCD', '\xB8', '\xB3', '\xB3', '\xD4', '\xCD', '\xBE'},
    {'\xD6', '\xC4', '\xB7', '\xBA', '\xBA', '\xD3', '\xC4', '\xBD'},
    {'\xB0', '\xB0', '\xB0', '\xB0', '\xB0', '\xB0', '\xB0', '\xB0'},
    {'\xB1', '\xB1', '\xB1', '\xB1', '\xB1', '\xB1', '\xB1', '\xB1'},
    {'\xB2', '\xB2', '\xB2', '\xB2', '\xB2', '\xB2', '\xB2', '\xB2'},
};

}  // namespace

void drawFrame(Screen& screen, int width, int height, int style) {
    if (style < 1 || style > 7) return;
    const FrameChars& f = frameStyles[style];
    screen.gotoXY(1, 1);
    screen.write(f.topLeft);
    screen.writeRepeated(f.top, width - 2);
    screen.write(f.topRight);
    for (int r = 2; r <= height - 1; ++r) {
        screen.gotoXY(1, r);
        screen.write(f.left);
        screen.gotoXY(width, r);
        screen.write(f.right);
    }
    screen.gotoXY(1, height);
    screen.write(f.bottomLeft);
    screen.writeRepeated(f.bottom, width - 2);
    screen.write(f.bottomRight);
}

namespace {

// Sets the part of (x1, y1)-(x2, y2) that lies on the screen as the window;
// false, with the window unchanged, when nothing of it does.
bool clippedWindow(Screen& screen, int x1, int y1, int x2, int y2) {
    if (x1 < 1) x1 = 1;
    if (y1 < 1) y1 = 1;
    if (x2 > Screen::width) x2 = Screen::width;
    if (y2 > Screen::height) y2 = Screen::height;
    if (x1 > x2 || y1 > y2) return false;
    screen.window(x1, y1, x2, y2);
    return true;
}

}  // namespace

void drawBox(Screen& screen, int x, int y, int width, int height, int bg, int fg, int style, bool shadow) {
    // A box that reaches past the screen's edge is cut at it, so clearing
    // never falls back on some other window.
    if (width >= 1 && height >= 1) {
        if (shadow && clippedWindow(screen, x + 1, y + 1, x + width, y + height)) {
            screen.textBackground(colour::black);
            screen.textColor(colour::black);
            screen.clrScr();
        }
        screen.textBackground(bg);
        if (clippedWindow(screen, x, y, x + width - 1, y + height - 1)) screen.clrScr();
        screen.textColor(fg);
        // The frame's window is two columns wider and a row taller than the
        // box, so writing the bottom-right corner never scrolls it.
        bool fits = x >= 1 && y >= 1 && x + width - 1 <= Screen::width && y + height - 1 <= Screen::height;
        if (style != frame::none && fits && clippedWindow(screen, x, y, x + width + 1, y + height))
            drawFrame(screen, width, height, style);
    }
    screen.textBackground(bg);
    screen.textColor(fg);
    screen.fullWindow();
}

namespace {

// The backdrop's rows 2-24: dark shade at the edges, a lighter band inside
// it and the light shade in the middle, light blue on blue.
struct BackdropRows {
    Cell edge[Screen::width];    // rows 2 and 24
    Cell band[Screen::width];    // rows 3 and 23
    Cell middle[Screen::width];  // rows 4-22
};

constexpr BackdropRows makeBackdropRows() {
    constexpr uint8_t attr = colour::blue << 4 | colour::lightBlue;
    BackdropRows rows{};
    for (int c = 1; c <= Screen::width; ++c) {
        const bool outer = c <= 2 || c >= 79;
        const bool inner = c <= 4 || c >= 77;
        rows.edge[c - 1] = {0xB2, attr};
        rows.band[c - 1] = {static_cast<uint8_t>(outer ? 0xB2 : 0xB1), attr};
        rows.middle[c - 1] = {static_cast<uint8_t>(outer ? 0xB2 : inner ? 0xB1 : 0xB0), attr};
    }
    return rows;
}

constexpr BackdropRows backdropRows = makeBackdropRows();

}  // namespace

void drawBackdrop(Screen& screen) {
    screen.fullWindow();
    screen.textColor(colour::lightGrey);
    screen.textBackground(colour::lightGrey);
    screen.gotoXY(1, 1);
    screen.clrEol();
    screen.gotoXY(1, 25);
    screen.clrEol();
    for (int r = 1; r <= 23; ++r) {
        const Cell* row = r == 1 || r == 23 ? backdropRows.edge : r == 2 || r == 22 ? backdropRows.band : backdropRows.middle;
        screen.putCells(1, r + 1, row, Screen::width);
    }
    // Where writing the shades row by row would have left the cursor.
    screen.gotoXY(1, 25);
    screen.textBackground(colour::lightGrey);
    screen.textColor(colour::black);
}

void drawPanel(Screen& screen, int x, int y, int width, int height) {
    drawBox(screen, x, y, width, height, colour::lightGrey, colour::white, frame::single, true);
}

void openPanel(Screen& screen, int x, int y, int width, int height) {
    drawPanel(screen, x, y, width, height);
    screen.window(x + 1, y + 1, x + width - 1, y + height - 1);
}

void openPanelOverFrame(Screen& screen, int x, int y, int width, int height) {
    drawPanel(screen, x, y, width, height);
    screen.window(x, y, x + width, y + height);
}

void drawPanelDivider(Screen& screen, int x, int y, int width) {
    writeAt(screen, x, y, colour::white, '\xC3');
    screen.writeRepeated('\xC4', width - 2);
    screen.write('\xB4');
}

void leaveScreen(Screen& screen) {
    screen.fullWindow();
    screen.textBackground(colour::lightGrey);
    screen.textColor(colour::lightGrey);
}

void writeMoney(Screen& screen, int32_t amount) {
    // At least one blank before an amount that is not negative.
    const int width = decimalWidth(amount);
    writeBlanks(screen, amount >= 0 && width >= 9 ? 1 : 9 - width);
    screen.writeInt(amount);
}

void writeMoneyAt(Screen& screen, int x, int y, int fg, int32_t amount) {
    screen.gotoXY(x, y);
    screen.textColor(fg);
    writeMoney(screen, amount);
}

}  // namespace pm
