// Nothing is allocated while the game runs: a whole season through the real
// screens of a headless run, from the first main-menu visit to the end,
// counted by the global allocation functions of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <istream>
#include <new>
#include <string>
#include <unistd.h>

#include "app/main_loop.h"
#include "platform/exits.h"
#include "platform/headless/headless.h"
#include "rules/save/save_file.h"
#include "support/season_bot.h"
#include "support/test_game.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* countedAllocation(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc{};
}

void* countedAlignedAllocation(std::size_t n, std::align_val_t a) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc{};
}

}  // namespace

// The replaceable allocation functions of the whole test program. They only
// count while a test asks them to.
void* operator new(std::size_t n) { return countedAllocation(n); }
void* operator new[](std::size_t n) { return countedAllocation(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return countedAllocation(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return countedAllocation(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) { return countedAlignedAllocation(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return countedAlignedAllocation(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// The C library's allocator too, where no sanitizer has taken it over: what
// the standard library or the C library allocate behind our back counts.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
}
#endif

namespace pm {
namespace {

void startCounting(void*) {
    allocations = 0;
    counting = true;
}

struct SeasonRun {
    long allocated = 0;
    int seasons = 0;
    int matches = 0;
    bool stuck = false;
    bool ranOut = false;
    bool counted = false;  // the main menu came, and the count with it
};

SeasonRun playCountedSeason(uint64_t seed, bool watch) {
    test::TestGame tg(seed);
    test::SeasonBot bot(tg.screen, *tg.state, {1, watch, nullptr});
    bot.onFirstMainMenu(startCounting, nullptr);
    std::istream keys(&bot);
    headless::HeadlessBackend backend(tg.screen, keys, nullptr);
    Game g{*tg.state, tg.screen, backend.keyboard(), backend.clock(), backend.speaker(), tg.seeded, tg.files};
    SeasonRun run;
    try {
        runGame(g);
    } catch (const KeysRanOut&) {
        run.ranOut = true;
    }
    counting = false;
    run.allocated = allocations;
    run.seasons = bot.seasonsPlayed();
    run.matches = bot.matchesPlayed();
    run.stuck = bot.stuck();
    run.counted = bot.reachedMainMenu();
    return run;
}

TEST(NoAllocation, TheCountSeesAllocationsOfEveryKind) {
    startCounting(nullptr);
    auto* one = new std::string(100, 'x');
    delete one;
    void* block = std::malloc(64);
    std::free(block);
    counting = false;
    EXPECT_GE(allocations.load(), 1);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_GE(allocations.load(), 3);  // new, the string's text, malloc
#endif
}

TEST(NoAllocation, AWholeSeasonThroughTheScreensAllocatesNothing) {
    struct Case {
        uint64_t seed;
        bool watch;
    };
    for (const Case c : {Case{7, false}, Case{21, true}}) {
        SeasonRun run = playCountedSeason(c.seed, c.watch);
        EXPECT_TRUE(run.counted) << "seed " << c.seed;
        EXPECT_FALSE(run.stuck) << "seed " << c.seed;
        EXPECT_FALSE(run.ranOut) << "seed " << c.seed;
        EXPECT_EQ(run.seasons, 1) << "seed " << c.seed;
        EXPECT_GE(run.matches, seasonWeeks) << "seed " << c.seed;
        EXPECT_EQ(run.allocated, 0) << "seed " << c.seed << (c.watch ? ", matches watched" : ", matches to results");
    }
}

// Save takes its folder as it finds it: a linked save, a temporary file a
// killed game left. All of it without the heap.
TEST(NoAllocation, SavingAllocatesNothing) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/pitchmore-alloc-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    std::ofstream(dir / "mine.dat") << "old\r\n";
    std::ofstream(dir / ("mine.dat.tmp-" + std::to_string(getpid()) + "-a1b2c3")) << "1\r\n";
    fs::create_symlink("mine.dat", dir / "SAVEGAME.DAT");
    auto state = std::make_unique<GameState>();
    const std::string path = (dir / "SAVEGAME.DAT").string();
    const char* reason = "";

    startCounting(nullptr);
    const bool saved = writeSaveFile(*state, path.c_str(), reason);
    counting = false;

    EXPECT_TRUE(saved) << reason;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A Save over an earlier one keeps that one as the backup, without the heap too.
TEST(NoAllocation, KeepingTheOldSaveAllocatesNothing) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/pitchmore-alloc-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    auto state = std::make_unique<GameState>();
    const std::string path = (dir / "SAVEGAME.DAT").string(), backup = (dir / "SAVEGAME.BAK").string();
    const char* reason = "";
    ASSERT_TRUE(writeSaveFile(*state, path.c_str(), reason, backup.c_str())) << reason;
    std::ofstream(backup) << "older\r\n";

    startCounting(nullptr);
    const bool saved = writeSaveFile(*state, path.c_str(), reason, backup.c_str());
    counting = false;

    EXPECT_TRUE(saved) << reason;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace pm
