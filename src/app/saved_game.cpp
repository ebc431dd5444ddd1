#include "app/saved_game.h"

#include <memory>

#include "rules/save/save_file.h"
#include "screens/save/saved_game_screens.h"

namespace pm {

bool takeSavedGame(Game& g, const char* path) {
    if (!saveFileExists(path)) return false;
    // Read beside the state, which stays as it is for a new game.
    auto saved = std::make_unique<GameState>();
    // The fixtures were read before the title; the save is checked against them.
    saved->FixtureGrid = g.state.FixtureGrid;
    LoadError error;
    if (!loadSaveFile(path, *saved, error)) {
        showDamagedSave(g, path, error.line, error.what);
        return false;
    }
    if (!askToContinue(g)) return false;
    g.state = *saved;
    return true;
}

}  // namespace pm
