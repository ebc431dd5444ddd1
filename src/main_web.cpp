// The web edition's start: the page hands over its address's options as a
// command line (--seed N, --load), the game runs on the web backend, and the
// page can hand in a save file from the player's disk.
#include <emscripten.h>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "app/main_loop.h"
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
// Where the page puts a save file chosen from disk while it is checked (kept
// in memory, outside the browser's storage).
constexpr const char* uploadPath = "/tmp/upload.sav";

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

}  // namespace

// The page hands in a file the player chose as a saved game, written to
// uploadPath: it is checked as --load checks a save. 1 when it is sound (the
// page then puts it in place of SAVEGAME.DAT byte for byte); otherwise 0, and
// the page shows what is wrong.
extern "C" EMSCRIPTEN_KEEPALIVE int pm_web_check_save_file(const char* name) {
    const std::string shown = name != nullptr && *name != '\0' ? name : "the file";
    auto state = std::make_unique<GameState>();
    DiskLeagueFiles files(executablePath);
    LoadError error;
    if (readSave(uploadPath, *state, files, error)) return 1;
    page::notice((loadReport(shown, error) + ": not a saved game, nothing was changed").c_str());
    return 0;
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
        // As in the terminal: a save in the folder is offered after the title.
        if (restored)
            continueGame(g);
        else
            runGame(g, saveFileName);
    } catch (const DataFileError& e) {
        ending = dataFileErrorReport(e);
    } catch (const std::exception& e) {
        ending = std::string("An unexpected error ended the game: ") + e.what();
    }
    backend.update();
    page::ended(ending.c_str());
    return 0;
}
