/*
 * Builds pictures of block letters in a TitleCanvas off the screen, then turns the text window
 * into them one cell at a time. Text is split into letters, each letter is looked up in a font
 * table, and its set cells go into the canvas; the screen changes only when a dissolve plots the
 * cells. Plotting uses window coordinates, so the window must be open inside the title's frame
 * before the first dissolve. The pictures repeat in a loop that looks for a key once a round.
 */
#include "screens/presentation/title_screen.h"

#include "ui/toolkit.h"

namespace pm {

namespace {

// A glyph carries no size of its own. The font's widths and height must cover the longest row and
// the number of rows, because drawGlyph clears the font's box but plots every '#' it finds in the
// string.
struct Glyph {
    char ch;
    const char* rows;  // rows separated by '/', '#' a set cell
};

// Five rows a glyph, four cells wide, but three for the blank and five for M and W, to match
// smallTitleFont.
constexpr Glyph smallFont[] = {
    {' ', ".../.../.../.../..."},         {'.', "..../..../..../..../#..."},
    {'0', ".##./#..#/#..#/#..#/.##."},    {'1', "..#./.##./..#./..#./.###"},
    {'2', "###./...#/.##./#.../####"},    {'3', ".##./#..#/..##/#..#/.##."},
    {'4', "#.../#.#./####/..#./..#."},    {'5', "####/#.../###./...#/###."},
    {'6', ".##./#.../###./#..#/.##."},    {'7', "####/...#/..#./..#./..#."},
    {'8', ".##./#..#/.##./#..#/.##."},    {'9', ".##./#..#/.###/...#/.##."},
    {'A', ".##./#..#/####/#..#/#..#"},    {'B', "###./#..#/###./#..#/###."},
    {'C', ".##./#..#/#.../#..#/.##."},    {'D', "###./#..#/#..#/#..#/###."},
    {'E', "####/#.../###./#.../####"},    {'F', "####/#.../###./#.../#..."},
    {'G', ".##./#.../#.##/#..#/.##."},    {'H', "#..#/#..#/####/#..#/#..#"},
    {'I', ".###/..#./..#./..#./.###"},    {'J', "..##/...#/...#/#..#/.##."},
    {'K', "#..#/#.#./##../#.#./#..#"},    {'L', "#.../#.../#.../#.../####"},
    {'M', ".#.#./#.#.#/#.#.#/#...#/#...#"}, {'N', "#..#/##.#/#.##/#..#/#..#"},
    {'O', ".##./#..#/#..#/#..#/.##."},    {'P', "###./#..#/###./#.../#..."},
    {'Q', ".##./#..#/#..#/#.##/.###"},    {'R', "###./#..#/###./#..#/#..#"},
    {'S', ".###/#.../.##./...#/###."},    {'T', ".###/..#./..#./..#./..#."},
    {'U', "#..#/#..#/#..#/#..#/.##."},    {'V', "#..#/#..#/#..#/#.#./##.."},
    {'W', "#...#/#...#/#.#.#/#.#.#/.#.#."}, {'X', "#..#/#..#/.##./#..#/#..#"},
    {'Y', "#..#/#..#/.###/...#/.##."},    {'Z', "####/...#/.##./#.../####"},
};

// Eight rows a glyph, while largeTitleFont clears nine, so an empty row is left below each letter.
// There is no full stop here, and 1 is the one digit with its own glyph.
constexpr Glyph largeFont[] = {
    {' ', "...../...../...../...../...../...../...../....."},
    {'!', ".##.../.##.../.##.../.##.../.##.../....../.##.../.##..."},
    {'A', ".####./######/##..##/######/######/##..##/##..##/##..##"},
    {'B', "#####./######/##..##/#####./#####./##..##/######/#####."},
    {'C', ".####./######/##..##/##..../##..../##..##/######/.####."},
    {'D', "#####./######/##..##/##..##/##..##/##..##/######/#####."},
    {'E', "######/######/##..../#####./#####./##..../######/######"},
    {'F', "######/######/##..../#####./#####./##..../##..../##...."},
    {'G', ".####./######/##..../##.###/##.###/##..##/######/.####."},
    {'H', "##..##/##..##/##..##/######/######/##..##/##..##/##..##"},
    {'I', ".####./.####./..##../..##../..##../..##../.####./.####."},
    {'J', "...###/...###/....##/....##/....##/##..##/######/.####."},
    {'K', "##..##/##.##./####../###.../###.../####../##.##./##..##"},
    {'L', "##..../##..../##..../##..../##..../##..../######/######"},
    {'M', ".######./########/##.##.##/##.##.##/##.##.##/##....##/##....##/##....##"},
    {'N', "##..##/###.##/######/##.###/##..##/##..##/##..##/##..##"},
    {'O', ".####./######/##..##/##..##/##..##/##..##/######/.####."},
    {'P', "#####./######/##..##/######/#####./##..../##..../##...."},
    {'Q', ".####./######/##..##/##..##/##...#/##.##./##.###/.##.##"},
    {'R', "#####./######/##..##/######/#####./##..##/##..##/##..##"},
    {'S', ".#####/######/##..../#####./.#####/....##/######/#####."},
    {'T', "######/######/..##../..##../..##../..##../..##../..##.."},
    {'U', "##..##/##..##/##..##/##..##/##..##/##..##/######/.####."},
    {'V', "##..##/##..##/##..##/##..##/##..##/##..##/.####./..##.."},
    {'W', "##....##/##....##/##....##/##.##.##/##.##.##/##.##.##/########/.######."},
    {'X', "##..##/##..##/##..##/.####./.####./##..##/##..##/##..##"},
    {'Y', "##..##/##..##/##..##/##..##/.####./..##../..##../..##.."},
    {'Z', "######/######/....##/...##./..##../.##.../######/######"},
    {'1', "..##../.###../.###../..##../..##../..##../.####./.####."},
};

// The fonts hold capitals alone, so "written by" is drawn as WRITTEN BY. Digits and punctuation
// pass through unchanged.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A set of block letters and how they stand side by side. M and W are wide,
// the blank narrow; after a full stop or an exclamation mark the next letter
// moves in closer.
struct TitleFont {
    const Glyph* glyphs;
    std::size_t glyphCount;
    int letters;     // how many letters of the text it draws
    int height;
    int width;       // of most letters
    int wideWidth;   // of M and W
    int blankWidth;  // of the blank
    // One letter drawn with another's glyph: the two are the same block.
    char borrower, lender;
};

// The small font looks up O under 0; both glyphs are in the table and have the same cells.
constexpr TitleFont smallTitleFont{smallFont, std::size(smallFont), 12, 5, 4, 5, 3, 'O', '0'};
// The large table has no 0, so a zero takes the glyph of O.
constexpr TitleFont largeTitleFont{largeFont, std::size(largeFont), 10, 9, 6, 8, 5, '0', 'O'};

// A character missing from the table gives nullptr, which drawGlyph turns into an empty box rather
// than an error.
const char* findGlyph(const TitleFont& font, char c) {
    for (std::size_t i = 0; i < font.glyphCount; ++i)
        if (font.glyphs[i].ch == c) return font.glyphs[i].rows;
    return nullptr;
}

bool wide(char c) { return c == 'M' || c == 'W'; }

// Sets the glyph's whole box: set cells take the colour, clear ones 0.
void drawGlyph(TitleCanvas& canvas, int x, int y, const char* rows, int width, int height, int colour) {
    // The box is cleared first, so a letter replaces whatever an earlier one left there. Where the
    // next letter moves in after a full stop, it clears the column they share, which is blank in
    // the stop's glyph.
    int r = 0, c = 0;
    for (int r0 = 0; r0 < height; ++r0)
        for (int c0 = 0; c0 < width; ++c0) {
            int cx = x + c0, cy = y + r0;
            // Canvas indices start at 1. Clipping is done for each cell, so a box that hangs over
            // an edge still draws the part inside.
            if (cx >= 1 && cx <= titleWidth && cy >= 1 && cy <= titleHeight) canvas.cell[cx][cy] = 0;
        }
    if (rows == nullptr) return;
    for (const char* p = rows; *p != '\0'; ++p) {
        // A slash ends a row: the next cell starts one row down, back at the left column.
        if (*p == '/') {
            ++r;
            c = 0;
            continue;
        }
        int cx = x + c, cy = y + r;
        // The bounds are tested again because the string's own length decides where this loop
        // goes, not width and height.
        if (*p == '#' && cx >= 1 && cx <= titleWidth && cy >= 1 && cy <= titleHeight)
            canvas.cell[cx][cy] = static_cast<int8_t>(colour);
        ++c;
    }
}

// Past the end of the text come blanks, and these clear their boxes too: "PITCH" in large letters
// is five letters followed by five cleared blanks.
char fieldChar(std::string_view text, int i) { return i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' '; }

// Letters that would reach past the title's right edge are left out.
void drawText(TitleCanvas& canvas, const TitleFont& font, int x, int y, std::string_view text, int colour) {
    for (int i = 0; i < font.letters; ++i) {
        // Since x no longer moves once a letter is left out, the rest of the text is left out as
        // well. Small letters can start at column 69 at the latest, large ones at 67.
        if (x + font.width + 1 >= titleWidth) continue;
        char c = upper(fieldChar(text, i));
        const char* rows = findGlyph(font, c == font.borrower ? font.lender : c);
        // The width follows the character and not the glyph found, so a character without a glyph
        // still takes up an ordinary letter's room.
        int width = wide(c) ? font.wideWidth : (c == ' ' ? font.blankWidth : font.width);
        drawGlyph(canvas, x, y, rows, width, font.height, colour);
        // One empty column follows a letter, but a stop gives one back. "V1.0" from column 56 puts
        // 1 at 61, the stop at 66 and 0 at 69, the last column a small letter may start in.
        x += c == '.' || c == '!' ? width - 1 : width + 1;
    }
}

}  // namespace

// Coordinates count from the current window's corner. The cursor and the text colour are left
// changed.
void plotCell(Game& g, int x, int y, int colour) {
    g.screen.gotoXY(x, y);
    g.screen.textColor(colour);
    g.screen.write(static_cast<char>(0xFE));
}

void drawSmallText(TitleCanvas& canvas, int x, int y, std::string_view text, int colour) {
    drawText(canvas, smallTitleFont, x, y, text, colour);
}

void drawLargeText(TitleCanvas& canvas, int x, int y, std::string_view text, int colour) {
    drawText(canvas, largeTitleFont, x, y, text, colour);
}

void dissolveTo(Game& g, const TitleCanvas& canvas) {
    // Both arrays are one larger each way so that they can be indexed from 1 like the canvas.
    bool blanked[titleWidth + 1][titleHeight + 1] = {};
    bool drawn[titleWidth + 1][titleHeight + 1] = {};
    // Paced so the eye sees the old picture crumble: about a second in all.
    constexpr int stepsPerPause = 57;
    // 2850 steps with a pause after every 57 make 50 pauses of 20 ms.
    constexpr int pauseMs = 20;
    // Each step moves one cell on by one stage, blanked and then drawn. With two stages for 75 x
    // 19 cells, the loop ends just as the last cell is drawn.
    for (int step = 1; step <= 2 * titleWidth * titleHeight; ++step) {
        int x, y;
        // Draws again until it hits an unfinished cell. The step count guarantees that one is
        // left; near the end this can take many draws.
        do {
            x = g.random.random(titleWidth) + 1;
            y = g.random.random(titleHeight) + 1;
        } while (drawn[x][y]);
        if (!blanked[x][y]) {
            plotCell(g, x, y, 0);
            blanked[x][y] = true;
        } else {
            plotCell(g, x, y, canvas.cell[x][y]);
            drawn[x][y] = true;
        }
        if (step % stepsPerPause == 0) g.clock.delay(pauseMs);
    }
    g.screen.gotoXY(1, 1);
}

void showTitle(Game& g) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    sc.gotoXY(18, 1);
    sc.textColor(colour::red);
    sc.write('\x60');
    sc.write("Pitchmore - Soccer'  v1.0    ");
    sc.textColor(colour::yellow);
    sc.write("by the Pitchmore team");
    drawBox(sc, 2, 3, 77, 21, colour::black, colour::lightGrey, frame::single, true);
    // Cell (1, 1) now falls on screen column 3, row 4, just inside the frame, and cell (75, 19) on
    // column 77, row 22.
    sc.window(3, 4, 78, 23);
    for (int y = 1; y <= titleHeight; ++y)
        for (int x = 1; x <= titleWidth; ++x) plotCell(g, x, y, 0);

    TitleCanvas canvas;
    for (;;) {
        // Letters clear no more than their own boxes, so without this the last picture would show
        // through around them.
        canvas.clear();
        drawSmallText(canvas, 5, 3, "PITCHMORE      ", colour::white);
        drawLargeText(canvas, 5, 10, " SOCCER        ", colour::lightGrey);
        drawSmallText(canvas, 56, 15, "V1.0          ", colour::white);
        dissolveTo(g, canvas);
        g.clock.delay(1500);

        canvas.clear();
        drawSmallText(canvas, 14, 7, "written by    ", colour::white);
        dissolveTo(g, canvas);
        g.clock.delay(1500);

        canvas.clear();
        drawLargeText(canvas, 20, 2, "PITCH", colour::lightGrey);
        drawLargeText(canvas, 10, 11, "MORE TEAM", colour::lightGrey);
        dissolveTo(g, canvas);
        g.clock.delay(1500);

        // A key pressed earlier in the round waits in the queue until here, so the third picture
        // is shown at least once.
        if (g.keys.keyPressed()) break;
    }
    // Takes the key that ended the title and then any others waiting, so that none of them answers
    // the next screen.
    g.keys.readKey();
    while (g.keys.keyPressed()) g.keys.readKey();
    sc.fullWindow();
    sc.textColor(colour::lightGrey);
    sc.textBackground(colour::black);
}

}  // namespace pm
