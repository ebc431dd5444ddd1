/*
 * Writes text, characters, blanks and numbers at the cursor or at a place in the current window,
 * on the background already set except in writeNameCell. Right alignment works by padding:
 * decimalWidth counts the columns and writeRightAligned writes the missing blanks first.
 */
#include "ui/toolkit.h"

namespace pm {

void writeAt(Screen& screen, int x, int y, int fg, std::string_view text) {
    screen.gotoXY(x, y);
    screen.textColor(fg);
    screen.write(text);
}

void writeAt(Screen& screen, int x, int y, int fg, char c) {
    screen.gotoXY(x, y);
    screen.textColor(fg);
    screen.write(c);
}

void writeRepeatedAt(Screen& screen, int x, int y, int fg, char c, int count) {
    screen.gotoXY(x, y);
    screen.textColor(fg);
    screen.writeRepeated(c, count);
}

void writeNameCell(Screen& screen, int x, int y, std::string_view name, bool highlighted) {
    screen.textColor(highlighted ? colour::lightGrey : colour::black);
    screen.textBackground(highlighted ? colour::black : colour::lightGrey);
    screen.gotoXY(x, y);
    // Blanks the whole field first so a shorter name leaves no letters of the last one.
    writeBlanks(screen, 15);
    screen.gotoXY(x, y);
    screen.write(name);
}

void writeBlanks(Screen& screen, int count) { screen.writeRepeated(' ', count); }

// -120 starts at 2 for its sign and first digit, then gains one for each division by 10, giving 4.
int decimalWidth(long value) {
    int width = value < 0 ? 2 : 1;
    // Counted on the magnitude's negative side, where the smallest value fits.
    for (long v = value > 0 ? -value : value; v <= -10; v /= 10) ++width;
    return width;
}

void writeRightAligned(Screen& screen, long value, int width) {
    writeBlanks(screen, width - decimalWidth(value));
    screen.writeInt(value);
}

void writeRightAlignedAt(Screen& screen, int x, int y, int fg, long value, int width) {
    screen.gotoXY(x, y);
    screen.textColor(fg);
    writeRightAligned(screen, value, width);
}

}  // namespace pm
