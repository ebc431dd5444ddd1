// The terminal backend writing to a pseudo-terminal that the test reads from
// the other side, in the same process: what the terminal was sent can be
// counted byte by byte.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen.h"
#include "platform/palette.h"
#include "platform/terminal/terminal.h"

namespace pm {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// An 80x25 pseudo-terminal: the game's side and the side a terminal
// emulator would read.
struct Pty {
    int master = -1;
    int slave = -1;
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        ioctl(master, TIOCSWINSZ, &ws);
        slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~Pty() {
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
};

// Occurrences of needle in haystack.
int count(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size()))
        ++n;
    return n;
}

TEST(TerminalPty, AnUpdateTheTerminalCannotTakeYetIsFinishedWhenItCan) {
    // A terminal whose output does not block (a program before the game may
    // leave it so) and whose reader is busy for a while: each update is
    // sent whole all the same, once the reader takes it.
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    ASSERT_EQ(fcntl(pty.slave, F_SETFL, fcntl(pty.slave, F_GETFL) | O_NONBLOCK), 0);
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    // Written straight as ANSI sequences, as for most players' terminals.
    ScopedEnv term("TERM", "xterm-256color"), lang("LC_ALL", "C.UTF-8");

    std::atomic<bool> done{false};
    std::string received;
    std::thread reader([&] {
        // Busy at first: the updates pile up until the terminal takes no more.
        for (int i = 0; i < 50 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        char buf[65536];
        for (;;) {
            pollfd p = {pty.master, POLLIN, 0};
            int n = poll(&p, 1, 200);
            if (n == 0 && done) break;
            if (n <= 0) continue;
            ssize_t got = read(pty.master, buf, sizeof buf);
            if (got <= 0) break;
            received.append(buf, static_cast<size_t>(got));
        }
    });

    // Screens of one glyph each, every cell changing from one to the next:
    // far more than a terminal holds unread.
    constexpr int updates = 32;
    {
        FILE* out = fdopen(dup(pty.slave), "w");
        FILE* in = fdopen(dup(pty.slave), "r");
        Screen screen;
        {
            TerminalBackend terminal(screen, out, in);
            for (int u = 0; u < updates; ++u) {
                Cell row[Screen::width];
                for (Cell& c : row) c = Cell{static_cast<uint8_t>(0xB0 + u), 0x1E};
                for (int y = 1; y <= Screen::height; ++y) screen.putCells(1, y, row, Screen::width);
                terminal.clock().delay(0);
            }
        }
        std::fclose(out);
        std::fclose(in);
    }
    done = true;
    reader.join();
    std::setlocale(LC_ALL, locale.c_str());

    // The cells of each update that reached the terminal.
    std::vector<int> arrived, sent;
    for (int u = 0; u < updates; ++u) {
        const cp437::Utf8Glyph& g = cp437::utf8Table()[static_cast<size_t>(0xB0 + u)];
        arrived.push_back(count(received, std::string(g.bytes, g.length)));
        sent.push_back(Screen::width * Screen::height);
    }
    EXPECT_EQ(arrived, sent);
}

// What the backend writes to a file for one yellow-on-blue cell on the blank
// screen it has drawn, in the terminal that TERM, LC_ALL and COLORTERM (null:
// unset) name.
std::string bytesWritten(Palette palette, const char* term, const char* locale, const char* colorterm) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ScopedEnv t("TERM", term), l("LC_ALL", locale), lines("LINES", "25"), columns("COLUMNS", "80");
    ScopedEnv c("COLORTERM", colorterm != nullptr ? colorterm : "");
    if (colorterm == nullptr) unsetenv("COLORTERM");
    std::string written;
    FILE* out = std::tmpfile();
    FILE* in = std::fopen("/dev/null", "r");
    long blankScreen = 0;
    if (out != nullptr && in != nullptr) {
        Screen screen;
        {
            TerminalBackend terminal(screen, out, in, palette);
            terminal.clock().delay(0);
            std::fflush(out);
            blankScreen = std::ftell(out);
            screen.gotoXY(10, 5);
            screen.textColor(14);
            screen.textBackground(1);
            screen.write('Y');
            terminal.clock().delay(0);
        }
        std::fflush(out);
        std::fseek(out, blankScreen, SEEK_SET);
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) written.append(buf, n);
    }
    if (out != nullptr) std::fclose(out);
    if (in != nullptr) std::fclose(in);
    std::setlocale(LC_ALL, before.c_str());
    return written;
}

TEST(TerminalPalette, TheClassicValuesWhereTheTerminalTakes24BitColourOrWhenAskedFor) {
    const std::string rgbYellow = "\x1b[38;2;255;255;85", rgbBlue = "48;2;0;0;170m", ansiYellow = "\x1b[93";
    struct Case {
        const char* what;
        Palette palette;
        const char* term;
        const char* locale;
        const char* colorterm;
        bool classic;
    } cases[] = {
        {"COLORTERM=truecolor", Palette::automatic, "xterm-256color", "C.UTF-8", "truecolor", true},
        {"COLORTERM=24bit, 8 colours", Palette::automatic, "screen", "C.UTF-8", "24bit", true},
        {"COLORTERM unset", Palette::automatic, "xterm-256color", "C.UTF-8", nullptr, false},
        {"--palette terminal", Palette::terminal, "xterm-256color", "C.UTF-8", "truecolor", false},
        {"--palette classic", Palette::classic, "xterm-256color", "C.UTF-8", nullptr, true},
        // Curses draws the screen: the terminal's own colours, or none.
        {"--palette classic, plain locale", Palette::classic, "xterm-256color", "C", "truecolor", false},
        {"--palette classic, no colours", Palette::classic, "vt100", "C.UTF-8", "truecolor", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = bytesWritten(c.palette, c.term, c.locale, c.colorterm);
        ASSERT_NE(bytes.find('Y'), std::string::npos);
        EXPECT_EQ(count(bytes, rgbYellow) == 1 && count(bytes, rgbBlue) == 1, c.classic);
        EXPECT_EQ(count(bytes, "38;2;"), c.classic ? 1 : 0) << "one colour change in 24-bit form, no more";
        EXPECT_EQ(count(bytes, "48;2;"), c.classic ? 1 : 0);
        // Otherwise the terminal's own yellow, where it has 16 colours.
        const bool sixteen = std::string(c.term) == "xterm-256color";
        EXPECT_EQ(count(bytes, ansiYellow), sixteen && !c.classic ? 1 : 0);
    }
}

}  // namespace
}  // namespace pm
