// Saving where things go wrong: in a child process with a file-size limit,
// so a save that the limit would end cannot end the tests with it.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace pm::test {

// The names in a folder, sorted.
std::vector<std::string> filesIn(const std::filesystem::path& dir);

struct ChildSave {
    bool ran = false;    // the child came back from the save and ended normally
    bool saved = false;  // writeSaveFile said it saved
    std::string reason;  // and its reason when it did not
};

// writeSaveFile(s, path) in a child whose files may grow to at most bytes;
// with a backup path, the save it replaces is kept there.
ChildSave saveInChildWithFileSizeLimit(const GameState& s, const std::string& path, rlim_t bytes,
                                       const std::string& backup = {});

}  // namespace pm::test
