// The terminal backend's decisions that need no terminal: how the console's
// 16 colours become terminal colours (or RGB values, or bold and reverse
// video), how code page 437 is shown where the locale is not UTF-8, which cells are written to bring the terminal up to
// date, and the message for a terminal that is too small.
#pragma once

#include <array>
#include <cstdint>

#include "platform/palette.h"
#include "platform/screen.h"

namespace pm::terminal {

// How the terminal shows colours.
enum class ColourMode {
    sixteen,    // 16 foreground colours (8-15 the bright ones), 8 backgrounds
    eightBold,  // 8 colours; a bright foreground is its dark one in bold
    mono,       // no colours: bold, reverse video and a dot for a bar's empty part
};

// The mode that a terminal with this many colours and colour pairs allows.
ColourMode chooseColourMode(bool hasColours, int colours, int pairs);

// The curses colour of console colour c (0-15): curses orders the eight dark
// colours differently (red 1, blue 4), and the bright ones follow at 8-15.
int cursesColour(int c);

// Colour pairs. Every (foreground, background) combination of a mode has one
// pair: 128 in sixteen mode, 64 in eightBold mode. Pair 0 is used for light
// grey on black only when the terminal has no spare pair for it.
struct PairPlan {
    ColourMode mode = ColourMode::mono;
    bool greyOnPairZero = false;
};
PairPlan planPairs(ColourMode mode, int pairs);
// The combinations of the plan's mode (128, 64, or 0 in mono mode).
int combinationCount(ColourMode mode);
// The pair that shows attribute attr (foreground bits 0-3, background 4-6).
int pairFor(const PairPlan& plan, uint8_t attr);
// The curses colours of pair p of the plan (1 .. last pair), for init_pair.
struct PairColours {
    int foreground;
    int background;
};
PairColours pairColours(const PairPlan& plan, int pair);
// The highest pair number the plan uses (0 when it uses none).
int lastPair(const PairPlan& plan);

// The attributes apart from the pair: bold and reverse. Without colours a
// cell is reversed on the light background (light grey, the boxes and the
// menu bars) and plain on the others, so that a highlight in cyan or brown
// stands out of its bar; a bright foreground is bold, except dark grey, the
// dim one.
struct CellLook {
    int pair = 0;
    bool bold = false;
    bool reverse = false;
};
CellLook cellLook(const PairPlan& plan, uint8_t attr);

// The code page 437 character that shows ch in attribute attr. Without
// colours the square of a bar's empty part (dark grey on light grey, where
// the filled part is yellow) is a small dot; every other cell shows its own
// character.
uint8_t shownCharacter(const PairPlan& plan, uint8_t ch, uint8_t attr);

// The classic text-mode palette: console colour c (0-15) as RGB.
struct Rgb {
    uint8_t red, green, blue;
};
Rgb classicRgb(int c);
// True when console colour c is light: its classic RGB value has a luminance
// over half. Of the eight backgrounds only light grey is.
bool isLight(int c);

// True when COLORTERM (null when unset) says the terminal takes 24-bit colour.
bool saysTrueColour(const char* colorterm);
// True when the 16 colours are to be drawn as the classic RGB values.
bool classicColours(Palette palette, const char* colorterm);

// The ANSI sequence that changes the terminal's colours from attribute was
// (-1: not known) to attribute now, setting only what changes: 16-colour
// numbers (30-37 and 90-97, 40-47), or with classic the RGB values
// (38;2;r;g;b and 48;2;r;g;b). Writes it to out, which holds at least
// colourChangeSize bytes, and returns its length (0 when nothing changes).
constexpr int colourChangeSize = 48;
int colourChange(bool classic, int was, uint8_t now, char* out);

// The VT100 line-drawing letter (as the curses ACS_ names use it: 'q' for a
// horizontal line) that stands in for code page 437 byte c where the terminal
// cannot show Unicode, or 0 when c has none and takes its ASCII stand-in.
char lineDrawingCode(uint8_t c);

// What the terminal shows: the cells last written to it.
using CellGrid = std::array<Cell, Screen::width * Screen::height>;

// Receives the writes that bring the terminal up to date, in order. A run of
// cells on one row starts with moveTo; setAttr comes before a cell whose
// attribute differs from the last one set (an attribute stays set across
// runs, as on a terminal), except that a blank, which shows no foreground,
// keeps the foreground set and changes only the background; endRun closes
// the run.
class CellSink {
public:
    virtual ~CellSink() = default;
    virtual void moveTo(int x, int y) = 0;
    virtual void setAttr(uint8_t attr) = 0;
    virtual void put(uint8_t ch) = 0;
    virtual void endRun() = 0;
};

// Sends to sink every cell that the screen marks changed and that differs
// from shown, or every cell when repaintAll, in runs of neighbouring cells on
// a row; then shown holds what the terminal shows. lastAttr is the attribute
// last set on the terminal (-1 when unknown) and is updated. Returns the
// number of cells sent. The screen's change marks are left to the caller.
int sendChanges(const Screen& screen, CellGrid& shown, bool repaintAll, int& lastAttr, CellSink& sink);

// The message shown instead of the game in a terminal smaller than 80x25:
// two lines, each cut to the terminal's width.
struct SmallTerminalMessage {
    char line1[64];
    char line2[64];
};
SmallTerminalMessage smallTerminalMessage(int columns, int rows);

// True when a terminal of this size holds the whole 80x25 screen.
inline bool fitsScreen(int columns, int rows) { return columns >= Screen::width && rows >= Screen::height; }

// Where the 80x25 screen's top-left cell goes (0-based terminal cells): the
// screen is centred in a larger terminal.
struct Origin {
    int column;
    int row;
};
inline Origin centredOrigin(int columns, int rows) {
    return {columns > Screen::width ? (columns - Screen::width) / 2 : 0,
            rows > Screen::height ? (rows - Screen::height) / 2 : 0};
}

}  // namespace pm::terminal
