// The game in a real terminal: the screen model mirrored to the terminal
// through ncursesw, keys read from it, real time and the PC speaker.
//
// One object is one terminal session: the constructor takes over the terminal
// (alternate screen, raw keys, hidden cursor), the destructor gives it back as
// it was. The wait points (a blocking read, a delay, a key test) bring the
// terminal up to date with the screen and throw SignalExit when SIGINT, SIGTERM
// or SIGHUP has arrived, or the terminal has gone (as SIGHUP). Ctrl-Z gives the
// terminal back while the game is stopped; the first wait point after it goes
// on takes the terminal again and paints the whole screen. Other signals that
// end a program give the terminal back before they end it.
#pragma once

#include <cstdio>
#include <memory>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace pm {

class TerminalBackend {
public:
    // Starts the terminal session on standard input and output. The palette
    // says which colours the 16 are drawn in; by itself the classic RGB
    // values are taken where COLORTERM says the terminal takes 24-bit colour.
    // Either way they are the terminal's own where the locale is not UTF-8 or
    // the terminal does not move its cursor with ANSI sequences.
    explicit TerminalBackend(Screen& screen, Palette palette = Palette::automatic);
    // A session that writes to `out` and reads from `in`, which need not be
    // a terminal (the benchmarks count what is written to a file; TERM,
    // LINES, COLUMNS and COLORTERM say what terminal to write for).
    TerminalBackend(Screen& screen, std::FILE* out, std::FILE* in, Palette palette = Palette::automatic);
    // Restores the terminal.
    ~TerminalBackend();
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    Keyboard& keyboard();
    Clock& clock();
    Speaker& speaker();

private:
    struct Session;
    std::unique_ptr<Session> session_;
};

}  // namespace pm
