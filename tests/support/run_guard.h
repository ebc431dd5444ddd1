// Pieces shared by the long unattended runs (the soak and the key fuzzing):
// the league files they play with, a directory of their own for the saves,
// and a watchdog against a game that hangs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "state/league_files.h"

namespace pm::test {

std::vector<uint8_t> readBytes(const std::filesystem::path& p);

// The league built beside the game, or the test league when it is missing.
MemoryLeagueFiles builtLeagueFiles();

// Makes a fresh temporary directory the current one while it lives.
class ScopedDirectory {
public:
    explicit ScopedDirectory(const char* prefix);
    ~ScopedDirectory();
    ScopedDirectory(const ScopedDirectory&) = delete;
    ScopedDirectory& operator=(const ScopedDirectory&) = delete;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_, old_;
};

// Aborts the process when `progress` has not moved for `seconds` of real
// time: the game neither asked for a key nor let time pass.
class Watchdog {
public:
    Watchdog(std::atomic<int64_t>& progress, int seconds, const char* who);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch();
    std::atomic<int64_t>& progress_;
    int seconds_;
    const char* who_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace pm::test
