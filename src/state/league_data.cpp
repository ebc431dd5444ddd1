/*
 * Both readers take their data through LeagueFiles and let its DataFileError pass on to the
 * caller.
 */
#include "state/league_data.h"

#include <array>

namespace pm {

TeamRecord readTeamRecord(LeagueFiles& files, int recordNo) {
    if (recordNo < 1) recordNo = 1;
    if (recordNo > teamRecordCount) recordNo = teamRecordCount;
    return files.teamRecord(recordNo);
}

void loadFixtures(GameState& s, LeagueFiles& files) {
    auto& grid = s.FixtureGrid;
    // Cleared before the read, so a DataFileError leaves the grid all zero.
    for (auto& row : grid) row.fill(0);
    std::array<int16_t, fixtureValueCount> values{};
    files.fixtureValues(values);
    // FixtureGrid[2][3] takes values[22].
    for (int i = 1; i <= clubsPerDivision; ++i)
        for (int j = 1; j <= clubsPerDivision; ++j)
            grid[i][j] = values[static_cast<std::size_t>(clubsPerDivision * (i - 1) + (j - 1))];
}

}  // namespace pm
