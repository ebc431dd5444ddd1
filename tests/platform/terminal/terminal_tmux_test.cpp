// The game in a real terminal: the executable runs inside tmux, keys are
// typed with send-keys and the screen is read back with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ci.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command and returns its standard output.
std::string output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) rows.push_back(line);
    return rows;
}

// One terminal cell as capture-pane -e shows it.
struct ShownCell {
    std::string ch;  // UTF-8
    int fg = -1, bg = -1;           // a colour number (-1: the default, or RGB)
    int fgRgb = -1, bgRgb = -1;     // 0xRRGGBB, or -1
    bool bold = false;
    bool reverse = false;
    bool lineDrawing = false;
};

// Reads capture-pane -e output into rows of cells: SGR colour sequences and
// the shift-out / shift-in of the line-drawing set, whose state carries on
// from one row to the next.
std::vector<std::vector<ShownCell>> parseScreen(const std::string& row) {
    std::vector<std::vector<ShownCell>> rows(1);
    ShownCell pen;
    for (size_t i = 0; i < row.size();) {
        auto c = static_cast<unsigned char>(row[i]);
        if (c == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        if (c == 0x0E || c == 0x0F) {
            pen.lineDrawing = c == 0x0E;
            ++i;
            continue;
        }
        if (c == 0x1B && i + 1 < row.size() && row[i + 1] == '[') {
            size_t end = row.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", i + 2);
            if (end == std::string::npos) break;
            if (row[end] == 'm') {
                std::vector<int> ps;
                std::string num;
                for (size_t k = i + 2; k <= end; ++k) {
                    if (row[k] == ';' || row[k] == 'm') {
                        ps.push_back(num.empty() ? 0 : std::atoi(num.c_str()));
                        num.clear();
                    } else {
                        num += row[k];
                    }
                }
                for (size_t k = 0; k < ps.size(); ++k) {
                    int p = ps[k];
                    if (p >= 30 && p <= 49) (p < 40 ? pen.fgRgb : pen.bgRgb) = -1;
                    if (p == 0) {
                        pen.fg = pen.bg = pen.fgRgb = pen.bgRgb = -1;
                        pen.bold = pen.reverse = false;
                    } else if (p == 1) {
                        pen.bold = true;
                    } else if (p == 22) {
                        pen.bold = false;
                    } else if (p == 7 || p == 27) {
                        pen.reverse = p == 7;
                    } else if (p >= 30 && p <= 37) {
                        pen.fg = p - 30;
                    } else if (p >= 90 && p <= 97) {
                        pen.fg = p - 90 + 8;
                    } else if (p >= 40 && p <= 47) {
                        pen.bg = p - 40;
                    } else if (p >= 100 && p <= 107) {
                        pen.bg = p - 100 + 8;
                    } else if (p == 39) {
                        pen.fg = -1;
                    } else if (p == 49) {
                        pen.bg = -1;
                    } else if ((p == 38 || p == 48) && k + 2 < ps.size() && ps[k + 1] == 5) {
                        (p == 38 ? pen.fg : pen.bg) = ps[k + 2];
                        k += 2;
                    } else if ((p == 38 || p == 48) && k + 4 < ps.size() && ps[k + 1] == 2) {
                        (p == 38 ? pen.fg : pen.bg) = -1;
                        (p == 38 ? pen.fgRgb : pen.bgRgb) = ps[k + 2] << 16 | ps[k + 3] << 8 | ps[k + 4];
                        k += 4;
                    }
                }
            }
            i = end + 1;
            continue;
        }
        if (c == 0x1B) {  // another escape: skip it and the next byte
            i += 2;
            continue;
        }
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ShownCell cell = pen;
        cell.ch = row.substr(i, len);
        rows.back().push_back(cell);
        i += len;
    }
    return rows;
}

// The column (0-based cell) where word starts in a parsed row, or -1.
int findWord(const std::vector<ShownCell>& cells, const std::string& word) {
    std::string text;
    for (const ShownCell& c : cells) text += c.ch.size() == 1 ? c.ch : std::string("?");
    size_t at = text.find(word);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

constexpr int curses_cyan = 6;
constexpr int curses_yellow = 3;

class TerminalGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) PM_SKIP_OR_FAIL_UNDER_CI("tmux is not installed");
        char pattern[] = "/tmp/pitchmore-tmux-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        socket_ = dir_ + "/tmux-0";
        std::ofstream script(dir_ + "/run.sh");
        // The pane's shell outlives the game to show what it left behind; it
        // lets Ctrl-C through to the game without ending itself.
        // The terminal's settings are noted before the game and after it.
        // A signal that would leave a core leaves none.
        script << "trap : INT\n"
                  "ulimit -c 0\n"
                  "cd \"$(dirname \"$0\")\"\n"
                  "stty -g > stty.before\n"
                  "sh -c 'echo $$ > game.pid; exec env \"$@\"' sh \"$@\"\n"
                  "status=$?\n"
                  "stty -g > stty.after\n"
                  "echo \"EXITED:$status\"\n"
                  "exec sleep 300\n";
    }

    void TearDown() override {
        if (dir_.empty()) return;
        tmux("kill-server");
        // A game that outlived its terminal (and so failed its test).
        if (orphan_ > 0) kill(orphan_, SIGKILL);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::string tmux(const std::string& args) {
        return output("env -u TMUX tmux -S " + shellQuote(socket_) + " -f /dev/null " + args + " 2>/dev/null");
    }

    // The game in a terminal of this type and size. COLORTERM is as given
    // (unset when empty), whatever the terminal running the tests has.
    void start(const std::string& term, const std::string& locale, int width = 80, int height = 25,
               const std::string& colorterm = "", const std::string& arguments = "") {
        // Each game its own server: a server being killed may still be
        // there to take the next session with it.
        tmux("kill-server");
        socket_ = dir_ + "/tmux-" + std::to_string(++games_);
        std::remove((dir_ + "/game.pid").c_str());
        std::string command = "sh " + shellQuote(dir_ + "/run.sh") + " -u COLORTERM TERM=" + term + " LC_ALL=" + locale +
                              " LANG=" + locale + (colorterm.empty() ? "" : " COLORTERM=" + colorterm) + " " +
                              shellQuote(PITCHMORE_EXE) + (arguments.empty() ? "" : " " + arguments);
        tmux("new-session -d -s game -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
             shellQuote(command));
    }

    // The game started from an interactive shell with job control, as a
    // player starts it, so that Ctrl-Z and fg reach it the usual way. The
    // game is the shell's own child.
    bool startFromShell() {
        tmux("kill-server");
        socket_ = dir_ + "/tmux-" + std::to_string(++games_);
        std::remove((dir_ + "/game.pid").c_str());
        tmux("new-session -d -s game -x 80 -y 25 " +
             shellQuote("env PS1='shell> ' bash --norc --noprofile +o history -i"));
        if (!waitForText("shell>", 30000)) return false;
        typeLine("cd " + shellQuote(dir_) + "; ulimit -c 0; stty -g > stty.before; sh -c 'echo $$ > game.pid; " +
                 "exec env \"$@\"' sh -u COLORTERM TERM=tmux-256color LC_ALL=C.UTF-8 LANG=C.UTF-8 " +
                 shellQuote(PITCHMORE_EXE));
        return true;
    }
    // A command line typed at the shell.
    void typeLine(const std::string& line) {
        tmux("send-keys -t game -l " + shellQuote(line));
        keys("Enter");
    }
    // After the game has ended in startFromShell's shell: its status and the
    // terminal's settings, as the wrapper of start() notes them.
    void noteTheEnd(int pid) {
        ASSERT_TRUE(waitFor([&] { return kill(pid, 0) != 0; }, 30000));
        typeLine("echo EXITED:$?; stty -g > stty.after");
    }
    // The game's process state in /proc: 'T' when it is stopped.
    std::string procFile(int pid, const char* name) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    char processState(int pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t close = stat.rfind(')');
        return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
    }
    // The cells that show something, not counting blanks.
    int shownCells() {
        int n = 0;
        for (const std::string& r : screen())
            for (char c : r) n += c != ' ';
        return n;
    }
    // Ctrl-Z: the game stops and the shell has its terminal back, main
    // screen, cursor and keypad as they were.
    void expectSuspended(int pid) {
        keys("C-z");
        ASSERT_TRUE(waitFor([&] { return processState(pid) == 'T' && text().find("Stopped") != std::string::npos; },
                            30000))
            << text();
        ASSERT_TRUE(waitFor([&] { return paneFlag("alternate_on") == "0"; }, 10000)) << text();
        EXPECT_EQ(paneFlag("cursor_flag"), "1");
        EXPECT_EQ(paneFlag("keypad_cursor_flag"), "0");
        EXPECT_EQ(text().find("Squad"), std::string::npos) << text();
    }
    // fg: the game has the terminal again, its screen back.
    void expectContinued(int pid) {
        typeLine("fg");
        ASSERT_TRUE(waitFor([&] { return processState(pid) != 'T'; }, 30000));
        ASSERT_TRUE(waitFor([&] { return paneFlag("alternate_on") == "1"; }, 30000)) << text();
        EXPECT_EQ(paneFlag("cursor_flag"), "0");
        EXPECT_EQ(paneFlag("keypad_cursor_flag"), "1");
    }

    std::vector<std::string> screen(bool escapes = false) {
        return lines(tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t game"));
    }
    std::string row(int r, bool escapes = false) {
        auto rows = screen(escapes);
        return r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : std::string();
    }
    std::string text() {
        std::string all;
        for (const std::string& r : screen()) all += r + "\n";
        return all;
    }
    std::string paneFlag(const std::string& name) {
        std::string v = tmux("display-message -p -t game '#{" + name + "}'");
        while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
        return v;
    }
    void keys(const std::string& k) { tmux("send-keys -t game " + k); }

    bool waitFor(const std::function<bool()>& done, int timeoutMs) {
        auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }
    bool waitForText(const std::string& s, int timeoutMs = 30000) {
        return waitFor([&] { return text().find(s) != std::string::npos; }, timeoutMs);
    }

    int gamePid() {
        std::ifstream in(dir_ + "/game.pid");
        int pid = 0;
        in >> pid;
        return pid;
    }
    // User and system CPU time of the game, in clock ticks.
    long cpuTicks(int pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t close = stat.rfind(')');
        if (close == std::string::npos) return -1;
        std::istringstream fields(stat.substr(close + 2));
        std::string f;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> f; ++i) {
            if (i == 14) utime = std::atol(f.c_str());
            if (i == 15) stime = std::atol(f.c_str());
        }
        return utime + stime;
    }

    bool menuShown() {
        auto rows = screen();
        return rows.size() >= 25 && rows[0].find("Squad") != std::string::npos &&
               rows[0].find("Play") != std::string::npos && rows[24].find("Quit") != std::string::npos;
    }
    bool titleShown() { return row(0).find("Pitchmore - Soccer") != std::string::npos; }

    // Through the title and the new-game screens to the main menu: one Enter
    // for each screen once it shows (the game keeps keys typed ahead, so a
    // slow machine only makes each wait longer).
    bool reachMainMenu() {
        if (!waitFor([&] { return titleShown(); }, 30000)) return false;
        keys("Enter");
        // The difficulty, the club and the contract.
        for (const char* next : {"Difficulty", "Choose Your Team", "Good Luck!!"}) {
            if (!waitForText(next, 60000)) return false;
            keys("Enter");
        }
        return waitFor([&] { return menuShown(); }, 60000);
    }

    std::vector<ShownCell> cells(int r) {
        auto rows = parseScreen(tmux("capture-pane -p -e -t game"));
        return r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : std::vector<ShownCell>();
    }

    bool highlighted(int r, const std::string& word) {
        auto cells = this->cells(r);
        int at = findWord(cells, word);
        return at >= 0 && cells[static_cast<size_t>(at)].bg == curses_cyan;
    }

    // The pane holds what the wrapper printed and nothing of the game, and
    // the terminal modes are back: main screen, cursor shown, keypad normal.
    void expectRestored(const std::string& exited) {
        ASSERT_TRUE(waitForText(exited, 30000)) << text();
        std::string all = text();
        EXPECT_EQ(all.find("Pitchmore"), std::string::npos) << all;
        EXPECT_EQ(all.find("Squad"), std::string::npos) << all;
        EXPECT_EQ(all.find("\u2593"), std::string::npos) << all;
        EXPECT_EQ(paneFlag("alternate_on"), "0");
        EXPECT_EQ(paneFlag("cursor_flag"), "1");
        EXPECT_EQ(paneFlag("keypad_cursor_flag"), "0");
    }

    // The stty settings after the game are those from before it.
    void expectSttyRestored() {
        auto read = [&](const char* name) {
            std::ifstream in(dir_ + "/" + name);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        ASSERT_TRUE(waitFor([&] { return !read("stty.after").empty(); }, 10000));
        EXPECT_FALSE(read("stty.before").empty());
        EXPECT_EQ(read("stty.after"), read("stty.before"));
    }

    // The item of the menu bars shown highlighted, or "" (none or several).
    std::string highlightedItem() {
        static const char* items[] = {"Squad", "Training", "Save", "General", "Finance", "League", "Play",
                                      "Bank", "Transfers", "Teams", "Fixtures", "Help", "Quit"};
        std::string found;
        int count = 0;
        for (int i = 0; i < 13; ++i) {
            if (highlighted(i < 7 ? 0 : 24, items[i])) {
                found = items[i];
                ++count;
            }
        }
        return count == 1 ? found : std::string();
    }

    // From the main menu on Squad to a watched match under way.
    bool kickOff() {
        keys("Right Right Right Right Right Right");
        if (!waitFor([&] { return highlighted(0, "Play"); }, 10000)) return false;
        keys("Enter");
        if (!waitForText("ails ?", 30000)) return false;
        keys("h");
        if (!waitForText("Hit <Enter>", 30000)) return false;
        keys("Enter");
        return waitForText("Time :", 30000);
    }

    // The two-digit minute of the match clock, or -1.
    int matchMinute() {
        for (const std::string& r : screen()) {
            size_t at = r.find("Time :");
            if (at == std::string::npos) continue;
            int minute = -1;
            if (std::sscanf(r.c_str() + at + 6, " %d", &minute) == 1) return minute;
        }
        return -1;
    }

    std::string dir_;
    std::string socket_;  // in dir_, so it goes with it
    int orphan_ = 0;
    int games_ = 0;
};

TEST_F(TerminalGame, MenuBarsArrowsAndQuitLeaveTheTerminalAsItWas) {
    start("tmux-256color", "C.UTF-8");
    ASSERT_TRUE(waitFor([&] { return titleShown(); }, 30000)) << text();
    EXPECT_EQ(paneFlag("alternate_on"), "1");
    EXPECT_EQ(paneFlag("cursor_flag"), "0");
    ASSERT_TRUE(reachMainMenu()) << text();

    EXPECT_TRUE(highlighted(0, "Squad"));
    std::string before = text();
    keys("Right");
    ASSERT_TRUE(waitFor([&] { return highlighted(0, "Training"); }, 10000)) << row(0, true);
    EXPECT_FALSE(highlighted(0, "Squad"));
    // Left from Squad wraps round to Quit on the bottom bar.
    keys("Left Left");
    ASSERT_TRUE(waitFor([&] { return highlighted(24, "Quit"); }, 10000)) << row(24, true);
    EXPECT_FALSE(highlighted(0, "Training"));
    // Only colours changed: no stray characters of the arrows' sequences.
    EXPECT_EQ(text(), before);

    // Waiting at the menu takes no CPU: its share of the time over a few
    // seconds, against the wall clock those seconds really took.
    int pid = gamePid();
    ASSERT_GT(pid, 0);
    const auto w0 = Clock::now();
    const long t0 = cpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long t1 = cpuTicks(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
    const double cpu = static_cast<double>(t1 - t0) / static_cast<double>(sysconf(_SC_CLK_TCK));
    EXPECT_LT(cpu / wall, 0.05) << cpu << " s of CPU in " << wall << " s at the main menu";

    keys("Enter");
    ASSERT_TRUE(waitForText("Do You Really Want To Quit ?", 10000)) << text();
    keys("Escape");  // a lone Esc answers no
    ASSERT_TRUE(waitFor([&] { return text().find("Really Want") == std::string::npos && menuShown(); }, 10000))
        << text();
    keys("Enter");
    ASSERT_TRUE(waitForText("Do You Really Want To Quit ?", 10000)) << text();
    keys("y");
    expectRestored("EXITED:0");
}

TEST_F(TerminalGame, SignalsEndTheGameWithTheirStatusAndTheTerminalRestored) {
    struct Case {
        const char* name;
        int signal;  // sent with kill, or 0 for Ctrl-C typed in the terminal
        const char* exited;
    } cases[] = {
        {"SIGTERM", SIGTERM, "EXITED:143"},
        {"SIGHUP", SIGHUP, "EXITED:129"},
        {"Ctrl-C", 0, "EXITED:130"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("tmux-256color", "C.UTF-8");
        ASSERT_TRUE(waitFor([&] { return titleShown(); }, 30000)) << text();
        if (c.signal != 0) {
            int pid = gamePid();
            ASSERT_GT(pid, 0);
            kill(pid, c.signal);
        } else {
            keys("C-c");
        }
        expectRestored(c.exited);
    }
}

TEST_F(TerminalGame, SignalsTheGameDoesNotExpectStillGiveTheTerminalBack) {
    // The pane runs a plain sh, which leaves the terminal as the game left it.
    const int signals[] = {SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ};
    for (int signo : signals) {
        SCOPED_TRACE(strsignal(signo));
        start("tmux-256color", "C.UTF-8");
        ASSERT_TRUE(waitFor([&] { return titleShown(); }, 30000)) << text();
        const int pid = gamePid();
        ASSERT_GT(pid, 0);
        kill(pid, signo);
        expectRestored("EXITED:" + std::to_string(128 + signo));
        expectSttyRestored();
    }
}

TEST_F(TerminalGame, StoppedAndContinuedTheGameComesBackWholeAtTheMenuAndInAMatch) {
    ASSERT_TRUE(startFromShell()) << text();
    ASSERT_TRUE(reachMainMenu()) << text();
    const int pid = gamePid();
    ASSERT_GT(pid, 0);
    const std::string menu = text();
    // The terminal's settings while the game has it.
    auto settings = [&] { return output("stty -g -F " + shellQuote(paneFlag("pane_tty"))); };
    const std::string playing = settings();
    ASSERT_FALSE(playing.empty());

    expectSuspended(pid);
    expectContinued(pid);
    ASSERT_TRUE(waitFor([&] { return text() == menu; }, 30000)) << text();
    EXPECT_EQ(settings(), playing);
    // The keys are the game's again: an arrow moves the highlight, and
    // nothing is echoed.
    keys("Right");
    ASSERT_TRUE(waitFor([&] { return highlighted(0, "Training"); }, 10000)) << row(0, true);
    EXPECT_EQ(text(), menu);

    // Stopped without a Ctrl-Z (SIGSTOP, which the game cannot see coming):
    // the shell takes the terminal its own way, and fg brings back the
    // game's modes and its whole screen.
    kill(pid, SIGSTOP);
    ASSERT_TRUE(waitFor([&] { return text().find("Stopped") != std::string::npos; }, 30000)) << text();
    typeLine("fg");
    ASSERT_TRUE(waitFor([&] { return text() == menu; }, 30000)) << text();
    EXPECT_EQ(settings(), playing);
    keys("Left");
    ASSERT_TRUE(waitFor([&] { return highlighted(0, "Squad"); }, 10000)) << row(0, true);
    EXPECT_EQ(text(), menu);

    // The same in a match, which draws as it plays.
    ASSERT_TRUE(kickOff()) << text();
    // Most of the match screen stays put from one moment to the next.
    ASSERT_TRUE(waitFor([&] { return shownCells() > 1000; }, 30000)) << text();
    const int shown = shownCells();
    for (const char* how : {"Ctrl-Z", "SIGSTOP"}) {
        SCOPED_TRACE(how);
        if (how[0] == 'C') {
            expectSuspended(pid);
            expectContinued(pid);
        } else {
            kill(pid, SIGSTOP);
            ASSERT_TRUE(waitFor([&] { return text().find("Stopped") != std::string::npos; }, 30000)) << text();
            typeLine("fg");
        }
        ASSERT_TRUE(waitFor([&] { return shownCells() > shown * 9 / 10 && matchMinute() >= 0; }, 30000)) << text();
        EXPECT_EQ(text().find("Stopped"), std::string::npos) << text();
        // And the match plays on.
        const std::string now = text();
        ASSERT_TRUE(waitFor([&] { return text() != now; }, 30000)) << text();
    }

    // Killed as a stopped job (the shell continues it in the background):
    // it ends at once and leaves the terminal as the shell has it.
    expectSuspended(pid);
    typeLine("kill %1");
    ASSERT_TRUE(waitFor([&] { return kill(pid, 0) != 0; }, 30000)) << "the killed game goes on, state " << processState(pid) << " " << procFile(pid, "wchan") << "\n"
        << procFile(pid, "status") << text();
    // The shell tells how its job ended.
    typeLine("jobs; stty -g > stty.after");
    expectRestored("Exit 143");
    expectSttyRestored();
}

TEST_F(TerminalGame, ATerminalClosedUnderAGameThatIgnoresHangUpsStillEndsIt) {
    // Started with SIGHUP ignored (as from `trap '' HUP`), the game is told
    // of its terminal closing by the terminal alone: at the title, which
    // waits and looks for keys, and at the main menu, which waits for one.
    std::ofstream script(dir_ + "/hup.sh");
    script << "trap '' HUP\n"
              "cd \"$(dirname \"$0\")\"\n"
              "sh -c 'echo $$ > game.pid; exec env \"$@\"' sh \"$@\"\n"
              "echo $? > status\n";
    script.close();
    for (bool atMenu : {false, true}) {
        SCOPED_TRACE(atMenu ? "the main menu" : "the title");
        tmux("kill-server");
        socket_ = dir_ + "/tmux-" + std::to_string(++games_);
        std::remove((dir_ + "/game.pid").c_str());
        std::remove((dir_ + "/status").c_str());
        tmux("new-session -d -s game -x 80 -y 25 " +
             shellQuote("sh " + shellQuote(dir_ + "/hup.sh") + " TERM=tmux-256color LC_ALL=C.UTF-8 LANG=C.UTF-8 " +
                        shellQuote(PITCHMORE_EXE)));
        ASSERT_TRUE(waitFor([&] { return titleShown(); }, 30000)) << text();
        if (atMenu) {
            ASSERT_TRUE(reachMainMenu()) << text();
        }
        orphan_ = gamePid();
        ASSERT_GT(orphan_, 0);
        tmux("kill-window -t game");
        auto status = [&] {
            std::ifstream in(dir_ + "/status");
            std::string s;
            std::getline(in, s);
            return s;
        };
        ASSERT_TRUE(waitFor([&] { return !status().empty(); }, 30000)) << "the game goes on without its terminal";
        EXPECT_EQ(status(), "129");
        EXPECT_NE(kill(orphan_, 0), 0);
        orphan_ = 0;
    }
}

TEST_F(TerminalGame, SmallTerminalAsksForTheSizeAndTheGameComesCentredWhenItFits) {
    start("tmux-256color", "C.UTF-8", 60, 20);
    ASSERT_TRUE(waitForText("80x25", 30000)) << text();
    EXPECT_NE(text().find("60x20"), std::string::npos) << text();
    EXPECT_EQ(text().find("Pitchmore - Soccer"), std::string::npos);

    tmux("resize-window -t game -x 100 -y 30");
    // The 80x25 screen sits 10 columns in and 2 rows down.
    ASSERT_TRUE(waitFor([&] { return row(2).find("Pitchmore - Soccer") != std::string::npos; }, 30000)) << text();
    EXPECT_EQ(row(2).find('`'), 10u + 17u) << row(2);
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(text().find("80x25"), std::string::npos) << text();

    // Smaller again: the message again. (Ending at the first size also spares
    // tmux, which muddles the shell's screen when a pane that grew leaves the
    // alternate screen.)
    tmux("resize-window -t game -x 60 -y 20");
    ASSERT_TRUE(waitForText("80x25", 30000)) << text();
    EXPECT_EQ(text().find("Pitchmore - Soccer"), std::string::npos) << text();

    kill(gamePid(), SIGTERM);
    expectRestored("EXITED:143");
}

TEST_F(TerminalGame, PlainLocaleAndEightColoursUseLineDrawingAndBoldBrights) {
    start("screen", "C");
    ASSERT_TRUE(waitFor([&] { return titleShown(); }, 30000)) << text();
    // The title's yellow credit is bold brown; its frame the line-drawing set.
    auto top = cells(0);
    int by = findWord(top, "by the");
    ASSERT_GE(by, 0) << row(0, true);
    EXPECT_EQ(top[static_cast<size_t>(by)].fg, curses_yellow);
    EXPECT_TRUE(top[static_cast<size_t>(by)].bold);
    auto frame = cells(2);
    ASSERT_GT(frame.size(), 2u);
    EXPECT_EQ(frame[1].ch, "l");
    EXPECT_TRUE(frame[1].lineDrawing);
    EXPECT_EQ(frame[2].ch, "q");
    EXPECT_TRUE(frame[2].lineDrawing);

    kill(gamePid(), SIGTERM);
    expectRestored("EXITED:143");
}

TEST_F(TerminalGame, WithoutColoursTheHighlightedCommandAndTheBarsStillShow) {
    start("vt100", "C.UTF-8");
    ASSERT_TRUE(reachMainMenu()) << text();
    // The bars are reversed, the highlighted command is not.
    auto reversed = [&](int r, const std::string& word) {
        auto cells = this->cells(r);
        int at = findWord(cells, word);
        return at >= 0 && cells[static_cast<size_t>(at)].reverse;
    };
    auto onlyLit = [&](const std::string& lit) {
        for (const char* item : {"Squad", "Training", "Play"})
            if (reversed(0, item) == (lit == item)) return false;
        return reversed(24, "Quit");
    };
    ASSERT_TRUE(waitFor([&] { return onlyLit("Squad"); }, 10000)) << row(0, true);
    keys("Right");
    ASSERT_TRUE(waitFor([&] { return onlyLit("Training"); }, 10000)) << row(0, true);

    // The ratings panel's bars: a filled square in bold, an empty one a dot,
    // all in the reversed box. The bars start at columns 16 and 44.
    int filled = 0, empty = 0;
    for (int r = 14; r <= 21; ++r) {
        auto cells = this->cells(r);
        ASSERT_GE(cells.size(), 64u) << row(r, true);
        for (int start : {15, 43}) {
            for (int x = start; x < start + 20; ++x) {
                const ShownCell& c = cells[static_cast<size_t>(x)];
                if (c.ch == " ") continue;  // the gap between the two groups of rows
                EXPECT_TRUE(c.reverse) << "row " << r << ", column " << x;
                if (c.ch == "\u25A0") {
                    ++filled;
                    EXPECT_TRUE(c.bold) << "row " << r << ", column " << x;
                } else {
                    EXPECT_EQ(c.ch, "\u00B7") << "row " << r << ", column " << x;
                    EXPECT_FALSE(c.bold) << "row " << r << ", column " << x;
                    ++empty;
                }
            }
        }
    }
    EXPECT_GT(filled, 0);
    EXPECT_GT(empty, 0);

    // A VT100 has no screen of its own for programs: the game's last picture
    // stays, the cursor comes back.
    kill(gamePid(), SIGTERM);
    ASSERT_TRUE(waitForText("EXITED:143", 30000)) << text();
    EXPECT_EQ(paneFlag("cursor_flag"), "1");
    expectSttyRestored();
}

TEST_F(TerminalGame, ATerminalThatTakes24BitColourShowsTheClassicColours) {
    start("tmux-256color", "C.UTF-8", 80, 25, "truecolor");
    ASSERT_TRUE(reachMainMenu()) << text();
    auto background = [&](int r, const std::string& word) {
        auto cells = this->cells(r);
        int at = findWord(cells, word);
        return at >= 0 ? cells[static_cast<size_t>(at)].bgRgb : -2;
    };
    // The bars light grey, the highlighted command cyan, in their RGB values.
    ASSERT_TRUE(waitFor([&] { return background(0, "Squad") == 0x00AAAA; }, 10000)) << row(0, true);
    EXPECT_EQ(background(0, "Training"), 0xAAAAAA);
    EXPECT_EQ(background(24, "Quit"), 0xAAAAAA);
    keys("Right");
    ASSERT_TRUE(waitFor([&] { return background(0, "Training") == 0x00AAAA; }, 10000)) << row(0, true);
    EXPECT_EQ(background(0, "Squad"), 0xAAAAAA);
    // Every cell of the screen is in RGB: none in the terminal's numbered colours.
    for (int r = 0; r < 25; ++r)
        for (const ShownCell& c : cells(r)) {
            ASSERT_EQ(c.fg, -1) << "row " << r << ": " << row(r, true);
            ASSERT_EQ(c.bg, -1) << "row " << r << ": " << row(r, true);
            ASSERT_FALSE(c.bold) << "row " << r << ": " << row(r, true);
        }
    kill(gamePid(), SIGTERM);
    expectRestored("EXITED:143");
}

TEST_F(TerminalGame, ThePaletteOptionChoosesTheClassicOrTheTerminalsOwnColours) {
    struct Case {
        const char* colorterm;
        const char* arguments;
        bool classic;
    } cases[] = {
        {"", "--palette classic", true},
        {"truecolor", "--palette=terminal", false},
        {"24bit", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("COLORTERM=") + c.colorterm + " " + c.arguments);
        start("tmux-256color", "C.UTF-8", 80, 25, c.colorterm, c.arguments);
        ASSERT_TRUE(waitFor([&] { return titleShown(); }, 30000)) << text();
        // The title's header in the classic light grey, or in the terminal's
        // numbered colours.
        auto top = cells(0);
        int at = findWord(top, "Pitchmore - Soccer");
        ASSERT_GE(at, 0) << row(0, true);
        const ShownCell& cell = top[static_cast<size_t>(at)];
        EXPECT_EQ(cell.fg < 0 && cell.bg < 0, c.classic) << row(0, true);
        EXPECT_EQ(cell.fgRgb >= 0 && cell.bgRgb >= 0, c.classic) << row(0, true);
        kill(gamePid(), SIGTERM);
        expectRestored("EXITED:143");
    }
}

TEST_F(TerminalGame, SignalsWhileTheGameWaitsForAKeyRestoreTheTerminalSettings) {
    struct Case {
        const char* name;
        int signal;
        const char* exited;
    } cases[] = {
        {"SIGTERM", SIGTERM, "EXITED:143"},
        {"SIGHUP", SIGHUP, "EXITED:129"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("tmux-256color", "C.UTF-8");
        ASSERT_TRUE(reachMainMenu()) << text();
        // The main menu is a blocking read.
        kill(gamePid(), c.signal);
        expectRestored(c.exited);
        expectSttyRestored();
    }
}

TEST_F(TerminalGame, AMatchGoesOnThroughResizesAndATooSmallTerminal) {
    start("tmux-256color", "C.UTF-8");
    ASSERT_TRUE(reachMainMenu()) << text();
    ASSERT_TRUE(kickOff()) << text();
    keys("Right Right");  // the fastest speed
    ASSERT_TRUE(waitFor([&] { return matchMinute() >= 2; }, 60000)) << text();

    // Larger: the whole match screen again, centred.
    tmux("resize-window -t game -x 100 -y 30");
    ASSERT_TRUE(waitFor([&] { return row(2 + 3).find("Time :") != std::string::npos; }, 30000)) << text();
    EXPECT_EQ(row(0), "");
    // Too small: the message, and the match waits.
    tmux("resize-window -t game -x 70 -y 20");
    ASSERT_TRUE(waitForText("80x25", 30000)) << text();
    EXPECT_EQ(text().find("Time :"), std::string::npos) << text();
    // Back to 80x25: the match screen, and the clock runs on.
    tmux("resize-window -t game -x 80 -y 25");
    ASSERT_TRUE(waitFor([&] { return row(3).find("Time :") != std::string::npos; }, 30000)) << text();
    const int minute = matchMinute();
    ASSERT_GE(minute, 2);
    ASSERT_TRUE(waitFor([&] { return matchMinute() > minute; }, 60000)) << text();
    EXPECT_EQ(text().find("80x25"), std::string::npos);

    // Esc sends the match to its result; the week goes on as usual.
    keys("Escape");
    ASSERT_TRUE(waitForText("Press any key", 60000)) << text();
    keys("Enter");
    ASSERT_TRUE(waitForText("To View Other", 30000)) << text();
    kill(gamePid(), SIGTERM);
    expectRestored("EXITED:143");
    expectSttyRestored();
}

TEST_F(TerminalGame, ALoneEscIsTakenAtOnce) {
    // A lone Esc is told from the start of an arrow's sequence by a short
    // pause, not by the second that terminals are often given: it answers
    // the quit question about as soon as N does.
    start("tmux-256color", "C.UTF-8");
    ASSERT_TRUE(reachMainMenu()) << text();
    keys("Left Enter");
    ASSERT_TRUE(waitForText("Do You Really Want To Quit ?", 10000)) << text();
    // How long the question takes to go after the key, in milliseconds.
    auto answer = [&](const char* key) -> long {
        const auto sent = Clock::now();
        keys(key);
        if (!waitFor([&] { return text().find("Really Want") == std::string::npos; }, 30000)) return -1;
        const long ms = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
        if (!waitFor([&] { return menuShown() && highlighted(24, "Quit"); }, 30000)) return -1;
        keys("Enter");
        if (!waitForText("Do You Really Want To Quit ?", 30000)) return -1;
        return ms;
    };
    // Taken in turns, so that a busy spell of the machine falls on both; the
    // best of each, read through the same tmux with its own few milliseconds.
    long esc = -1, n = -1;
    for (int k = 0; k < 3; ++k) {
        const long e = answer("Escape");
        ASSERT_GE(e, 0) << text();
        const long m = answer("n");
        ASSERT_GE(m, 0) << text();
        esc = esc < 0 ? e : std::min(esc, e);
        n = n < 0 ? m : std::min(n, m);
    }
    std::printf("a lone Esc was acted on after %ld ms, N after %ld ms (best of three)\n", esc, n);
    EXPECT_LT(esc, n + 400) << "ms from sending Esc until the question went away, against N";
    keys("y");
    expectRestored("EXITED:0");
}

TEST_F(TerminalGame, AKeyHeldDownAtTheMenuLeavesNoStaleMovesBehind) {
    start("tmux-256color", "C.UTF-8");
    ASSERT_TRUE(reachMainMenu()) << text();
    // 129 Rights in one burst, as a held key repeats, then Enter: nine times
    // round the thirteen items and on to Quit. A move lost or taken twice
    // would open another item.
    tmux("send-keys -t game -N 129 Right");
    keys("Enter");
    ASSERT_TRUE(waitForText("Do You Really Want To Quit ?", 60000)) << text();
    keys("n");
    ASSERT_TRUE(waitFor([&] { return menuShown() && highlighted(24, "Quit"); }, 30000)) << text();
    // Nothing of the burst is left over: the next key moves one item.
    keys("Right");
    ASSERT_TRUE(waitFor([&] { return highlighted(0, "Squad"); }, 30000)) << row(0, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(highlightedItem(), "Squad");
    kill(gamePid(), SIGTERM);
    expectRestored("EXITED:143");
    expectSttyRestored();
}

}  // namespace
