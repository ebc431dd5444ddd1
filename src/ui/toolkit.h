// The pieces every screen of the game is drawn with: framed boxes with a
// shadow, the shaded backdrop, text and numbers at a place, money amounts, the
// two sounds, the main-menu bars and the bottom-row key prompt.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/game.h"

namespace pm {

// Colours of the text console.
namespace colour {
inline constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, lightGrey = 7,
                     darkGrey = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11, lightRed = 12,
                     lightMagenta = 13, yellow = 14, white = 15;
}

// Frame styles of drawBox.
namespace frame {
inline constexpr int none = 0, single = 1, doubleLine = 2, doubleTop = 3, doubleSide = 4, lightShade = 5,
                     mediumShade = 6, darkShade = 7;
}

// A filled box at (x, y) of width x height cells; with a shadow one cell right
// and down. Returns with the full-screen window, text colour fg, background bg.
void drawBox(Screen& screen, int x, int y, int width, int height, int bg, int fg, int style, bool shadow);
// The frame of drawBox, drawn in the current window from (1, 1).
void drawFrame(Screen& screen, int width, int height, int style);
// The game's usual box: light grey with a white single frame and a shadow.
void drawPanel(Screen& screen, int x, int y, int width, int height);
// The usual box, then a window from the first cell inside its frame to the
// frame's bottom-right corner: (1, 1) is the cell within the top-left corner.
void openPanel(Screen& screen, int x, int y, int width, int height);
// The usual box, then a window from its frame's top-left corner to its
// shadow's bottom-right: (1, 1) is the frame's corner.
void openPanelOverFrame(Screen& screen, int x, int y, int width, int height);
// A white line across a single frame at (x, y) of the current window, width
// cells from its left edge to its right: ├───┤.
void drawPanelDivider(Screen& screen, int x, int y, int width);
// The shaded blue backdrop between the grey top and bottom bars. Ends with
// black text on light grey.
void drawBackdrop(Screen& screen);
// The full-screen window and light grey text on light grey, as a screen leaves
// things for the main menu.
void leaveScreen(Screen& screen);
// A signed amount right-aligned in 9 columns at the cursor, current colours.
void writeMoney(Screen& screen, int32_t amount);
// The same from (x, y) in colour fg.
void writeMoneyAt(Screen& screen, int x, int y, int fg, int32_t amount);

// Writing at a place: (x, y) is in the current window, the text goes in colour
// fg on the background already set, and the cursor ends after it.
void writeAt(Screen& screen, int x, int y, int fg, std::string_view text);
void writeAt(Screen& screen, int x, int y, int fg, char c);
// c written count times from (x, y) in colour fg.
void writeRepeatedAt(Screen& screen, int x, int y, int fg, char c, int count);
// A name in its field of 15 cells at (x, y), as the grids of club names show
// it: black on light grey, or light grey on black under the cursor. The
// colours stay as the cell set them.
void writeNameCell(Screen& screen, int x, int y, std::string_view name, bool highlighted);
// count blanks from the cursor in the current colours; none for count <= 0.
void writeBlanks(Screen& screen, int count);
// The columns writeInt takes for value, its sign included.
int decimalWidth(long value);
// value at the cursor right-aligned in width columns (in more when it has more
// digits), current colours.
void writeRightAligned(Screen& screen, long value, int width);
// The same from (x, y) in colour fg.
void writeRightAlignedAt(Screen& screen, int x, int y, int fg, long value, int width);

// The goal jingle and the short warning tone.
void playTune(Game& g);
void beep(Game& g);

// The two main-menu bars.
void initMenuItems(GameState& s);
int menuItemRow(int item);
void drawMenuItem(Game& g, int item, bool highlight);
void drawMenuBars(Game& g);
// Moves the highlight with the arrows until Enter; item is in and out.
void chooseMenuItem(Game& g, int16_t& item);
// The item reached from item by Up or Down.
int verticalMenuPartner(int item);

// A message on row 25, then one key (an extended key's scan code too), then
// row 25 cleared to plain light grey.
void promptKey(Game& g, std::string_view message);
void pressAnyKey(Game& g);
// Reads keys until Y or N in either case, passing over any other: true for Y.
bool readYesNo(Game& g);

// One line of a notice: the screen column it starts at and its text.
struct NoticeLine {
    int column;
    std::string_view text;
};
// A notice on the backdrop: the usual box at (x, y), width wide and 6 high,
// its two lines in red on rows y + 2 and y + 3, then "Press Any Key".
void showNotice(Game& g, int x, int y, int width, NoticeLine first, NoticeLine second);

// Reads one key; an extended key comes back as key::extendedCode of its scan
// code (key::upArrow and the like).
int readFullKey(Game& g);

}  // namespace pm
