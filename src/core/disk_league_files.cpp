/*
 * Finds the data files on disk and leaves their decoding to MemoryLeagueFiles. Teams are kept
 * after the first read, while fixtures are read again on each call.
 */
#include "core/disk_league_files.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace pm {

namespace {

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool fileExists(const std::string& path) {
    // Opening is the test, so a file that cannot be read counts as absent and the next place is
    // tried.
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

}  // namespace

DiskLeagueFiles::DiskLeagueFiles(std::string_view executablePath) {
    std::string p(executablePath);
    auto slash = p.find_last_of('/');
    // "/usr/bin/game" gives "/usr/bin"; a bare "game" gives the current directory.
    exeDir_ = slash == std::string::npos ? std::string(".") : p.substr(0, slash);
}

std::string DiskLeagueFiles::locate(std::string_view fileName) const {
    std::string name(fileName);
    const std::string candidates[] = {name, exeDir_ + "/" + name, exeDir_ + "/../share/pitchmore/" + name};
    for (const auto& c : candidates)
        if (fileExists(c)) return c;
    return {};
}

void DiskLeagueFiles::loadTeams() {
    if (teamsLoaded_) return;
    std::string path = locate("Teams.Dat");
    std::vector<uint8_t> bytes;
    if (path.empty() || !readWholeFile(path, bytes)) throw DataFileError{2, "Teams.Dat"};
    cache_.setTeams(std::move(bytes));
    // Set last, so a failed read leaves it false and the next call tries again.
    teamsLoaded_ = true;
}

TeamRecord DiskLeagueFiles::teamRecord(int r) {
    loadTeams();
    return cache_.teamRecord(r);
}

void DiskLeagueFiles::fixtureValues(std::array<int16_t, fixtureValueCount>& out) {
    std::string path = locate("Fixtures.Dat");
    std::vector<uint8_t> bytes;
    if (path.empty() || !readWholeFile(path, bytes)) throw DataFileError{2, "Fixtures.Dat"};
    // A temporary holder, so the fixture bytes are dropped once decoded into out.
    MemoryLeagueFiles once;
    once.setFixtures(std::move(bytes));
    once.fixtureValues(out);
}

}  // namespace pm
