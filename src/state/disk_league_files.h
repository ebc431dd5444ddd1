// Teams.Dat and Fixtures.Dat read from disk. Each file is looked for in the
// current directory, then beside the executable, then in ../share/pitchmore/
// relative to the executable (an installed game); the first place that holds a
// readable regular file of that name is used. Anything else of that name is
// passed over without waiting on it (a FIFO would block the open for ever). Teams.Dat is read whole the
// first time a record is needed and kept, so every reader sees the same
// records; Fixtures.Dat is read each time its values are asked for (once, at
// start). Only the bytes the game can use are read: 92 records, 400 integers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "state/league_files.h"

namespace pm {

class DiskLeagueFiles final : public LeagueFiles {
public:
    // executablePath: the path the program was started by (argv[0]). A path
    // without a directory (found through PATH) is resolved through the
    // running process; symbolic links are followed to the real file.
    explicit DiskLeagueFiles(std::string_view executablePath);

    TeamRecord teamRecord(int r) override;
    void fixtureValues(std::array<int16_t, fixtureValueCount>& out) override;

    // The path a data file is found at, or empty when it is in none of the places.
    std::string locate(std::string_view fileName) const;
    // When a data file is in none of the places but one of them holds
    // something else of that name (a directory, a FIFO, a device), the first
    // such path and what it is: "Teams.Dat: is a directory". Empty when the
    // file is found, or when nothing of that name is anywhere.
    std::string notAFile(std::string_view fileName) const;
    // The directory of the executable the search uses.
    const std::string& executableDirectory() const { return exeDir_; }

private:
    // The paths the file is looked for at, in order.
    std::array<std::string, 3> places(std::string_view fileName) const;
    void loadTeams();
    std::string exeDir_;
    bool teamsLoaded_ = false;
    MemoryLeagueFiles cache_;
};

}  // namespace pm
