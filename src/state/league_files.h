// The game's two read-only data files: Teams.Dat (92 records of 258 bytes:
// club name, colour, player names 1-14) and Fixtures.Dat (400 signed 16-bit
// little-endian week numbers). The record layout code here is shared by the
// game's readers and the generator that writes the files at build time.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace pm {

inline constexpr int teamRecordBytes = 258;
inline constexpr int fixtureValueCount = 400;

struct TeamRecord {
    Name clubName;
    int16_t colour = 0;
    Array1<Name, 14> playerName{};
};

// A data file could not be opened (code 2) or was too short (code 100). The
// game stops with this number as its exit status.
struct DataFileError {
    int code;
    const char* file;
};

// What the game says as it stops on one: "Teams.Dat: runtime error 2 (file
// not found)", without the file's name where it has none.
std::string dataFileErrorReport(const DataFileError& e);

// Writes one record: length-prefixed names, the colour little-endian, the last
// 16 bytes zero.
void encodeTeamRecord(const TeamRecord& record, std::span<uint8_t, teamRecordBytes> out);
// Reads one record. A length byte above 15 is cut to 15, a carriage return or
// line feed in a name becomes a blank, and the colour is kept to 0..15 (its
// low four bits, the colour the console draws for any number).
TeamRecord decodeTeamRecord(std::span<const uint8_t, teamRecordBytes> in);

class LeagueFiles {
public:
    virtual ~LeagueFiles() = default;
    // Record r (1-92) of Teams.Dat, as read from record 1 forwards. Throws
    // DataFileError when the file is missing or ends before record r.
    virtual TeamRecord teamRecord(int r) = 0;
    // Fills the 400 integers of Fixtures.Dat in file order. Throws
    // DataFileError when the file is missing or holds fewer than 400.
    virtual void fixtureValues(std::array<int16_t, fixtureValueCount>& out) = 0;
};

// Files held in memory as their bytes (tests, and the disk reader's cache).
// An absent file behaves like a missing one.
class MemoryLeagueFiles : public LeagueFiles {
public:
    MemoryLeagueFiles() = default;
    MemoryLeagueFiles(std::vector<uint8_t> teams, std::vector<uint8_t> fixtures)
        : teams_(std::move(teams)), fixtures_(std::move(fixtures)), haveTeams_(true), haveFixtures_(true) {}

    void setTeams(std::vector<uint8_t> bytes) {
        teams_ = std::move(bytes);
        haveTeams_ = true;
    }
    void setFixtures(std::vector<uint8_t> bytes) {
        fixtures_ = std::move(bytes);
        haveFixtures_ = true;
    }
    void removeTeams() { haveTeams_ = false; }
    void removeFixtures() { haveFixtures_ = false; }

    TeamRecord teamRecord(int r) override;
    void fixtureValues(std::array<int16_t, fixtureValueCount>& out) override;

private:
    std::vector<uint8_t> teams_;
    std::vector<uint8_t> fixtures_;
    bool haveTeams_ = false;
    bool haveFixtures_ = false;
};

// Builders for the byte images, used by the generator and by tests.
std::vector<uint8_t> encodeTeamsFile(std::span<const TeamRecord> records);
std::vector<uint8_t> encodeFixturesFile(std::span<const int16_t> values);

}  // namespace pm
