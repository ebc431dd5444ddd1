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

}  // namespace
}  // namespace pm
