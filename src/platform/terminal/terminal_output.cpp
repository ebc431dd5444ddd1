/*
 * Works out what to write to the terminal without writing it. chooseColourMode picks a mode,
 * planPairs makes a plan of it, and the pair and look functions read that plan, so the colours
 * from pairColours and the numbers from pairFor must come from the same one. colourChange takes
 * another path and turns attributes into ANSI sequences. sendChanges compares the screen with the
 * caller's record of what is shown and hands the differences to a sink. What must last between
 * calls is kept by the caller.
 */
#include "platform/terminal/terminal_output.h"

#include <cctype>
#include <cstdio>

namespace pm::terminal {

namespace {

// Light grey on black, the console's own colours.
constexpr int greyOnBlack = 7 * 8 + 0;
constexpr int darkGrey = 8;
// The square that the bars are made of, and the dot that stands for an empty
// one without colours.
constexpr uint8_t barSquare = 0xFE;
constexpr uint8_t middleDot = 0xFA;

// The combination number of an attribute in a mode: foreground * 8 + background.
int combinationOf(ColourMode mode, uint8_t attr) {
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    // Dark and bright share a pair here: attribute 0x1E gives 6 * 8 + 1 = 49, where unmasked it
    // would give 113, past the 64 combinations.
    if (mode == ColourMode::eightBold) fg &= 7;
    return fg * 8 + bg;
}

}  // namespace

ColourMode chooseColourMode(bool hasColours, int colours, int pairs) {
    if (!hasColours) return ColourMode::mono;
    // Both limits must hold: 256 colours with only 64 pairs fall through to eightBold.
    if (colours >= 16 && pairs >= 128) return ColourMode::sixteen;
    if (colours >= 8 && pairs >= 64) return ColourMode::eightBold;
    return ColourMode::mono;
}

int cursesColour(int c) {
    // Console order: black, blue, green, cyan, red, magenta, brown, light grey.
    // Curses order:  black, red, green, yellow, blue, magenta, cyan, white.
    static constexpr int dark[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // The table swaps red with blue and cyan with brown, and bit 3 is added back: light red 12
    // becomes 1 + 8 = 9.
    return dark[c & 7] + (c & 8);
}

int combinationCount(ColourMode mode) {
    switch (mode) {
        case ColourMode::sixteen: return 128;
        case ColourMode::eightBold: return 64;
        case ColourMode::mono: return 0;
    }
    return 0;
}

PairPlan planPairs(ColourMode mode, int pairs) {
    PairPlan plan;
    plan.mode = mode;
    // Pairs 1..combinations when the terminal has them; otherwise the
    // console's default colours take pair 0 and the rest fit in 1..n-1.
    plan.greyOnPairZero = mode != ColourMode::mono && pairs <= combinationCount(mode);
    return plan;
}

int pairFor(const PairPlan& plan, uint8_t attr) {
    if (plan.mode == ColourMode::mono) return 0;
    int c = combinationOf(plan.mode, attr);
    if (!plan.greyOnPairZero) return c + 1;
    if (c == greyOnBlack) return 0;
    // Leaving out combination 56 closes the gap: 55 takes pair 56 and 57 takes pair 57, so 64
    // combinations fit in pairs 0 to 63.
    return c < greyOnBlack ? c + 1 : c;
}

int lastPair(const PairPlan& plan) {
    int n = combinationCount(plan.mode);
    if (n == 0) return 0;
    return plan.greyOnPairZero ? n - 1 : n;
}

// The inverse of pairFor for the same plan; the two must change together, or cells would appear in
// another combination's colours. Pair 0 is valid only when the plan has grey on it.
PairColours pairColours(const PairPlan& plan, int pair) {
    int c;
    if (!plan.greyOnPairZero)
        c = pair - 1;
    else if (pair == 0)
        c = greyOnBlack;
    else
        c = pair <= greyOnBlack ? pair - 1 : pair;
    // Pair 50 is combination 49, foreground 6 on background 1, which curses numbers 3 on 4.
    return {cursesColour(c / 8), cursesColour(c % 8)};
}

CellLook cellLook(const PairPlan& plan, uint8_t attr) {
    CellLook look;
    bool bright = (attr & 0x08) != 0;
    switch (plan.mode) {
        case ColourMode::sixteen: look.pair = pairFor(plan, attr); break;
        case ColourMode::eightBold:
            look.pair = pairFor(plan, attr);
            look.bold = bright;
            break;
        // The pair stays 0, so bold and reverse alone carry the attribute: 0x70 is reversed, 0x0F
        // bold, 0x08 neither.
        case ColourMode::mono:
            look.bold = bright && (attr & 0x0F) != darkGrey;
            look.reverse = isLight((attr >> 4) & 0x07);
            break;
    }
    return look;
}

uint8_t shownCharacter(const PairPlan& plan, uint8_t ch, uint8_t attr) {
    const bool emptyBarSquare = ch == barSquare && (attr & 0x0F) == darkGrey && isLight((attr >> 4) & 0x07);
    return plan.mode == ColourMode::mono && emptyBarSquare ? middleDot : ch;
}

Rgb classicRgb(int c) {
    static constexpr Rgb palette[16] = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    return palette[c & 0x0F];
}

bool isLight(int c) {
    // The luminance weights of television (0.299, 0.587, 0.114), in thousandths.
    const Rgb v = classicRgb(c);
    // Light grey gives 170 * 1000 = 170000, over the limit of 127500; cyan, the next lightest
    // background, gives 701 * 170 = 119170.
    return 299 * v.red + 587 * v.green + 114 * v.blue > 1000 * 255 / 2;
}

bool saysTrueColour(const char* colorterm) {
    if (colorterm == nullptr) return false;
    auto same = [&](const char* word) {
        std::size_t i = 0;
        for (; word[i] != '\0'; ++i)
            if (std::tolower(static_cast<unsigned char>(colorterm[i])) != word[i]) return false;
        // The whole value must match: "TrueColor" does, "truecolors" does not. A shorter value has
        // already failed in the loop, where its closing NUL differs from the word's letter, so
        // nothing past its end is read.
        return colorterm[i] == '\0';
    };
    return same("truecolor") || same("24bit");
}

bool classicColours(Palette palette, const char* colorterm) {
    switch (palette) {
        case Palette::classic: return true;
        case Palette::terminal: return false;
        case Palette::automatic: return saysTrueColour(colorterm);
    }
    return false;
}

// No NUL is added, so the caller must go by the returned length. The longest sequence, two RGB
// colours with three-digit parts, takes 2 + 16 + 1 + 16 + 1 = 36 bytes.
int colourChange(bool classic, int was, uint8_t now, char* out) {
    const int fg = now & 0x0F, bg = (now >> 4) & 0x07;
    const bool fgChanges = was < 0 || (was & 0x0F) != fg;
    const bool bgChanges = was < 0 || ((was >> 4) & 0x07) != bg;
    // Without this return the sequence would have no numbers, which terminals take as a reset of
    // all attributes. Bit 7 is in neither test, so a change there alone sends nothing.
    if (!fgChanges && !bgChanges) return 0;
    int n = 0;
    auto text = [&](const char* t) {
        while (*t != '\0') out[n++] = *t++;
    };
    auto number = [&](int v) {
        if (v >= 100) out[n++] = static_cast<char>('0' + v / 100);
        if (v >= 10) out[n++] = static_cast<char>('0' + v / 10 % 10);
        out[n++] = static_cast<char>('0' + v % 10);
    };
    auto rgb = [&](const char* which, Rgb v) {
        text(which);
        number(v.red);
        text(";");
        number(v.green);
        text(";");
        number(v.blue);
    };
    text("\x1b[");
    if (classic) {
        if (fgChanges) rgb("38;2;", classicRgb(fg));
        if (fgChanges && bgChanges) text(";");
        if (bgChanges) rgb("48;2;", classicRgb(bg));
    } else {
        // Curses numbers the colours its own way; the bright ones are 90-97.
        const int c = cursesColour(fg);
        // From 0x07 to 0x1E, foreground 14 is curses 11 and gives 93, background 1 is curses 4 and
        // gives 44: ESC[93;44m, 8 bytes.
        if (fgChanges) number(c < 8 ? 30 + c : 90 + (c - 8));
        if (fgChanges && bgChanges) text(";");
        if (bgChanges) number(40 + cursesColour(bg));
    }
    text("m");
    return n;
}

char lineDrawingCode(uint8_t c) {
    switch (c) {
        // Single, double and mixed frames all become the single line set.
        case 0xB3: case 0xBA: return 'x';
        case 0xC4: case 0xCD: return 'q';
        case 0xDA: case 0xC9: case 0xD5: case 0xD6: return 'l';
        case 0xBF: case 0xBB: case 0xB8: case 0xB7: return 'k';
        case 0xC0: case 0xC8: case 0xD4: case 0xD3: return 'm';
        case 0xD9: case 0xBC: case 0xBE: case 0xBD: return 'j';
        case 0xC3: case 0xCC: case 0xC6: case 0xC7: return 't';
        case 0xB4: case 0xB9: case 0xB5: case 0xB6: return 'u';
        case 0xC2: case 0xCB: case 0xD1: case 0xD2: return 'w';
        case 0xC1: case 0xCA: case 0xCF: case 0xD0: return 'v';
        case 0xC5: case 0xCE: case 0xD8: case 0xD7: return 'n';
        // Shades and the full block.
        case 0xB0: return 'h';
        // These two shades share a letter and look the same on the terminal.
        case 0xB1: case 0xB2: return 'a';
        case 0xDB: return '0';
        // Symbols the line-drawing set has.
        case 0xF8: return 'f';
        case 0xF1: return 'g';
        case 0xF3: return 'y';
        case 0xF2: return 'z';
        case 0xE3: return '{';
        case 0x9C: return '}';
        case 0xF9: case 0xFA: case 0x07: return '~';
        case 0x04: return '`';
        case 0x18: case 0x1E: return '-';
        case 0x19: case 0x1F: return '.';
        case 0x1A: case 0x10: return '+';
        case 0x1B: case 0x11: return ',';
        default: return 0;
    }
}

int sendChanges(const Screen& screen, CellGrid& shown, bool repaintAll, int& lastAttr, CellSink& sink) {
    if (!repaintAll && !screen.anyChanged()) return 0;
    int sent = 0;
    for (int y = 1; y <= Screen::height; ++y) {
        bool inRun = false;
        for (int x = 1; x <= Screen::width; ++x) {
            Cell& was = shown[static_cast<size_t>((y - 1) * Screen::width + (x - 1))];
            const Cell& now = screen.cell(x, y);
            bool send = repaintAll || (screen.changed(x, y) && !(now == was));
            if (!send) {
                if (inRun) sink.endRun();
                inRun = false;
                continue;
            }
            // A skipped cell ends the run, so the next one sent needs its position: with columns
            // 3, 4 and 6 to send, the moves go to 3 and 6.
            if (!inRun) sink.moveTo(x, y);
            inRun = true;
            // A blank shows only its background: the foreground set stays.
            const int wanted = now.ch == ' ' && lastAttr >= 0 ? (now.attr & 0xF0) | (lastAttr & 0x0F) : now.attr;
            // With 0x1E set, a blank in 0x07 asks for 0x0E, and a blank in 0x17 asks for 0x1E and
            // sets nothing.
            if (wanted != lastAttr) {
                sink.setAttr(static_cast<uint8_t>(wanted));
                lastAttr = wanted;
            }
            sink.put(now.ch);
            // The record takes the cell's own attribute, not wanted, so that it equals the
            // screen's cell at the next comparison.
            was = now;
            ++sent;
        }
        // Closes a run that reaches the right edge, since runs do not go on into the next row.
        if (inRun) sink.endRun();
    }
    return sent;
}

SmallTerminalMessage smallTerminalMessage(int columns, int rows) {
    SmallTerminalMessage m{};
    std::snprintf(m.line1, sizeof m.line1, "The game needs a terminal of %dx%d", Screen::width, Screen::height);
    std::snprintf(m.line2, sizeof m.line2, "This one is %dx%d", columns, rows);
    // 63 is the last index of each line, so the NUL stays inside. Ten columns leave "This one i",
    // and zero or fewer leave both lines empty.
    int cut = columns < 1 ? 0 : (columns < 63 ? columns : 63);
    m.line1[cut] = '\0';
    m.line2[cut] = '\0';
    return m;
}

}  // namespace pm::terminal
