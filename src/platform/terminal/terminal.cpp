#include "platform/terminal/terminal.h"

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <linux/input.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/exits.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_output.h"

// curses last: its macros (move, clear, erase, refresh ...) would clash with
// the standard headers.
#include <curses.h>

namespace pm {

namespace {

using namespace terminal;

// A terminal's control strings, put together for one write.
struct ControlBytes {
    char bytes[512] = {};
    int length = 0;
};

// What the signal handlers share with the session. A process has one
// terminal, so this is the one piece of state that lives outside the session:
// a handler can reach nothing else.
struct SignalState {
    // SIGINT, SIGTERM or SIGHUP that arrived and is not yet acted on, or 0.
    volatile sig_atomic_t pending = 0;
    volatile sig_atomic_t resized = 0;
    // The game went on after a stop (Ctrl-Z and fg, or SIGSTOP and SIGCONT):
    // the terminal is to be set up again and painted afresh.
    volatile sig_atomic_t continued = 0;
    // The terminal was given back to the shell at Ctrl-Z: nothing is drawn
    // until the game has it again.
    volatile sig_atomic_t away = 0;
    // The write end of the pipe that wakes the session's poll.
    volatile int wakeFd = -1;

    // The emergency way back when the process dies without the destructor:
    // the bytes that leave the game's screen, the terminal modes of before.
    volatile sig_atomic_t active = 0;
    ControlBytes restore;
    termios original{};
    bool haveOriginal = false;
    int speakerFd = -1;
    int outFd = STDOUT_FILENO;
    int inFd = STDIN_FILENO;

    // The handlers of before for the signals that end the game, by number.
    struct sigaction previousEnding[_NSIG] = {};
    bool endingInstalled[_NSIG] = {};
};
SignalState signalState;

constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The faults of the program itself: these repeat when the handler returns.
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
// Signals the game does not expect whose default ends the process. Each ends
// the game as it would have, but with the terminal given back first. Save
// ignores SIGXFSZ while it writes, so that a file too large for the limit is
// a write error there.
constexpr int unexpectedSignals[] = {SIGABRT, SIGQUIT, SIGPIPE,   SIGUSR1, SIGUSR2,   SIGALRM, SIGXCPU,
                                     SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};

bool isFault(int signo) {
    for (int f : faultSignals)
        if (f == signo) return true;
    return false;
}

// Calls f for every signal that ends the game through onEnding: the faults,
// the unexpected ones and the real-time signals.
template <typename F>
void forEachEndingSignal(F f) {
    for (int s : faultSignals) f(s);
    for (int s : unexpectedSignals) f(s);
    for (int s = SIGRTMIN; s <= SIGRTMAX && s < _NSIG; ++s) f(s);
}

void stopToneNow(int fd) {
    if (fd < 0) return;
    input_event ev{};
    ev.type = EV_SND;
    ev.code = SND_TONE;
    ev.value = 0;
    ssize_t ignored = write(fd, &ev, sizeof ev);
    (void)ignored;
}

// Writes all of text to the terminal, waiting a while for a terminal that
// takes no more for now. Async-signal-safe: write, poll.
void writeAllNow(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, text, length);
        if (n > 0) {
            text += n;
            length -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        pollfd out = {fd, POLLOUT, 0};
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && poll(&out, 1, 1000) > 0 && (out.revents & POLLOUT))
            continue;
        break;
    }
}

void writeControlBytes(int fd, const ControlBytes& b) {
    writeAllNow(fd, b.bytes, static_cast<std::size_t>(b.length));
}

// Gives the terminal back as it was before the game: sound off, the game's
// screen left, the modes of before. Async-signal-safe: write, tcsetattr.
void leaveTerminalNow() {
    stopToneNow(signalState.speakerFd);
    writeControlBytes(signalState.outFd, signalState.restore);
    if (signalState.haveOriginal) tcsetattr(signalState.inFd, TCSADRAIN, &signalState.original);
}

void emergencyRestore() {
    if (!signalState.active) return;
    signalState.active = 0;
    if (signalState.away) {
        // The terminal is the shell's already.
        stopToneNow(signalState.speakerFd);
        return;
    }
    leaveTerminalNow();
}

// True when the game's process group has the terminal (or there is no
// terminal to have). Async-signal-safe.
bool inForeground() {
    pid_t owner = tcgetpgrp(signalState.inFd);
    return owner < 0 || owner == getpgrp();
}

void wakeSession() {
    int fd = signalState.wakeFd;
    if (fd >= 0) {
        char b = 1;
        ssize_t ignored = write(fd, &b, 1);
        (void)ignored;
    }
}

extern "C" void onStopOrResize(int signo) {
    int savedErrno = errno;
    if (signo == SIGWINCH) {
        signalState.resized = 1;
    } else if (signalState.pending == 0) {
        signalState.pending = signo;
    } else {
        // A second one before the game reached a wait point: the game is not
        // listening, so leave at once, terminal restored.
        emergencyRestore();
        signal(signo, SIG_DFL);
        raise(signo);
    }
    wakeSession();
    errno = savedErrno;
}

// Ctrl-Z: the terminal goes back to the shell as it was before the game, and
// the game stops. It takes the terminal again at the first wait point after
// it is continued.
extern "C" void onSuspend(int) {
    int savedErrno = errno;
    // A game in the background leaves the terminal to whoever has it.
    if (signalState.active && !signalState.away && inForeground()) {
        leaveTerminalNow();
        signalState.away = 1;
    }
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction mine {};
    sigaction(SIGTSTP, &stop, &mine);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    raise(SIGTSTP);                            // held while this handler runs ...
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // ... and the game stops here
    sigprocmask(SIG_BLOCK, &tstp, nullptr);
    sigaction(SIGTSTP, &mine, nullptr);
    errno = savedErrno;
}

// Continued after any stop: Ctrl-Z, or SIGSTOP, which no handler sees and
// after which the shell may have set the terminal its own way.
extern "C" void onContinue(int) {
    int savedErrno = errno;
    signalState.continued = 1;
    wakeSession();
    errno = savedErrno;
}

extern "C" void onEnding(int signo, siginfo_t* info, void*) {
    emergencyRestore();
    if (signo > 0 && signo < _NSIG) sigaction(signo, &signalState.previousEnding[signo], nullptr);
    // A fault returns and repeats under the handler of before (the default, or
    // a sanitizer's); a signal that was sent is sent again, to take effect
    // when this handler returns.
    bool fault = info != nullptr && info->si_code > 0 && isFault(signo);
    if (!fault) raise(signo);
}

extern "C" void restoreAtExit() { emergencyRestore(); }

// Appends the terminal's string for capability name to `to`, without its
// padding ($<5>): the ways out and back in need no delays.
void collectCapability(const char* name, ControlBytes& to) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        if (to.length < static_cast<int>(sizeof to.bytes)) to.bytes[to.length++] = *p;
    }
}

// The terminal's string for capability name, or null when it has none.
const char* capability(const char* name) {
    const char* v = tigetstr(const_cast<char*>(name));
    return v == nullptr || v == reinterpret_cast<const char*>(-1) ? nullptr : v;
}

bool sameText(const char* got, const char* want) { return got != nullptr && std::strcmp(got, want) == 0; }

// True when the terminal moves the cursor with the ANSI sequence that
// DirectSink writes.
bool takesAnsiCursorMoves() {
    const char* cup = capability("cup");
    return cup != nullptr && sameText(tiparm(cup, 4, 9), "\x1b[5;10H");
}

// True when the terminal's own strings for its 16 colours are the ANSI ones
// that DirectSink writes.
bool takesAnsiColours() {
    const char* setaf = capability("setaf");
    const char* setab = capability("setab");
    if (setaf == nullptr || setab == nullptr) return false;
    return sameText(tiparm(setaf, 1), "\x1b[31m") && sameText(tiparm(setaf, 9), "\x1b[91m") &&
           sameText(tiparm(setab, 4), "\x1b[44m");
}

int64_t monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The Linux PC-speaker input device, if there is one we may write to.
int openSpeakerDevice() {
    const char* dirName = "/dev/input/by-path";
    DIR* dir = opendir(dirName);
    if (dir == nullptr) return -1;
    int fd = -1;
    while (dirent* e = readdir(dir)) {
        const char* suffix = "-event-spkr";
        size_t len = std::strlen(e->d_name), slen = std::strlen(suffix);
        if (len < slen || std::strcmp(e->d_name + len - slen, suffix) != 0) continue;
        char path[512];
        std::snprintf(path, sizeof path, "%s/%s", dirName, e->d_name);
        fd = open(path, O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        unsigned long bits = 0;
        if (ioctl(fd, EVIOCGBIT(EV_SND, sizeof bits), &bits) >= 0 && (bits & (1UL << SND_TONE)) == 0) {
            close(fd);
            fd = -1;
            continue;
        }
        break;
    }
    closedir(dir);
    return fd;
}

}  // namespace

struct TerminalBackend::Session {
    Session(Screen& s, std::FILE* out, std::FILE* in, bool needTerminal, Palette palette);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The wait points.
    int readKey();
    bool keyPressed();
    void delay(int ms);

    class Keys final : public Keyboard {
    public:
        explicit Keys(Session& s) : s_(s) {}
        int readKey() override { return s_.readKey(); }
        bool keyPressed() override { return s_.keyPressed(); }

    private:
        Session& s_;
    };
    class Time final : public Clock {
    public:
        explicit Time(Session& s) : s_(s) {}
        void delay(int ms) override { s_.delay(ms); }
        int64_t milliseconds() override { return monotonicMs(); }

    private:
        Session& s_;
    };
    // The PC speaker where the machine lets us at it; otherwise the terminal
    // bell for the warning beep (200 Hz) and silence for the tunes.
    class Tone final : public Speaker {
    public:
        explicit Tone(Session& s) : s_(s) {}
        void sound(int hz) override {
            if (s_.speakerFd >= 0)
                s_.writeTone(hz);
            else if (hz == 200)
                ::beep();
        }
        void noSound() override {
            if (s_.speakerFd >= 0) s_.writeTone(0);
        }

    private:
        Session& s_;
    };

    // Brings the terminal up to date with the screen through curses.
    class CursesSink final : public CellSink {
    public:
        explicit CursesSink(Session& s) : s_(s) {}
        void moveTo(int x, int y) override {
            x_ = x;
            y_ = y;
            n_ = 0;
        }
        void setAttr(uint8_t attr) override { attr_ = attr & 0x7F; }
        void put(uint8_t ch) override {
            const Look& look = s_.looks[attr_];
            ch = shownCharacter(s_.plan, ch, attr_);
            if (s_.wide) {
                wchar_t text[2] = {s_.wideGlyphs[ch], L'\0'};
                setcchar(&wideRun_[n_], text, look.attrs, static_cast<short>(look.pair), nullptr);
            } else {
                narrowRun_[n_] = s_.narrowGlyphs[ch] | look.attrs | COLOR_PAIR(look.pair);
            }
            ++n_;
        }
        void endRun() override {
            int row = s_.origin.row + y_ - 1, column = s_.origin.column + x_ - 1;
            if (s_.wide)
                mvadd_wchnstr(row, column, wideRun_, n_);
            else
                mvaddchnstr(row, column, narrowRun_, n_);
            n_ = 0;
        }

    private:
        Session& s_;
        int x_ = 1, y_ = 1, n_ = 0;
        uint8_t attr_ = 0x07;
        cchar_t wideRun_[Screen::width] = {};
        chtype narrowRun_[Screen::width] = {};
    };

    struct Look {
        attr_t attrs = A_NORMAL;
        int pair = 0;
    };

    // Writes the changes straight to the terminal as ANSI sequences, where
    // the terminal takes them (UTF-8, and its 16 colours or the classic RGB
    // values): one cursor move per run (a column move on the row the cursor
    // is on), one colour change that sets only what changes, and no reset
    // after each update, so an update costs little more than its cells.
    // Curses still clears the screen and reads the keys.
    class DirectSink final : public CellSink {
    public:
        explicit DirectSink(Session& s) : s_(s) {}
        // Before an update: the colours the terminal has (-1: unknown).
        void begin(int attr) { attr_ = attr; }
        // After curses has written: where the cursor is and which colours
        // are set is no longer known.
        void forget() {
            row_ = -1;
            column_ = -1;
            attr_ = -1;
        }
        void moveTo(int x, int y) override {
            const int row = s_.origin.row + y, column = s_.origin.column + x;  // 1-based
            if (row == row_ && column == column_) return;
            if (row == row_)
                append("\x1b[%dG", column, 0);
            else
                append("\x1b[%d;%dH", row, column);
            row_ = row;
            column_ = column;
        }
        void setAttr(uint8_t attr) override {
            if (n_ + colourChangeSize > sizeof out_) flush();
            n_ += static_cast<std::size_t>(colourChange(s_.classic, attr_, attr, out_ + n_));
            attr_ = attr & 0x7F;
        }
        void put(uint8_t ch) override {
            const cp437::Utf8Glyph& g = s_.directGlyphs[ch];
            if (n_ + 4 > sizeof out_) flush();
            for (int i = 0; i < g.length; ++i) out_[n_++] = g.bytes[i];
            // Past the last column the cursor waits to wrap: its place is
            // not to be counted on.
            if (++column_ > COLS) row_ = column_ = -1;
        }
        void endRun() override {}
        void flush() {
            const char* p = out_;
            std::size_t left = n_;
            while (left > 0) {
                // Given back to the shell at Ctrl-Z: the rest is not for
                // its screen, and all is painted afresh on coming back.
                if (signalState.away) break;
                ssize_t w = ::write(s_.outFd, p, left);
                if (w > 0) {
                    p += w;
                    left -= static_cast<std::size_t>(w);
                    continue;
                }
                if (w < 0 && errno == EINTR) continue;
                // A terminal that takes no more for now (its reader is
                // busy) gets the rest of the update when it can.
                if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && s_.waitForOutput()) continue;
                if (w < 0 && errno == EIO) s_.hangUp();
                break;
            }
            n_ = 0;
        }

    private:
        void append(const char* format, int a, int b) {
            if (n_ + 16 > sizeof out_) flush();
            int w = std::snprintf(out_ + n_, sizeof out_ - n_, format, a, b);
            if (w > 0) n_ += static_cast<std::size_t>(w);
        }

        Session& s_;
        int row_ = -1, column_ = -1, attr_ = -1;
        char out_[16384] = {};
        std::size_t n_ = 0;
    };

    void installSignals();
    void restoreSignals();
    void setUpColours();
    void setUpGlyphs();
    // Everything a wait point does before it waits: act on a signal, a resize,
    // a terminal too small (waiting there until it is large enough), then show
    // the screen. Returns the milliseconds spent waiting for a larger terminal.
    int64_t service();
    void throwIfSignalled();
    // Takes the terminal again after the game was stopped and continued.
    void resume();
    void applyResize();
    void layout();
    void showSmallMessage();
    void mirror();
    // Sleeps until a signal, a resize, a key (when watchKeys), the terminal
    // going or the timeout (-1: none).
    void sleep(bool watchKeys, int timeoutMs);
    // Notes a terminal that has gone (the events of a poll on it): the game
    // ends as at SIGHUP, whether or not SIGHUP reaches it.
    void noteHangUp(short revents, bool askedForKeys);
    void hangUp();
    // Waits until the terminal takes output again; false when the update is
    // to be given up (the terminal has gone, or the game is to end).
    bool waitForOutput();
    // Reads keys curses has until one the game uses; false when none is left.
    bool fetchKey();
    void writeTone(int hz);

    Screen& screen;
    std::FILE* outFile;
    std::FILE* inFile;
    int outFd;
    int inFd;
    Keys keys{*this};
    Time time{*this};
    Tone tone{*this};
    CursesSink sink{*this};
    DirectSink direct{*this};
    // True when the changes go out through DirectSink.
    bool directOutput = false;
    // True when DirectSink draws the 16 colours as the classic RGB values.
    bool classic = false;
    cp437::Utf8Glyph directGlyphs[256] = {};

    SCREEN* term = nullptr;
    int wakeRead = -1;
    int wakeWrite = -1;
    int speakerFd = -1;
    struct sigaction previousStop[3] = {};
    bool stopInstalled[3] = {};
    struct sigaction previousResize {};
    bool resizeInstalled = false;
    struct sigaction previousSuspend {};
    bool suspendInstalled = false;
    struct sigaction previousContinue {};
    bool continueInstalled = false;
    ControlBytes enter;

    bool wide = false;
    PairPlan plan;
    Look looks[128] = {};
    wchar_t wideGlyphs[256] = {};
    chtype narrowGlyphs[256] = {};

    CellGrid shown{};
    bool shownValid = false;
    int lastAttr = -1;
    bool tooSmall = false;
    Origin origin{0, 0};

    // Codes decoded but not yet read: an arrow gives two.
    int queue[4] = {};
    int queueHead = 0;
    int queueCount = 0;
};

TerminalBackend::Session::Session(Screen& s, std::FILE* out, std::FILE* in, bool needTerminal, Palette palette)
    : screen(s), outFile(out), inFile(in), outFd(fileno(out)), inFd(fileno(in)) {
    if (signalState.active) throw std::logic_error("pitchmore: the terminal is already in use");
    if (needTerminal && (!isatty(inFd) || !isatty(outFd)))
        throw std::runtime_error("pitchmore: the game needs a terminal; for a run without one use --keys FILE");

    std::setlocale(LC_ALL, "");
    // Numbers are written the same way whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    const char* codeset = nl_langinfo(CODESET);
    wide = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;

    signalState.outFd = outFd;
    signalState.inFd = inFd;
    signalState.haveOriginal = tcgetattr(inFd, &signalState.original) == 0;
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("pitchmore: cannot set up the terminal");
    wakeRead = fds[0];
    wakeWrite = fds[1];
    signalState.pending = 0;
    signalState.resized = 0;
    signalState.continued = 0;
    signalState.away = 0;
    signalState.wakeFd = wakeWrite;
    // Before curses starts, so that curses leaves these signals to us.
    installSignals();

    term = newterm(nullptr, outFile, inFile);
    if (term != nullptr) set_term(term);
    // The game places every cell: a terminal that cannot move the cursor
    // cannot show it.
    char* moveCursor = term != nullptr ? tigetstr(const_cast<char*>("cup")) : nullptr;
    if (moveCursor == nullptr || moveCursor == reinterpret_cast<char*>(-1)) {
        if (term != nullptr) {
            endwin();
            delscreen(term);
        }
        restoreSignals();
        close(wakeRead);
        close(wakeWrite);
        signalState.wakeFd = -1;
        const char* name = std::getenv("TERM");
        char message[200];
        std::snprintf(message, sizeof message, "pitchmore: cannot play on the terminal type '%s'", name ? name : "");
        throw std::runtime_error(message);
    }

    // Raw keys, but Ctrl-C still interrupts (and Ctrl-S does not freeze).
    raw();
    termios modes{};
    if (tcgetattr(inFd, &modes) == 0) {
        modes.c_lflag |= ISIG;
        tcsetattr(inFd, TCSADRAIN, &modes);
    }
    def_prog_mode();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    // Finish every update even while keys arrive.
    typeahead(-1);
    leaveok(stdscr, TRUE);
    curs_set(0);

    setUpColours();
    setUpGlyphs();
    // The classic values need only colours of some kind and the ANSI
    // cursor moves; the terminal's own 16 colours need all 16 and their ANSI
    // numbers.
    const bool classicWanted = classicColours(palette, std::getenv("COLORTERM"));
    if (wide && plan.mode != ColourMode::mono && takesAnsiCursorMoves())
        directOutput = classicWanted || (plan.mode == ColourMode::sixteen && !plan.greyOnPairZero && takesAnsiColours());
    classic = directOutput && classicWanted;

    signalState.restore.length = 0;
    collectCapability("sgr0", signalState.restore);
    collectCapability("rmkx", signalState.restore);
    collectCapability("cnorm", signalState.restore);
    collectCapability("rmcup", signalState.restore);
    // The way back in after a stop: curses still takes the terminal to be
    // as it set it up, so it is put back so.
    enter.length = 0;
    collectCapability("smcup", enter);
    collectCapability("sgr0", enter);
    collectCapability("smkx", enter);
    collectCapability("civis", enter);
    speakerFd = openSpeakerDevice();
    signalState.speakerFd = speakerFd;
    signalState.active = 1;
    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(restoreAtExit) == 0;

    layout();
}

TerminalBackend::Session::~Session() {
    if (speakerFd >= 0) writeTone(0);
    // From here Ctrl-Z stops the game without leaving the terminal.
    signalState.active = 0;
    // A game ended while it was away from the terminal (killed as a stopped
    // job, which continues it in the background) leaves the terminal to
    // whoever has it now: setting its modes from there would stop the game
    // again.
    const bool ours = !signalState.away && inForeground();
    if (ours && directOutput) {
        // Curses does not know the colours left set: back to the terminal's own.
        const char* reset = tigetstr(const_cast<char*>("sgr0"));
        if (reset != nullptr && reset != reinterpret_cast<const char*>(-1)) writeAllNow(outFd, reset, std::strlen(reset));
    }
    if (ours) endwin();
    delscreen(term);
    restoreSignals();
    signalState.wakeFd = -1;
    close(wakeRead);
    close(wakeWrite);
    signalState.speakerFd = -1;
    if (speakerFd >= 0) close(speakerFd);
}

void TerminalBackend::Session::installSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopOrResize;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: the poll wakes up
    for (int i = 0; i < 3; ++i) {
        sigaction(stopSignals[i], nullptr, &previousStop[i]);
        // A signal the game was started to ignore (nohup) stays ignored.
        if (previousStop[i].sa_handler == SIG_IGN) continue;
        stopInstalled[i] = sigaction(stopSignals[i], &sa, nullptr) == 0;
    }
    resizeInstalled = sigaction(SIGWINCH, &sa, &previousResize) == 0;

    // Ctrl-Z, where the game may be stopped (a shell without job control
    // has it ignored), and the going on after any stop. A read or write of
    // the terminal that Ctrl-Z interrupts is not restarted: the game may go
    // on in the background (a stopped job killed from the shell is continued
    // there), where reading the terminal again would stop it for good; the
    // game's reads and writes take an interrupted call as nothing done yet.
    // The going on restarts what it interrupts: the wake pipe ends a wait.
    struct sigaction stopAndGo = sa;
    stopAndGo.sa_flags = 0;
    stopAndGo.sa_handler = onSuspend;
    sigaction(SIGTSTP, nullptr, &previousSuspend);
    if (previousSuspend.sa_handler != SIG_IGN) suspendInstalled = sigaction(SIGTSTP, &stopAndGo, nullptr) == 0;
    stopAndGo.sa_flags = SA_RESTART;
    stopAndGo.sa_handler = onContinue;
    continueInstalled = sigaction(SIGCONT, &stopAndGo, &previousContinue) == 0;

    struct sigaction ending {};
    ending.sa_sigaction = onEnding;
    sigemptyset(&ending.sa_mask);
    ending.sa_flags = SA_SIGINFO;
    forEachEndingSignal([&](int signo) {
        struct sigaction& before = signalState.previousEnding[signo];
        if (sigaction(signo, nullptr, &before) != 0) return;
        const bool plain = (before.sa_flags & SA_SIGINFO) == 0;
        // An ignored signal stays ignored (a write to a reader that has gone
        // then fails instead). A fault is taken from whoever handles it (a
        // sanitizer) and handed back; any other signal with a handler of its
        // own is left to it.
        if (plain && before.sa_handler == SIG_IGN) return;
        if (!isFault(signo) && !(plain && before.sa_handler == SIG_DFL)) return;
        signalState.endingInstalled[signo] = sigaction(signo, &ending, nullptr) == 0;
    });
}

void TerminalBackend::Session::restoreSignals() {
    for (int i = 0; i < 3; ++i)
        if (stopInstalled[i]) sigaction(stopSignals[i], &previousStop[i], nullptr);
    if (resizeInstalled) sigaction(SIGWINCH, &previousResize, nullptr);
    if (suspendInstalled) sigaction(SIGTSTP, &previousSuspend, nullptr);
    if (continueInstalled) sigaction(SIGCONT, &previousContinue, nullptr);
    forEachEndingSignal([](int signo) {
        if (!signalState.endingInstalled[signo]) return;
        sigaction(signo, &signalState.previousEnding[signo], nullptr);
        signalState.endingInstalled[signo] = false;
    });
}

void TerminalBackend::Session::setUpColours() {
    bool colours = has_colors();
    if (colours) colours = start_color() == OK;
    ColourMode mode = chooseColourMode(colours, colours ? COLORS : 0, colours ? COLOR_PAIRS : 0);
    plan = planPairs(mode, colours ? COLOR_PAIRS : 0);
    // Pair 0 is what curses returns to after every update: the terminal's own
    // colours cost the fewest bytes, unless the game needs pair 0 itself.
    if (plan.greyOnPairZero)
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    else if (colours)
        use_default_colors();
    for (int p = 1; p <= lastPair(plan); ++p) {
        PairColours pc = pairColours(plan, p);
        init_pair(static_cast<short>(p), static_cast<short>(pc.foreground), static_cast<short>(pc.background));
    }
    for (int a = 0; a < 128; ++a) {
        CellLook look = cellLook(plan, static_cast<uint8_t>(a));
        looks[a].pair = look.pair;
        looks[a].attrs = A_NORMAL | (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL);
    }
}

void TerminalBackend::Session::setUpGlyphs() {
    for (int c = 0; c < 256; ++c) {
        auto byte = static_cast<uint8_t>(c);
        char ascii = cp437::toAscii(byte);
        if (wide) {
            auto u = static_cast<wchar_t>(cp437::toUnicode(byte));
            // A character the terminal would not show in one cell takes its stand-in.
            wideGlyphs[c] = wcwidth(u) == 1 ? u : static_cast<wchar_t>(ascii);
            char bytes[4];
            int n = cp437::encodeUtf8(static_cast<char32_t>(wideGlyphs[c]), bytes);
            directGlyphs[c].length = static_cast<uint8_t>(n > 3 ? 1 : n);
            for (int i = 0; i < n && i < 3; ++i) directGlyphs[c].bytes[i] = bytes[i];
            if (n > 3) directGlyphs[c].bytes[0] = ascii;
        } else {
            char code = lineDrawingCode(byte);
            narrowGlyphs[c] = code != 0 ? NCURSES_ACS(code) : static_cast<chtype>(static_cast<unsigned char>(ascii));
        }
    }
}

void TerminalBackend::Session::throwIfSignalled() {
    int s = signalState.pending;
    if (s != 0) throw SignalExit{s};
}

int64_t TerminalBackend::Session::service() {
    throwIfSignalled();
    if (signalState.continued) resume();
    // Away from the terminal, the new size is taken on coming back.
    if (signalState.resized && !signalState.away) applyResize();
    int64_t paused = 0;
    if (tooSmall) {
        int64_t start = monotonicMs();
        while (tooSmall) {
            sleep(false, -1);
            throwIfSignalled();
            if (signalState.continued) resume();
            if (signalState.resized && !signalState.away) applyResize();
        }
        // What was typed at the message was typed blind.
        flushinp();
        paused = monotonicMs() - start;
    }
    mirror();
    return paused;
}

void TerminalBackend::Session::resume() {
    // Still in the background (bg): it is taken when the game comes back to
    // the foreground, which continues it again.
    if (!inForeground()) return;
    // Noted as done first: a stop that comes while this runs asks again.
    signalState.continued = 0;
    signalState.away = 0;
    // The game's modes, its screen, keypad and hidden cursor, whatever the
    // shell did with the terminal meanwhile; then everything painted afresh
    // at the size the terminal has now.
    reset_prog_mode();
    writeControlBytes(outFd, enter);
    applyResize();
}

void TerminalBackend::Session::applyResize() {
    signalState.resized = 0;
    winsize ws{};
    if (ioctl(outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resizeterm(ws.ws_row, ws.ws_col);
    layout();
}

void TerminalBackend::Session::layout() {
    int columns = COLS, rows = LINES;
    bkgdset(COLOR_PAIR(pairFor(plan, 0x07)) | ' ');
    erase();
    clearok(curscr, TRUE);
    tooSmall = !fitsScreen(columns, rows);
    shownValid = false;
    lastAttr = -1;
    if (tooSmall) {
        showSmallMessage();
        return;
    }
    origin = centredOrigin(columns, rows);
}

void TerminalBackend::Session::showSmallMessage() {
    SmallTerminalMessage m = smallTerminalMessage(COLS, LINES);
    attrset(COLOR_PAIR(pairFor(plan, 0x07)) | A_BOLD);
    int row = LINES / 2 - 1;
    if (row < 0) row = 0;
    int len1 = static_cast<int>(std::strlen(m.line1)), len2 = static_cast<int>(std::strlen(m.line2));
    mvaddstr(row, (COLS - len1) / 2, m.line1);
    if (row + 1 < LINES) mvaddstr(row + 1, (COLS - len2) / 2, m.line2);
    attrset(A_NORMAL);
    refresh();
}

void TerminalBackend::Session::mirror() {
    if (tooSmall || signalState.away) return;
    bool all = !shownValid;
    if (!all && !screen.anyChanged()) return;
    if (directOutput) {
        // A full repaint starts from the screen curses has cleared.
        if (all) {
            refresh();
            direct.forget();
            lastAttr = -1;
        }
        direct.begin(lastAttr);
        sendChanges(screen, shown, all, lastAttr, direct);
        direct.flush();
        screen.clearChanges();
        shownValid = true;
        return;
    }
    int sent = sendChanges(screen, shown, all, lastAttr, sink);
    screen.clearChanges();
    shownValid = true;
    if (sent > 0 || all) refresh();
}

void TerminalBackend::Session::sleep(bool watchKeys, int timeoutMs) {
    // The terminal is watched even when keys are not: a poll reports its
    // hang-up whatever it was asked for.
    pollfd fds[2] = {{wakeRead, POLLIN, 0}, {inFd, static_cast<short>(watchKeys ? POLLIN : 0), 0}};
    int n = poll(fds, 2, timeoutMs);
    if (n <= 0) return;
    if (fds[0].revents & POLLIN) {
        char buf[64];
        while (read(wakeRead, buf, sizeof buf) > 0) {
        }
    }
    noteHangUp(fds[1].revents, watchKeys);
}

void TerminalBackend::Session::noteHangUp(short revents, bool askedForKeys) {
    bool gone = (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (!gone && askedForKeys && (revents & POLLIN)) {
        // Readable with nothing to read: the terminal has gone.
        int available = 0;
        gone = ioctl(inFd, FIONREAD, &available) == 0 && available == 0;
    }
    if (gone) hangUp();
}

void TerminalBackend::Session::hangUp() {
    if (signalState.pending == 0) signalState.pending = SIGHUP;
}

bool TerminalBackend::Session::waitForOutput() {
    for (;;) {
        if (signalState.pending != 0) return false;
        pollfd fds[2] = {{outFd, POLLOUT, 0}, {wakeRead, POLLIN, 0}};
        int n = poll(fds, 2, -1);
        if (n < 0 && errno != EINTR) return false;
        if (n <= 0) continue;
        if (fds[1].revents & POLLIN) {
            // A resize or a stop is taken at the next wait point; a signal
            // that ends the game gives the update up above.
            char buf[64];
            while (read(wakeRead, buf, sizeof buf) > 0) {
            }
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            hangUp();
            return false;
        }
        if (fds[0].revents & POLLOUT) return true;
    }
}

bool TerminalBackend::Session::fetchKey() {
    for (;;) {
        wint_t ch = 0;
        int r = wget_wch(stdscr, &ch);
        if (r == ERR) return false;
        bool functionKey = r == KEY_CODE_YES;
        if (functionKey && ch == KEY_RESIZE) continue;  // our own handler has seen it
        int codes[2];
        int n = decodeKey(functionKey, static_cast<int>(ch), codes);
        for (int i = 0; i < n; ++i) queue[(queueHead + queueCount++) % 4] = codes[i];
        if (n > 0) return true;
    }
}

int TerminalBackend::Session::readKey() {
    for (;;) {
        service();
        if (queueCount > 0) {
            int k = queue[queueHead];
            queueHead = (queueHead + 1) % 4;
            --queueCount;
            return k;
        }
        if (fetchKey()) continue;
        sleep(true, -1);
    }
}

bool TerminalBackend::Session::keyPressed() {
    // A screen that only tests for keys between its delays (the title, a
    // match) learns here that the terminal has gone.
    pollfd terminal = {inFd, 0, 0};
    if (poll(&terminal, 1, 0) > 0) noteHangUp(terminal.revents, false);
    service();
    if (queueCount > 0) return true;
    return fetchKey();
}

void TerminalBackend::Session::delay(int ms) {
    service();
    if (ms <= 0) return;
    int64_t deadline = monotonicMs() + ms;
    for (;;) {
        int64_t left = deadline - monotonicMs();
        if (left <= 0) return;
        sleep(false, static_cast<int>(left));
        // Time spent waiting for a larger terminal does not count.
        deadline += service();
    }
}

void TerminalBackend::Session::writeTone(int hz) {
    input_event ev{};
    ev.type = EV_SND;
    ev.code = SND_TONE;
    ev.value = hz;
    ssize_t ignored = write(speakerFd, &ev, sizeof ev);
    (void)ignored;
}

TerminalBackend::TerminalBackend(Screen& screen, Palette palette)
    : session_(std::make_unique<Session>(screen, stdout, stdin, true, palette)) {}
TerminalBackend::TerminalBackend(Screen& screen, std::FILE* out, std::FILE* in, Palette palette)
    : session_(std::make_unique<Session>(screen, out, in, false, palette)) {}
TerminalBackend::~TerminalBackend() = default;
Keyboard& TerminalBackend::keyboard() { return session_->keys; }
Clock& TerminalBackend::clock() { return session_->time; }
Speaker& TerminalBackend::speaker() { return session_->tone; }

}  // namespace pm
