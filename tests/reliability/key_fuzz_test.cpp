// Random keys for whole games: no crash, no hang, no broken state. The runs
// here are short; tools/fuzz_keys.sh runs long ones.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/key_fuzzer.h"
#include "support/program_run.h"
#include "support/soak_driver.h"

namespace pm {
namespace {

int64_t envNumber(const char* name, int64_t fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoll(v) : fallback;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t keysPerRun = 15000;
#else
constexpr int64_t keysPerRun = 60000;
#endif

void expectClean(const test::FuzzReport& r, uint64_t seed) {
    std::printf("key fuzz seed %llu: %s\n", static_cast<unsigned long long>(seed), r.summary().c_str());
    if (!r.stopped.empty()) ADD_FAILURE() << "seed " << seed << " stopped: " << r.stopped;
    EXPECT_TRUE(r.findings.ok()) << "seed " << seed << ": " << r.findings.text();
}

TEST(KeyFuzz, NewGamesTakeRandomKeysWithoutBreaking) {
    const int64_t keys = envNumber("PITCHMORE_FUZZ_KEYS", keysPerRun);
    const int runs = static_cast<int>(envNumber("PITCHMORE_FUZZ_RUNS", 3));
    const uint64_t first = static_cast<uint64_t>(envNumber("PITCHMORE_FUZZ_SEED", 1));
    int64_t checks = 0;
    for (uint64_t seed = first; seed < first + static_cast<uint64_t>(runs); ++seed) {
        test::FuzzOptions o;
        o.seed = seed;
        o.keys = keys;
        test::FuzzReport r = test::fuzzKeys(o);
        expectClean(r, seed);
        if (!r.stopped.empty()) return;
        EXPECT_GE(r.keys, keys);
        checks += r.menuChecks;
    }
    EXPECT_GT(checks, 0);
}

TEST(KeyFuzz, GamesDeepIntoACareerTakeRandomKeysWithoutBreaking) {
    // States from a career played sensibly: late in a season, on cup weeks,
    // before a season's end; random keys from each, as from a saved game.
    std::vector<std::unique_ptr<GameState>> states;
    test::SoakOptions o;
    o.seed = 77;
    o.difficulty = 1;
    o.seasons = 3;
    o.saveEveryWeeks = 0;
    o.afterWeek = [&](const GameState& s) {
        const bool wanted = (s.week == 38 && !s.cupWeek) || (s.cupWeek && s.cupRound >= 5) || s.week % 11 == 0;
        if (wanted && states.size() < 12) states.push_back(std::make_unique<GameState>(s));
    };
    test::SoakReport career = test::playCareer(o);
    if (!career.stopped.empty()) FAIL() << "the career stopped: " << career.stopped;
    ASSERT_FALSE(states.empty());
    const int64_t keys = envNumber("PITCHMORE_FUZZ_KEYS", keysPerRun) / 4;
    uint64_t seed = static_cast<uint64_t>(envNumber("PITCHMORE_FUZZ_SEED", 1)) * 1000;
    for (const auto& s : states) {
        test::FuzzOptions f;
        f.seed = ++seed;
        f.keys = keys;
        test::FuzzReport r = test::fuzzKeys(f, s.get());
        expectClean(r, seed);
        if (!r.stopped.empty()) return;
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

namespace fs = std::filesystem;

// A line of the key language with the keys the screens use and now and then
// a token that is no key at all.
std::string randomKeyLine(std::mt19937_64& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
    static constexpr const char* named[] = {"up", "down", "left", "right", "enter", "esc", "space"};
    std::string line;
    const int tokens = pick(12) == 0 ? 0 : 1 + pick(6);
    for (int i = 0; i < tokens; ++i) {
        if (!line.empty()) line += pick(10) == 0 ? "\t" : " ";
        const int r = pick(100);
        if (r < 45) {
            line += std::string("<") + named[pick(7)] + ">";
        } else if (r < 55) {
            line += std::string("<") + named[pick(7)] + "*" + std::to_string(1 + pick(pick(10) == 0 ? 200 : 5)) + ">";
        } else if (r < 60) {
            line += "<wait:" + std::to_string(pick(pick(5) == 0 ? 4'000'000 : 3000)) + ">";
        } else if (r < 85) {
            // A "y" ends the game at the quit question, so it is rare.
            static constexpr const char* words[] = {"n", "N", "h", "t", "T", "c", "C", "x", "q", "plonk", "quillbarnacrest"};
            line += pick(60) == 0 ? (pick(2) ? "y" : "Y") : words[pick(11)];
        } else if (r < 92) {
            line += std::string(1, static_cast<char>('!' + pick(94)));
        } else if (r < 96) {
            static constexpr const char* odd[] = {"<>", "<up", "<down*>", "<down*x>", "<wait:>", "<wait:-5>", "<fish>",
                                                  "<enter*0>", "<<esc>>", "#", "# a comment <esc>", "<ESC>"};
            line += odd[pick(12)];
        } else {
            line += std::string(1, static_cast<char>(128 + pick(128)));
        }
    }
    return line;
}

TEST(KeyFuzz, TheProgramTakesRandomKeyFilesAndEndsCleanly) {
    // The real program in headless mode: whatever the key file holds, it ends
    // with 0 (the game ended) or 9 (the keys ran out), never by a signal, a
    // hang or a message.
    test::RunDir d;
    const fs::path build = PITCHMORE_BUILD_DIR;
    const int runs = static_cast<int>(envNumber("PITCHMORE_FUZZ_FILES", 4));
    const int lines = static_cast<int>(envNumber("PITCHMORE_FUZZ_LINES", 2500));
    const uint64_t first = static_cast<uint64_t>(envNumber("PITCHMORE_FUZZ_SEED", 1));
    for (uint64_t seed = first; seed < first + static_cast<uint64_t>(runs); ++seed) {
        std::mt19937_64 rng(seed);
        std::string keys;
        for (int i = 0; i < lines; ++i) keys += randomKeyLine(rng) + (rng() % 50 == 0 ? "\r\n" : "\n");
        test::writeFile(d.path() / "keys.txt", keys);
        const std::string screens = seed % 2 == 0 ? " --screens screens.txt" : "";
        const std::string cmd = "cd " + test::quoted(d.path().string()) + " && timeout 300 " + test::quoted(PITCHMORE_EXE) +
                                " --keys keys.txt --seed " + std::to_string(seed) + screens + " >out.txt 2>err.txt </dev/null";
        const int raw = std::system(cmd.c_str());
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        const std::string err = test::readFile(d.path() / "err.txt");
        std::printf("key file seed %llu: %d lines, exit %d\n", static_cast<unsigned long long>(seed), lines, status);
        EXPECT_TRUE(status == 0 || status == 9) << "seed " << seed << " ended with " << status << ": " << err;
        EXPECT_EQ(err, "") << "seed " << seed;
    }
}

}  // namespace
}  // namespace pm
