// The saved game: SAVEGAME.DAT, a text dump of the whole state, one value per
// CR LF line, 2869 lines in the fixed order of save_fields.h. Saving writes
// it; --load reads it back and refuses a damaged file with the line and what
// is wrong. The bytes go to the disk and come back through state/save_file_io;
// the Save command's screen is screens/save/save_screen.
#pragma once

#include <string>

#include "state/game_state.h"
#include "state/save_file_io.h"

namespace pm {

inline constexpr int saveFileLines = 2869;
inline constexpr const char* saveFileName = "SAVEGAME.DAT";
// The save that a Save replaced, kept beside it.
inline constexpr const char* backupFileName = "SAVEGAME.BAK";

// The lines of a save of s, handed to out in buffered pieces; false when out
// refuses one.
bool writeSaveText(const GameState& s, ByteSink& out);

// Writes the state to path through a temporary file of its own beside it,
// renamed over path only once complete and flushed to disk; the old save's
// permissions stay, and where path is a symbolic link the file it leads to
// is replaced. On failure the old file is left as it was, the temporary one
// removed, and reason says why. With a backupPath, the save that stood at
// path is first copied whole to backupPath (replaced the same way, with the
// old save's permissions); a copy that fails fails the save and replaces
// nothing.
bool writeSaveFile(const GameState& s, const char* path, const char*& reason, const char* backupPath = nullptr);

struct LoadError {
    int line = 0;  // 0: the file as a whole
    std::string what;
};

// Reads a saved game into s. False, with the line and what is wrong, for a
// damaged file, or one whose values lie outside the ranges the rules keep
// them in or make a state the game could never reach; s is then unspecified
// and must not be used. The fields the file does not hold get sound values:
// the listed-name flags of numbers 16 to 20 false, menuChoice 1, sacked
// false. The fixture grid is not touched: when it already holds the fixture
// file, the user's league opponent of the week is checked against it too.
bool loadSaveFile(const char* path, GameState& s, LoadError& error);
bool parseSaveText(const std::string& text, GameState& s, LoadError& error);

}  // namespace pm
