// What the terminal backend writes, in bytes, for the screens a player sees
// most, against the floor worked out from the screen's own change marks: the
// UTF-8 bytes of the changed cells, one cursor move per run of changed cells
// and one colour change wherever the colours shown change along the runs (a
// blank shows only its background), in the palette's own form (16-colour
// numbers, or RGB values).
//
// The game runs as in a terminal (TERM=xterm-256color, 80x25, UTF-8) but
// writes to a file; the season bot types, the clock is virtual, and every
// wait point brings the file up to date, as it would a terminal. Everything
// is measured twice: with the terminal's own 16 colours and with the classic
// RGB values.
#include "terminal_bytes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <vector>

#include "bench_world.h"
#include "app/main_loop.h"
#include "screens/main/main_screen.h"
#include "platform/cp437.h"
#include "platform/exits.h"
#include "platform/headless/headless.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_output.h"
#include "support/season_bot.h"
#include "ui/toolkit.h"

namespace pm::bench {

namespace {

int digits(int v) { return v >= 100 ? 3 : v >= 10 ? 2 : 1; }

// ESC [ row ; column H
int cursorMoveBytes(int x, int y) { return 4 + digits(y) + digits(x); }

// ESC [ ... m with the parts that change: ESC [ 3x ; 4x m in the terminal's
// 16 colours, ESC [ 38;2;r;g;b ; 48;2;r;g;b m in the classic ones.
int colourChangeBytes(bool classic, int was, int now) {
    char sequence[terminal::colourChangeSize];
    return terminal::colourChange(classic, was, static_cast<uint8_t>(now), sequence);
}

// The floor of the next update from the change marks. lastAttr carries the
// colours from one update to the next, as the terminal does.
long floorBytes(const Screen& s, bool classic, int& lastAttr) {
    const auto& utf8 = cp437::utf8Table();
    long n = 0;
    for (int y = 1; y <= Screen::height; ++y) {
        if (!s.rowChanged(y)) continue;
        bool inRun = false;
        for (int x = 1; x <= Screen::width; ++x) {
            if (!s.changed(x, y)) {
                inRun = false;
                continue;
            }
            if (!inRun) n += cursorMoveBytes(x, y);
            inRun = true;
            const Cell& c = s.cell(x, y);
            // A blank needs only its background.
            const int shows = c.ch == ' ' && lastAttr >= 0 ? (c.attr & 0xF0) | (lastAttr & 0x0F) : c.attr;
            if (shows != lastAttr) {
                n += colourChangeBytes(classic, lastAttr, shows);
                lastAttr = shows;
            }
            n += utf8[c.ch].length;
        }
    }
    return n;
}

int changedCells(const Screen& s) {
    int n = 0;
    for (int y = 1; y <= Screen::height; ++y)
        for (int x = 1; x <= Screen::width; ++x) n += s.changed(x, y);
    return n;
}

bool rowHas(const Screen& s, int y, const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    for (int x = 1; x + n - 1 <= Screen::width; ++x) {
        int i = 0;
        while (i < n && s.charAt(x + i, y) == text[i]) ++i;
        if (i == n) return true;
    }
    return false;
}

// Changed cells only on the two menu bars.
bool onlyBarsChanged(const Screen& s) {
    for (int y = 2; y <= Screen::height - 1; ++y)
        if (s.rowChanged(y)) return false;
    return true;
}

enum class Case { none, title, firstMain, contractToMain, highlight, commentary, unchanged, count };

struct Update {
    Case what = Case::none;
    long bytes = 0;
    long floor = 0;
    int cells = 0;
};

// The terminal session on a file and the bookkeeping of each update.
class Meter {
public:
    Meter(Screen& screen, std::FILE* out, std::FILE* in, Palette palette)
        : screen_(screen), out_(out), classic_(palette == Palette::classic), terminal_(screen, out, in, palette) {
        initBytes_ = fileSize();
        last_ = initBytes_;
    }
    long initBytes() const { return initBytes_; }

    // One wait point: the terminal is brought up to date; what it took is
    // recorded as an update of the case the screen shows.
    void point(bool isDelay, int ms) {
        Update u;
        u.what = classify(isDelay, ms);
        u.cells = screen_.anyChanged() ? changedCells(screen_) : 0;
        u.floor = screen_.anyChanged() ? floorBytes(screen_, classic_, floorAttr_) : 0;
        terminal_.clock().delay(0);
        const long size = fileSize();
        u.bytes = size - last_;
        last_ = size;
        if (u.cells == 0) u.what = Case::unchanged;
        updates_.push_back(u);
        if (rowHas(screen_, 1, "Squad    Training")) seenMain_ = true;
        contractShown_ = contractShown_ || (rowHas(screen_, 4, "You have been given a") && !seenMain_);
    }
    const std::vector<Update>& updates() const { return updates_; }

private:
    long fileSize() {
        std::fflush(out_);
        struct stat st {};
        return fstat(fileno(out_), &st) == 0 ? static_cast<long>(st.st_size) : 0;
    }
    Case classify(bool isDelay, int ms) const {
        const Screen& s = screen_;
        if (isDelay && ms == 20 && rowHas(s, 1, "Pitchmore - Soccer")) return Case::title;
        const bool mainMenu = rowHas(s, 1, "Squad    Training") && rowHas(s, 25, "Bank    Transfers");
        if (mainMenu && !seenMain_) return contractShown_ ? Case::contractToMain : Case::firstMain;
        if (mainMenu && onlyBarsChanged(s)) return Case::highlight;
        if (isDelay && rowHas(s, 1, "Esc - Result") && !s.rowChanged(1) && !s.rowChanged(25)) return Case::commentary;
        return Case::none;
    }

    Screen& screen_;
    std::FILE* out_;
    bool classic_;
    TerminalBackend terminal_;
    long initBytes_ = 0;
    long last_ = 0;
    int floorAttr_ = -1;
    bool seenMain_ = false;
    bool contractShown_ = false;
    std::vector<Update> updates_;
};

struct MeteredKeys final : Keyboard {
    MeteredKeys(Meter& m, Keyboard& k) : meter(m), inner(k) {}
    int readKey() override {
        meter.point(false, 0);
        return inner.readKey();
    }
    bool keyPressed() override {
        meter.point(false, 0);
        return inner.keyPressed();
    }
    Meter& meter;
    Keyboard& inner;
};

struct MeteredClock final : Clock {
    MeteredClock(Meter& m, Clock& c) : meter(m), inner(c) {}
    void delay(int ms) override {
        meter.point(true, ms);
        inner.delay(ms);
    }
    int64_t milliseconds() override { return inner.milliseconds(); }
    Meter& meter;
    Clock& inner;
};

struct Streams {
    std::FILE* out = std::tmpfile();
    std::FILE* in = std::fopen("/dev/null", "r");
    ~Streams() {
        if (out) std::fclose(out);
        if (in) std::fclose(in);
    }
};

void terminalLikeAPlayer() {
    setenv("TERM", "xterm-256color", 1);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // The palette is chosen by each measurement, not by the terminal it runs in.
    unsetenv("COLORTERM");
}

struct Figure {
    const char* name;
    long bytes;
    long floor;
    int cells;
    int samples;
};

void print(const Figure& f, const char* budget) {
    const double ratio = f.floor > 0 ? static_cast<double>(f.bytes) / static_cast<double>(f.floor) : 0.0;
    std::printf("%-40s %7ld bytes  floor %6ld  ratio %5.2f  (%d cells; %d updates)  %s\n", f.name, f.bytes, f.floor,
                ratio, f.cells, f.samples, budget);
}

// The median update of a case (by bytes), or the only one.
Figure medianOf(const std::vector<Update>& all, Case c, const char* name) {
    std::vector<Update> some;
    for (const Update& u : all)
        if (u.what == c) some.push_back(u);
    if (some.empty()) return {name, 0, 0, 0, 0};
    std::sort(some.begin(), some.end(), [](const Update& a, const Update& b) { return a.bytes < b.bytes; });
    const Update& m = some[some.size() / 2];
    return {name, m.bytes, m.floor, m.cells, static_cast<int>(some.size())};
}

Figure worstOf(const std::vector<Update>& all, Case c, const char* name) {
    Figure f{name, 0, 0, 0, 0};
    double worst = -1;
    for (const Update& u : all) {
        if (u.what != c) continue;
        ++f.samples;
        const double r = u.floor > 0 ? static_cast<double>(u.bytes) / static_cast<double>(u.floor) : 0;
        if (r > worst) {
            worst = r;
            f.bytes = u.bytes;
            f.floor = u.floor;
            f.cells = u.cells;
        }
    }
    return f;
}


void reportPalette(Palette palette) {

    // A fresh session showing the main menu as the main loop draws it, then
    // the same screen drawn again.
    {
        World w;
        const GameState at = w.newGameAtMainMenu();
        *w.state = at;
        Streams files;
        Screen screen;
        Meter meter(screen, files.out, files.in, palette);
        Game g{*w.state, screen, w.keys, w.clock, w.speaker, w.random, w.files};
        drawBackdrop(screen);
        drawMainScreen(g);
        drawMenuItem(g, 1, true);
        meter.point(false, 0);
        drawBackdrop(screen);
        drawMainScreen(g);
        drawMenuItem(g, 1, true);
        meter.point(false, 0);
        meter.point(false, 0);
        const auto& u = meter.updates();
        std::printf("%-40s %7ld bytes\n", "terminal set-up (before any cell)", meter.initBytes());
        print({"first full main screen", u[0].bytes, u[0].floor, u[0].cells, 1}, "budget 1.5 x floor");
        print({"main screen drawn again, unchanged", u[1].bytes + u[2].bytes, 0, 0, 2}, "budget 0 bytes");
    }

    // A new game through the title and the set-up to the main menu, a season
    // with the matches watched, through the terminal.
    {
        World w(21);
        Streams files;
        Meter meter(w.screen, files.out, files.in, palette);
        test::SeasonBot bot(w.screen, *w.state, {1, true, nullptr});
        std::istream keyFile(&bot);
        headless::HeadlessBackend backend(w.screen, keyFile, nullptr);
        MeteredKeys keys(meter, backend.keyboard());
        MeteredClock clock(meter, backend.clock());
        Game g{*w.state, w.screen, keys, clock, backend.speaker(), w.random, w.files};
        try {
            runGame(g);
        } catch (const KeysRanOut&) {
            std::printf("(the season bot stopped early)\n");
        }
        const auto& u = meter.updates();
        print(medianOf(u, Case::title, "one step of the title's dissolve (median)"), "budget 1.5 x floor");
        print(worstOf(u, Case::title, "  the step furthest above its floor"), "");
        print(medianOf(u, Case::contractToMain, "main screen after the contract screen"), "budget 1.5 x floor");
        print(medianOf(u, Case::highlight, "menu highlight moved one item (median)"), "budget 150 bytes");
        print(worstOf(u, Case::highlight, "  the move furthest above its floor"), "");
        print(medianOf(u, Case::commentary, "one commentary event (median)"), "budget 1.5 x floor");
        print(worstOf(u, Case::commentary, "  the event furthest above its floor"), "");
        long unchanged = 0;
        int waits = 0;
        for (const Update& x : u)
            if (x.what == Case::unchanged) {
                unchanged += x.bytes;
                ++waits;
            }
        std::printf("%-40s %7ld bytes  over %d waits with nothing changed  budget 0 bytes\n", "waits with no change",
                    unchanged, waits);
        long total = 0, floors = 0;
        for (const Update& x : u) {
            total += x.bytes;
            floors += x.floor;
        }
        std::printf("%-40s %7ld bytes  floor %6ld  ratio %5.2f  (%zu updates)\n", "the whole season", total, floors,
                    floors > 0 ? static_cast<double>(total) / static_cast<double>(floors) : 0.0, u.size());
    }
}

}  // namespace

int terminalBytesReport() {
    terminalLikeAPlayer();
    std::printf("Terminal output: TERM=xterm-256color, 80x25, UTF-8, written to a file\n");
    std::printf("\n-- the terminal's own 16 colours (--palette terminal) --\n");
    reportPalette(Palette::terminal);
    std::printf("\n-- the classic RGB values (--palette classic, or COLORTERM=truecolor) --\n");
    reportPalette(Palette::classic);
    return 0;
}

}  // namespace pm::bench
