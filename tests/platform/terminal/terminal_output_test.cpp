#include "platform/terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pm::terminal {
namespace {

// Curses colour numbers.
constexpr int cBlack = 0, cRed = 1, cGreen = 2, cYellow = 3, cBlue = 4, cMagenta = 5, cCyan = 6, cWhite = 7;

TEST(TerminalColours, ConsoleColoursMapToCursesColoursInTheirOwnOrder) {
    const int expected[16] = {cBlack,     cBlue,     cGreen,     cCyan,     cRed,     cMagenta,     cYellow,     cWhite,
                              cBlack + 8, cBlue + 8, cGreen + 8, cCyan + 8, cRed + 8, cMagenta + 8, cYellow + 8, cWhite + 8};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(cursesColour(c), expected[c]) << "console colour " << c;
}

TEST(TerminalColours, ModeFollowsTheColoursAndPairsTheTerminalHas) {
    struct Case {
        bool has;
        int colours, pairs;
        ColourMode mode;
    } cases[] = {
        {true, 256, 65536, ColourMode::sixteen}, {true, 16, 256, ColourMode::sixteen},
        {true, 16, 128, ColourMode::sixteen},    {true, 16, 64, ColourMode::eightBold},
        {true, 8, 64, ColourMode::eightBold},    {true, 8, 32, ColourMode::mono},
        {false, 0, 0, ColourMode::mono},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseColourMode(c.has, c.colours, c.pairs), c.mode) << c.colours << " colours, " << c.pairs << " pairs";
}

// Every attribute gets a pair the terminal has, distinct attributes distinct
// pairs, and the pair's colours are the attribute's colours.
void expectPairsShowEveryAttribute(const PairPlan& plan, int terminalPairs) {
    std::set<int> used;
    for (int a = 0; a < 128; ++a) {
        auto attr = static_cast<uint8_t>(a);
        int fg = a & 0x0F, bg = a >> 4;
        if (plan.mode == ColourMode::eightBold) fg &= 7;
        int pair = pairFor(plan, attr);
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, terminalPairs);
        EXPECT_LE(pair, lastPair(plan));
        PairColours pc = pairColours(plan, pair);
        EXPECT_EQ(pc.foreground, cursesColour(fg)) << "attribute " << a;
        EXPECT_EQ(pc.background, cursesColour(bg)) << "attribute " << a;
        if (fg == (a & 0x0F)) used.insert(pair);
    }
    EXPECT_EQ(static_cast<int>(used.size()), combinationCount(plan.mode));
}

TEST(TerminalColours, SixteenColourPairsCoverAllCombinations) {
    PairPlan roomy = planPairs(ColourMode::sixteen, 256);
    EXPECT_FALSE(roomy.greyOnPairZero);
    expectPairsShowEveryAttribute(roomy, 256);
    // Exactly 128 pairs: light grey on black takes pair 0.
    PairPlan tight = planPairs(ColourMode::sixteen, 128);
    EXPECT_TRUE(tight.greyOnPairZero);
    EXPECT_EQ(pairFor(tight, 0x07), 0);
    expectPairsShowEveryAttribute(tight, 128);
}

TEST(TerminalColours, EightColoursShowBrightForegroundsInBold) {
    PairPlan plan = planPairs(ColourMode::eightBold, 64);
    EXPECT_TRUE(plan.greyOnPairZero);
    expectPairsShowEveryAttribute(plan, 64);
    CellLook yellowOnBlue = cellLook(plan, 0x1E);  // yellow (14) on blue (1)
    EXPECT_TRUE(yellowOnBlue.bold);
    EXPECT_EQ(pairColours(plan, yellowOnBlue.pair).foreground, cYellow);
    EXPECT_EQ(pairColours(plan, yellowOnBlue.pair).background, cBlue);
    EXPECT_FALSE(cellLook(plan, 0x06).bold);  // brown stays dark
    EXPECT_FALSE(yellowOnBlue.reverse);
}

TEST(TerminalColours, WithoutColoursBackgroundsReverseAndBrightIsBold) {
    PairPlan plan = planPairs(ColourMode::mono, 0);
    CellLook box = cellLook(plan, 0x70);  // black on light grey
    EXPECT_TRUE(box.reverse);
    EXPECT_EQ(box.pair, 0);
    CellLook white = cellLook(plan, 0x0F);
    EXPECT_TRUE(white.bold);
    EXPECT_FALSE(white.reverse);
}

// What a terminal without colours shows of the cells that tell things apart
// by colour alone: each pair must look different.
TEST(TerminalColours, WithoutColoursAHighlightAndABarStillShow) {
    PairPlan plan = planPairs(ColourMode::mono, 0);
    struct Look {
        bool reverse, bold;
        uint8_t ch;
        bool operator==(const Look&) const = default;
    };
    auto look = [&](uint8_t attr, uint8_t ch) {
        CellLook l = cellLook(plan, attr);
        return Look{l.reverse, l.bold, shownCharacter(plan, ch, attr)};
    };
    struct Case {
        const char* what;
        uint8_t attr;
        uint8_t ch;
        Look shown;
    } cases[] = {
        {"a menu command: black on light grey", 0x70, 'S', {true, false, 'S'}},
        {"the highlighted command: black on cyan", 0x30, 'S', {false, false, 'S'}},
        {"a squad name: yellow on light grey", 0x7E, 'A', {true, true, 'A'}},
        {"the highlighted name: light grey on brown", 0x67, 'A', {false, false, 'A'}},
        {"a filled bar square: yellow on light grey", 0x7E, 0xFE, {true, true, 0xFE}},
        {"an empty bar square: dark grey on light grey", 0x78, 0xFE, {true, false, 0xFA}},
        {"greyed-out text: dark grey on light grey", 0x78, 'N', {true, false, 'N'}},
        {"a box frame: white on light grey", 0x7F, 0xC4, {true, true, 0xC4}},
        {"the backdrop: light grey on blue", 0x17, 0xB0, {false, false, 0xB0}},
        {"the title's squares: dark grey on black", 0x08, 0xFE, {false, false, 0xFE}},
        {"plain text: light grey on black", 0x07, 'x', {false, false, 'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(look(c.attr, c.ch), c.shown) << c.what;
    EXPECT_NE(look(0x70, ' '), look(0x30, ' ')) << "a highlighted command's blanks";
    // With colours every character is its own.
    for (ColourMode mode : {ColourMode::sixteen, ColourMode::eightBold})
        EXPECT_EQ(shownCharacter(planPairs(mode, 256), 0xFE, 0x78), 0xFE);
}

TEST(TerminalColours, TheClassicPaletteIsTheTextModeRgbValues) {
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) {
        Rgb v = classicRgb(c);
        EXPECT_EQ(static_cast<uint32_t>(v.red << 16 | v.green << 8 | v.blue), expected[c]) << "console colour " << c;
    }
    // Of the eight backgrounds only light grey is light.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(isLight(c), c == 7) << "console colour " << c;
}

TEST(TerminalColours, ClassicColoursWhereTheTerminalSaysItTakes24BitColourOrWhenAskedFor) {
    struct Case {
        Palette palette;
        const char* colorterm;
        bool classic;
    } cases[] = {
        {Palette::automatic, "truecolor", true}, {Palette::automatic, "24bit", true},
        {Palette::automatic, "TrueColor", true}, {Palette::automatic, nullptr, false},
        {Palette::automatic, "", false},         {Palette::automatic, "yes", false},
        {Palette::automatic, "truecolour", false}, {Palette::automatic, "truecolor2", false},
        {Palette::terminal, "truecolor", false}, {Palette::terminal, nullptr, false},
        {Palette::classic, nullptr, true},       {Palette::classic, "truecolor", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classicColours(c.palette, c.colorterm), c.classic)
            << "palette " << int(c.palette) << ", COLORTERM " << (c.colorterm ? c.colorterm : "unset");
}

TEST(TerminalColours, AColourChangeSetsOnlyWhatChangesInEitherPalette) {
    struct Case {
        int was;
        uint8_t now;
        const char* terminal;
        const char* classic;
    } cases[] = {
        // Nothing known: both colours. Yellow on blue.
        {-1, 0x1E, "\x1b[93;44m", "\x1b[38;2;255;255;85;48;2;0;0;170m"},
        // Only the foreground: light grey, then dark grey.
        {0x10, 0x17, "\x1b[37m", "\x1b[38;2;170;170;170m"},
        {0x77, 0x78, "\x1b[90m", "\x1b[38;2;85;85;85m"},
        // Only the background: light grey to cyan under black.
        {0x70, 0x30, "\x1b[46m", "\x1b[48;2;0;170;170m"},
        // Brown on black after light grey on black, then red on light grey.
        {0x07, 0x06, "\x1b[33m", "\x1b[38;2;170;85;0m"},
        {0x06, 0x74, "\x1b[31;47m", "\x1b[38;2;170;0;0;48;2;170;170;170m"},
        // No change at all, and a change of the blink bit alone, send nothing.
        {0x4F, 0x4F, "", ""},
        {0x4F, 0xCF, "", ""},
    };
    for (const Case& c : cases) {
        for (bool classic : {false, true}) {
            char out[colourChangeSize];
            const int n = colourChange(classic, c.was, c.now, out);
            EXPECT_EQ(std::string(out, static_cast<size_t>(n)), classic ? c.classic : c.terminal)
                << (classic ? "classic" : "terminal") << ", from " << c.was << " to " << int(c.now);
        }
    }
    // The longest change fits.
    char out[colourChangeSize];
    EXPECT_LT(colourChange(true, -1, 0x7F, out), colourChangeSize);
}

TEST(TerminalCharacters, FramesShadesAndArrowsHaveLineDrawingStandIns) {
    struct Case {
        uint8_t c;
        char code;
    } cases[] = {
        {0xDA, 'l'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xD9, 'j'}, {0xC4, 'q'}, {0xB3, 'x'}, {0xC3, 't'}, {0xB4, 'u'},
        {0xC2, 'w'}, {0xC1, 'v'}, {0xC5, 'n'}, {0xC9, 'l'}, {0xBC, 'j'}, {0xCD, 'q'}, {0xBA, 'x'}, {0xB1, 'a'},
        {0xDB, '0'}, {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','}, {0x9C, '}'}, {'A', 0},    {0xFE, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(lineDrawingCode(c.c), c.code) << "byte " << int(c.c);
    // Every frame piece of code page 437 (0xB3-0xDA) has one.
    for (int c = 0xB3; c <= 0xDA; ++c) EXPECT_NE(lineDrawingCode(static_cast<uint8_t>(c)), 0) << "byte " << c;
}

// Writes what a sink receives as text: @x,y for a move, [aa] for an attribute
// (hex), the characters, and | at the end of a run.
class RecordingSink final : public CellSink {
public:
    void moveTo(int x, int y) override { out += "@" + std::to_string(x) + "," + std::to_string(y); ++moves; }
    void setAttr(uint8_t attr) override {
        char buf[8];
        std::snprintf(buf, sizeof buf, "[%02x]", attr);
        out += buf;
        ++attrs;
    }
    void put(uint8_t ch) override { out += static_cast<char>(ch); }
    void endRun() override { out += "|"; }
    std::string out;
    int moves = 0, attrs = 0;
};

// A screen and a terminal copy that agree, with no change marks.
struct Mirror {
    Screen screen;
    CellGrid shown{};
    int lastAttr = -1;
    Mirror() {
        RecordingSink ignore;
        sendChanges(screen, shown, true, lastAttr, ignore);
        screen.clearChanges();
    }
    std::string send(RecordingSink& sink, bool all = false) {
        sendChanges(screen, shown, all, lastAttr, sink);
        screen.clearChanges();
        return sink.out;
    }
};

TEST(TerminalOutput, OneChangedCellIsOneMoveAndOneCharacter) {
    Mirror m;
    m.screen.gotoXY(40, 12);
    m.screen.write('X');
    RecordingSink sink;
    EXPECT_EQ(m.send(sink), "@40,12X|");  // the attribute is already set
}

TEST(TerminalOutput, RunsOfChangedCellsWithColourChangesOnlyWhereTheColourChanges) {
    Mirror m;
    m.screen.gotoXY(3, 2);
    m.screen.textColor(4);
    m.screen.write("Esc");
    m.screen.textColor(0);
    m.screen.write(" - Menu");
    m.screen.gotoXY(70, 2);
    m.screen.write("ab");  // same colour: no attribute between the runs
    m.screen.gotoXY(1, 5);
    m.screen.textColor(4);
    m.screen.write("z");
    RecordingSink sink;
    // The blank after "Esc" shows no foreground: the red stays set over it.
    EXPECT_EQ(m.send(sink), "@3,2[04]Esc [00]- Menu|@70,2ab|@1,5[04]z|");
    EXPECT_EQ(sink.moves, 3);
    EXPECT_EQ(sink.attrs, 3);
}

TEST(TerminalOutput, ABlankChangesOnlyTheBackgroundAndKeepsTheForegroundSet) {
    Mirror m;
    m.screen.gotoXY(1, 3);
    m.screen.textColor(14);  // yellow on light grey
    m.screen.textBackground(7);
    m.screen.write("ab");
    m.screen.textColor(0);  // black: not shown on the blanks
    m.screen.write("  ");
    m.screen.textBackground(3);  // cyan: shown
    m.screen.write(" ");
    m.screen.write("c");  // black on cyan
    m.screen.textColor(14);
    m.screen.textBackground(7);
    m.screen.write(" ");  // the terminal has cyan and black set: only light grey
    RecordingSink sink;
    EXPECT_EQ(m.send(sink), "@1,3[7e]ab  [3e] [30]c[70] |");
    // A blank at the start, with nothing known of the terminal, sets both.
    Mirror fresh;
    fresh.lastAttr = -1;
    fresh.screen.gotoXY(5, 5);
    fresh.screen.textColor(4);
    fresh.screen.write(" x");
    RecordingSink first;
    EXPECT_EQ(fresh.send(first), "@5,5[04] x|");
}

TEST(TerminalOutput, CellsChangedAndChangedBackAreNotSent) {
    Mirror m;
    m.screen.gotoXY(10, 10);
    m.screen.write("ab");
    m.screen.gotoXY(10, 10);
    m.screen.write("  ");  // back to what the terminal shows
    m.screen.write("c");
    RecordingSink sink;
    EXPECT_EQ(m.send(sink), "@12,10c|");
    RecordingSink again;
    EXPECT_EQ(m.send(again), "");  // nothing new
}

TEST(TerminalOutput, RepaintSendsEveryCellRowByRow) {
    Mirror m;
    RecordingSink sink;
    m.send(sink, true);
    EXPECT_EQ(sink.moves, Screen::height);
    int runs = 0;
    for (char c : sink.out) runs += c == '|';
    EXPECT_EQ(runs, Screen::height);
    // 2000 cells arrive, each row one run.
    int cells = 0;
    for (char c : sink.out) cells += c == ' ';
    EXPECT_EQ(cells, Screen::width * Screen::height);
}

TEST(TerminalOutput, ScrollingAWindowSendsOnlyTheWindow) {
    Mirror m;
    m.screen.window(11, 5, 30, 8);
    for (int i = 0; i < 6; ++i) {
        m.screen.write("line");
        m.screen.writeInt(i);
        m.screen.writeLn();
    }
    RecordingSink sink;
    m.send(sink);
    // Rows 5-8 of the window changed, nothing outside it.
    EXPECT_EQ(sink.moves, 3);
    EXPECT_EQ(sink.out, "@11,5line3|@11,6line4|@11,7line5|");
}

TEST(TerminalSize, SmallTerminalMessageNamesBothSizesAndFitsTheWidth) {
    SmallTerminalMessage m = smallTerminalMessage(60, 20);
    EXPECT_NE(std::string(m.line1).find("80x25"), std::string::npos);
    EXPECT_NE(std::string(m.line2).find("60x20"), std::string::npos);
    SmallTerminalMessage narrow = smallTerminalMessage(12, 3);
    EXPECT_LE(std::string(narrow.line1).size(), 12u);
    EXPECT_LE(std::string(narrow.line2).size(), 12u);
}

TEST(TerminalSize, ScreenIsCentredInALargerTerminal) {
    EXPECT_TRUE(fitsScreen(80, 25));
    EXPECT_FALSE(fitsScreen(79, 40));
    EXPECT_FALSE(fitsScreen(120, 24));
    Origin o = centredOrigin(100, 30);
    EXPECT_EQ(o.column, 10);
    EXPECT_EQ(o.row, 2);
    Origin exact = centredOrigin(80, 25);
    EXPECT_EQ(exact.column, 0);
    EXPECT_EQ(exact.row, 0);
    EXPECT_EQ(centredOrigin(81, 26).column, 0);
}

}  // namespace
}  // namespace pm::terminal
