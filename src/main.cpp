// The command line: chooses the terminal or the headless backend and turns the
// ways a game can end into exit statuses.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "state/disk_league_files.h"
#include "state/league_data.h"
#include "ui/game.h"
#include "app/main_loop.h"
#include "platform/command_line.h"
#include "platform/exits.h"
#include "platform/headless/file_streams.h"
#include "platform/headless/headless.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/terminal/terminal.h"
#include "rules/save/save_file.h"

namespace {

using namespace pm;

constexpr int exitUsage = 64;
constexpr int exitNoInput = 66;
constexpr int exitCantCreate = 73;
constexpr int exitSoftware = 70;
constexpr int exitKeysRanOut = 9;
constexpr int exitBadSave = 65;
constexpr int exitDataFileMissing = 2;

// What ended a game, reported once the terminal is back to normal.
struct Ending {
    int status = 0;
    std::string report;  // a line for standard error, or empty
};

std::string executablePath(const char* argv0) {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, static_cast<size_t>(n));
    return argv0 != nullptr ? argv0 : "";
}

// Runs the game and turns every way it can end into an Ending. onKeysRanOut
// gives the ending of a headless run whose keys have run out, while the
// backend still exists. The headless run's own input and output faults go
// on to the caller, which knows the files.
template <typename OnKeysRanOut>
Ending play(Game& g, bool restored, OnKeysRanOut onKeysRanOut) {
    try {
        if (restored)
            continueGame(g);
        else
            runGame(g, saveFileName);
        return {0, {}};
    } catch (const DataFileError& e) {
        return {e.code, "pitchmore: " + dataFileErrorReport(e)};
    } catch (const KeysRanOut&) {
        return onKeysRanOut();
    } catch (const ScreensWriteFailed&) {
        throw;
    } catch (const KeyFileUnreadable&) {
        throw;
    } catch (const SignalExit& s) {
        return {128 + s.signal, {}};
    } catch (const std::exception& e) {
        return {exitSoftware, std::string("pitchmore: unexpected error: ") + e.what()};
    } catch (...) {
        return {exitSoftware, "pitchmore: unexpected error"};
    }
}

struct World {
    std::unique_ptr<GameState> state = std::make_unique<GameState>();
    Screen screen;
    GameRandom random;
    DiskLeagueFiles files;
    World(uint64_t seed, const std::string& exe) : random(seed), files(exe) {}
};

// The last screen of a run whose keys have ended, on standard output.
Ending printLastSnapshot(const std::string& shot) {
    errno = 0;
    bool written = std::fwrite(shot.data(), 1, shot.size(), stdout) == shot.size();
    if (std::fflush(stdout) != 0) written = false;
    if (!written)
        return {exitCantCreate, std::string("pitchmore: standard output: ") + std::strerror(errno != 0 ? errno : EIO)};
    return {exitKeysRanOut, {}};
}

Ending runHeadless(World& w, const CommandLine& cl) {
    // A reader that has gone away, or a file grown to the size limit, is a
    // write error like any other, reported with its status rather than
    // ending the run unannounced.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string cannotRead = "pitchmore: cannot read " + cl.keysFile + ": ";
    int keysFd = ::open(cl.keysFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (keysFd < 0) return {exitNoInput, cannotRead + std::strerror(errno)};
    struct stat keysStat{};
    if (::fstat(keysFd, &keysStat) != 0 || S_ISDIR(keysStat.st_mode)) {
        int why = S_ISDIR(keysStat.st_mode) ? EISDIR : errno;
        ::close(keysFd);
        return {exitNoInput, cannotRead + std::strerror(why)};
    }
    headless::FileInput keysFile(keysFd);
    std::istream keys(&keysFile);
    int screensFd = -1;
    if (cl.haveScreens) {
        screensFd = ::open(cl.screensFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
        if (screensFd < 0) {
            int why = errno;
            ::close(keysFd);
            return {exitCantCreate, "pitchmore: cannot write " + cl.screensFile + ": " + std::strerror(why)};
        }
    }
    headless::FileOutput screensFile(screensFd);
    std::ostream screens(&screensFile);
    Ending ending;
    try {
        headless::HeadlessBackend backend(w.screen, keys, cl.haveScreens ? &screens : nullptr);
        Game g{*w.state, w.screen, backend.keyboard(), backend.clock(), backend.speaker(), w.random, w.files};
        ending = play(g, cl.load, [&] { return printLastSnapshot(backend.lastSnapshot()); });
    } catch (const ScreensWriteFailed&) {
        ending = {exitCantCreate, "pitchmore: " + cl.screensFile + ": " + std::strerror(screensFile.error())};
    } catch (const KeyFileUnreadable& e) {
        if (e.tooLong)
            ending = {exitNoInput, "pitchmore: " + cl.keysFile + " line " + std::to_string(e.line) +
                                       ": longer than " + std::to_string(headless::maxKeyLineBytes) + " bytes"};
        else
            ending = {exitNoInput, cannotRead + std::strerror(keysFile.error() != 0 ? keysFile.error() : EIO)};
    }
    ::close(keysFd);
    if (screensFd >= 0 && ::close(screensFd) != 0 && (ending.status == 0 || ending.status == exitKeysRanOut))
        ending = {exitCantCreate, "pitchmore: " + cl.screensFile + ": " + std::strerror(errno)};
    return ending;
}

// Whether two names reach the same file: writing the screens there would wipe
// the keys before they were read.
bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa{}, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

Ending runInTerminal(World& w, const CommandLine& cl) {
    Ending ending;
    try {
        TerminalBackend terminal(w.screen, cl.palette);
        Game g{*w.state, w.screen, terminal.keyboard(), terminal.clock(), terminal.speaker(), w.random, w.files};
        ending = play(g, cl.load, [] { return Ending{exitKeysRanOut, {}}; });
    } catch (const std::exception& e) {
        // No terminal to play in (not a terminal, an unknown TERM): the
        // backend's message says what is wrong.
        return {exitSoftware, e.what()};
    }  // the terminal is restored when the backend goes, before anything is reported
    return ending;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string problem;
    bool parsed = parseCommandLine(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv, cl, problem);
    if (parsed && cl.haveScreens && sameFile(cl.keysFile, cl.screensFile)) {
        problem = "--screens names the key file " + cl.keysFile;
        parsed = false;
    }
    if (!parsed) {
        std::fprintf(stderr, "pitchmore: %s; %s\n", problem.c_str(), std::string(usageLine()).c_str());
        return exitUsage;
    }
    if (cl.help) {
        std::fputs(std::string(helpText()).c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::fputs(std::string(versionText()).c_str(), stdout);
        return 0;
    }

    World w(cl.haveSeed ? cl.seed : clockSeed(), executablePath(argc > 0 ? argv[0] : nullptr));
    if (cl.load) {
        // A damaged save is refused before anything else happens. The
        // fixtures are read first where they can be, so that the saved week
        // is checked against them; a missing or short file is reported as
        // the game starts, as without --load.
        try {
            loadFixtures(*w.state, w.files);
        } catch (const DataFileError&) {
        }
        LoadError error;
        if (!loadSaveFile(cl.loadFile.c_str(), *w.state, error)) {
            if (error.line > 0)
                std::fprintf(stderr, "pitchmore: %s line %d: %s\n", cl.loadFile.c_str(), error.line, error.what.c_str());
            else
                std::fprintf(stderr, "pitchmore: %s: %s\n", cl.loadFile.c_str(), error.what.c_str());
            return exitBadSave;
        }
    }
    // Something that is not a file standing where a data file should be is
    // said before the title, rather than found when the file is first read.
    for (const char* name : {"Teams.Dat", "Fixtures.Dat"}) {
        std::string what = w.files.notAFile(name);
        if (!what.empty()) {
            std::fprintf(stderr, "pitchmore: %s\n", what.c_str());
            return exitDataFileMissing;
        }
    }
    Ending ending = cl.headless ? runHeadless(w, cl) : runInTerminal(w, cl);
    if (!ending.report.empty()) std::fprintf(stderr, "%s\n", ending.report.c_str());
    return ending.status;
}
