// Teams.Dat and Fixtures.Dat read from disk. Each file is looked for in the
// current directory, then beside the executable, then in ../share/pitchmore/
// relative to the executable (an installed game). A file is read whole the
// first time it is needed and kept, so every reader sees the same records.
#pragma once

#include <string>
#include <string_view>

#include "core/league_files.h"

namespace pm {

class DiskLeagueFiles final : public LeagueFiles {
public:
    // executablePath: the path of the running program (for its directory).
    explicit DiskLeagueFiles(std::string_view executablePath);

    TeamRecord teamRecord(int r) override;
    void fixtureValues(std::array<int16_t, fixtureValueCount>& out) override;

    // The path a data file is found at, or empty when it is in none of the places.
    std::string locate(std::string_view fileName) const;

private:
    void loadTeams();
    std::string exeDir_;
    bool teamsLoaded_ = false;
    MemoryLeagueFiles cache_;
};

}  // namespace pm
