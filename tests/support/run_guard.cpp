/*
 * Supplies what a long run needs around it: league data, a working directory that is removed
 * afterwards, and a thread that ends a hung process. The Watchdog's thread compares a shared
 * counter about once a second, so the code being watched has to keep changing that counter.
 */
#include "support/run_guard.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_game.h"

namespace pm::test {

namespace fs = std::filesystem;

std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

MemoryLeagueFiles builtLeagueFiles() {
    const fs::path dir = PITCHMORE_BUILD_DIR;
    // The two files are taken as a pair; if either is missing, both come from the sample league.
    if (fs::exists(dir / "Teams.Dat") && fs::exists(dir / "Fixtures.Dat"))
        return MemoryLeagueFiles(readBytes(dir / "Teams.Dat"), readBytes(dir / "Fixtures.Dat"));
    return MemoryLeagueFiles(sampleTeamsFile(), sampleFixturesFile());
}

ScopedDirectory::ScopedDirectory(const char* prefix) {
    std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(tmpl.data()) != nullptr) dir_ = tmpl;
    old_ = fs::current_path();
    if (!dir_.empty()) fs::current_path(dir_);
}

ScopedDirectory::~ScopedDirectory() {
    std::error_code ec;
    // The old directory is restored first, so the process does not stand in the one being removed.
    fs::current_path(old_, ec);
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

Watchdog::Watchdog(std::atomic<int64_t>& progress, int seconds, const char* who)
    : progress_(progress), seconds_(seconds), who_(who) {
    // Started in the constructor's body, when the members that watch() uses are initialised.
    thread_ = std::thread([this] { watch(); });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> lock(m_);
        // Set under the mutex, so watch() cannot miss it between testing done_ and starting to
        // wait.
        done_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

void Watchdog::watch() {
    std::unique_lock<std::mutex> lock(m_);
    int64_t last = progress_.load();
    int still = 0;
    while (!done_) {
        cv_.wait_for(lock, std::chrono::seconds(1));
        if (done_) break;
        const int64_t now = progress_.load();
        // Any change of the counter starts the count again; only an unbroken run of seconds_
        // unchanged looks aborts.
        still = now == last ? still + 1 : 0;
        last = now;
        if (still >= seconds_) {
            std::fprintf(stderr, "%s: the game has neither asked for a key nor let time pass for %d s\n", who_, seconds_);
            std::abort();
        }
    }
}

}  // namespace pm::test
