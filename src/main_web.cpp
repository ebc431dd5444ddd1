// The web edition's start: the page hands over its address's options as a
// command line (--seed N, --load), the game runs on the web backend, and the
// page can hand in a save file from the player's disk.
#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/main_loop.h"
#include "platform/atomic_file.h"
#include "platform/command_line.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/web/browser/page.h"
#include "platform/web/browser/web_backend.h"
#include "rules/save/save_file.h"
#include "state/disk_league_files.h"
#include "state/league_data.h"
#include "ui/game.h"

namespace page = pm::web::page;

namespace {

using namespace pm;

// Where the page puts the data files: the game looks beside its executable.
constexpr const char* executablePath = "/game/pitchmore";
// Where the page puts a save file chosen from disk while it is checked.
constexpr const char* uploadPath = "/tmp/upload.sav";

uint64_t clockSeed() {
    auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(mono) << 17);
}

std::string dataFileReport(const DataFileError& e) {
    const char* meaning = e.code == 2 ? "file not found" : e.code == 100 ? "read past end of file" : "data file error";
    std::string line;
    if (e.file != nullptr) line += std::string(e.file) + ": ";
    return line + "runtime error " + std::to_string(e.code) + " (" + meaning + ")";
}

std::string loadReport(const std::string& name, const LoadError& error) {
    if (error.line > 0) return name + " line " + std::to_string(error.line) + ": " + error.what;
    return name + ": " + error.what;
}

// Reads the save at path as --load does: the fixtures first where they can
// be read, so that the saved week is checked against them.
bool readSave(const char* path, GameState& state, LeagueFiles& files, LoadError& error) {
    try {
        loadFixtures(state, files);
    } catch (const DataFileError&) {
    }
    return loadSaveFile(path, state, error);
}

bool writeWhole(const char* path, const uint8_t* bytes, int n) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (int done = 0; ok && done < n;) {
        ssize_t w = ::write(fd, bytes + done, static_cast<std::size_t>(n - done));
        ok = w > 0;
        if (ok) done += static_cast<int>(w);
    }
    return ::close(fd) == 0 && ok;
}

// Puts n bytes in place of the file at path, whole or not at all.
bool replaceFile(const char* path, const uint8_t* bytes, int n) {
    AtomicFile file;
    return file.begin(path) && file.write(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n)) &&
           file.commit();
}

// Copies the file at from over the file at to; true when there is nothing to copy.
bool keepCopy(const char* from, const char* to) {
    std::FILE* f = std::fopen(from, "rb");
    if (f == nullptr) return true;
    std::string bytes;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    return replaceFile(to, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace

// The page hands in a file the player chose as a saved game: it is checked as
// --load checks a save and, when sound, put in the place of SAVEGAME.DAT byte
// for byte (the save it replaces kept as SAVEGAME.BAK). Otherwise nothing
// changes and the page shows what is wrong. 1 when the file is in place.
extern "C" EMSCRIPTEN_KEEPALIVE int pm_web_take_save_file(const uint8_t* bytes, int n, const char* name) {
    const std::string shown = name != nullptr && *name != '\0' ? name : "the file";
    if (!writeWhole(uploadPath, bytes, n)) {
        page::notice((shown + " could not be read").c_str());
        return 0;
    }
    auto state = std::make_unique<GameState>();
    DiskLeagueFiles files(executablePath);
    LoadError error;
    const bool sound = readSave(uploadPath, *state, files, error);
    ::unlink(uploadPath);
    if (!sound) {
        page::notice((loadReport(shown, error) + ": not a saved game, nothing was changed").c_str());
        return 0;
    }
    if (!keepCopy(saveFileName, "SAVEGAME.BAK") || !replaceFile(saveFileName, bytes, n)) {
        page::notice("The saved game could not be stored, nothing was changed");
        return 0;
    }
    return 1;
}

int main(int argc, char** argv) {
    CommandLine cl;
    std::string problem;
    if (!parseCommandLine(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv, cl, problem)) {
        page::notice(("The address's options are not understood (" + problem + "): a new game begins").c_str());
        cl = CommandLine{};
    }
    auto state = std::make_unique<GameState>();
    Screen screen;
    GameRandom random(cl.haveSeed ? cl.seed : clockSeed());
    DiskLeagueFiles files(executablePath);

    bool restored = false;
    if (cl.load) {
        LoadError error;
        restored = readSave(saveFileName, *state, files, error);
        if (!restored) {
            page::notice((loadReport(saveFileName, error) + ": it is left as it is, and a new game begins").c_str());
            state = std::make_unique<GameState>();
        }
    }

    web::WebBackend backend(screen, saveFileName);
    Game g{*state, screen, backend.keyboard(), backend.clock(), backend.speaker(), random, files};
    std::string ending = "The game has ended.";
    try {
        if (restored)
            continueGame(g);
        else
            runGame(g);
    } catch (const DataFileError& e) {
        ending = dataFileReport(e);
    } catch (const std::exception& e) {
        ending = std::string("An unexpected error ended the game: ") + e.what();
    }
    backend.update();
    page::ended(ending.c_str());
    return 0;
}
