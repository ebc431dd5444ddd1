/*
 * Plays whole games with random keys on a virtual clock, so no real waiting is needed. One object
 * serves as both keyboard and clock: when the game wants a key and none is queued, it looks at the
 * screen, checks the state if the main menu is up, and queues a few more. Game time moves only
 * when the game delays or reads a key that has yet to arrive. A run ends by an exception thrown
 * from inside the game's own keyboard calls and caught in fuzzKeys, which then fills in the
 * report.
 */
#include "support/key_fuzzer.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "ui/game.h"
#include "app/main_loop.h"
#include "platform/headless/snapshot.h"
#include "platform/keys.h"
#include "support/run_guard.h"
#include "support/test_game.h"

namespace pm::test {

namespace fs = std::filesystem;

namespace {

// The normal end, thrown when the key budget is used up; it leaves the report's stopped text
// empty.
struct FuzzDone {};
struct FuzzStop {
    std::string why;
};

class FuzzKeyboard final : public Keyboard, public Clock {
public:
    // The keys have a generator of their own, apart from the one the game draws from. The seed
    // arithmetic is unsigned and wraps, so every seed is accepted.
    FuzzKeyboard(const FuzzOptions& o, FuzzReport& r, const Screen& screen)
        : opt_(o), report_(r), screen_(screen), rng_(o.seed * 0xD1B54A32D192ED03ull + 7) {}

    void setState(const GameState* s) {
        state_ = s;
        // Forgets the previous game's week, so the first menu of the next game does not count as a
        // week played.
        lastWeek_ = -1;
    }
    std::atomic<int64_t>& progress() { return progress_; }
    int64_t now() const { return now_; }

    int readKey() override {
        ++progress_;
        polls_ = 0;
        // A blocking moment either throws or queues at least one key, which is what makes taking
        // the front of the queue valid.
        if (queue_.empty()) moment(true);
        Key k = queue_.front();
        queue_.pop_front();
        if (k.arrival > now_) now_ = k.arrival;
        lastRead_ = now_;
        // Keys count when they are read, not when queued. The budget is tested only when a new
        // batch is due, so a run can go past it by the rest of a batch.
        ++report_.keys;
        return k.code;
    }
    bool keyPressed() override {
        ++progress_;
        // A loop that looks for keys must also let time pass.
        if (++polls_ > 2'000'000) throw FuzzStop{"a screen looked for keys two million times without letting time pass"};
        // A screen that only polls gets keys after an hour of game time without any. Resetting
        // lastRead_ makes it wait another hour before the next batch.
        if (queue_.empty() && now_ - lastRead_ > hourMs) {
            lastRead_ = now_;
            moment(false);
        }
        // A queued key may still lie in the future, so the caller has to let time pass before it
        // shows.
        return !queue_.empty() && queue_.front().arrival <= now_;
    }
    void delay(int ms) override {
        ++progress_;
        polls_ = 0;
        if (ms > 0) now_ += ms;
    }
    int64_t milliseconds() override { return now_; }

private:
    static constexpr int64_t hourMs = 60 * 60 * 1000;
    struct Key {
        int code;
        int64_t arrival;
    };

    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }

    bool rowHas(int y, std::string_view t) const { return screen_.rowText(y).find(t) != std::string::npos; }
    bool shows(std::string_view t) const {
        for (int y = 1; y <= Screen::height; ++y)
            if (rowHas(y, t)) return true;
        return false;
    }

    void moment(bool blocking) {
        if (report_.keys >= opt_.keys) throw FuzzDone{};
        ++report_.lines;
        if (blocking && state_ != nullptr && rowHas(5, "Next Match") && rowHas(1, "Squad") && rowHas(25, "Quit")) atMenu();
        if (blocking && rowHas(25, "WORM GAME ENABLED")) ++report_.wormGames;
        if (blocking && rowHas(25, "CHEAT ENABLED")) ++report_.sponsorCodes;
        // Judged once from the screen as it stands now, and used for the whole batch.
        const bool quitting = shows("Do You Really Want To Quit ?");
        int64_t t = now_;
        auto add = [&](int code) {
            queue_.push_back({code, t});
        };
        auto next = [&] { t += 50; };
        const int n = 1 + pick(6);
        for (int i = 0; i < n; ++i) {
            // One key in twenty is preceded by a pause of up to three seconds.
            if (pick(20) == 0) t += pick(3000);
            // The bounds below are running totals in thousandths: under 330 is an arrow (33%), 330
            // to 479 Enter (15%), 480 to 589 Esc (11%), and so on.
            const int r = pick(1000);
            if (r < 330) {
                static constexpr int arrows[] = {key::up, key::down, key::left, key::right};
                const int scan = arrows[pick(4)];
                const int times = pick(40) == 0 ? 10 + pick(40) : 1;  // a key held down
                for (int k = 0; k < times; ++k) {
                    // An extended key is read as two codes, so both get the same arrival time and
                    // the clock steps on only after the pair.
                    add(key::extended);
                    add(scan);
                    next();
                }
                continue;
            }
            int code;
            if (r < 480) code = key::enter;
            else if (r < 590) code = key::esc;
            else if (r < 680) code = "yYnN"[pick(4)];
            else if (r < 730) code = "hHtT"[pick(4)];
            else if (r < 760) code = key::space;
            else if (r < 900) code = 'a' + pick(26);
            else if (r < 940) code = 'A' + pick(26);
            else if (r < 970) code = '0' + pick(10);
            else if (r < 985) {
                // Another extended key, known or not.
                add(key::extended);
                add(pick(256));
                next();
                continue;
            } else if (r < 995) {
                code = pick(256);
            } else {
                static constexpr const char* codes[] = {"plonk", "PLONK", "quillbarnacrest", "QUILLBARNACREST"};
                for (const char* c = codes[pick(4)]; *c; ++c) {
                    add(static_cast<unsigned char>(*c));
                    next();
                }
                continue;
            }
            // Placed after the single-key choices so that it also catches a y drawn as an ordinary
            // letter. With quitPercent at 5, about 95 of 100 become n, which keeps games going
            // long enough to get through weeks.
            if (quitting && (code == 'y' || code == 'Y') && pick(100) >= opt_.quitPercent) code = 'n';
            add(code);
            next();
        }
    }

    void atMenu() {
        const GameState& s = *state_;
        ++report_.menuChecks;
        checkMainMenuState(s, report_.findings);
        if (!report_.findings.ok()) throw FuzzStop{"an invariant failed:\n" + report_.findings.text()};
        // Gives league and cup weeks different numbers in playing order: league week 8 is 16, the
        // cup week after it 17, league week 9 is 18. Returning to the menu within the same week
        // leaves the number unchanged and counts nothing.
        const int stamp = s.week * 2 + (s.cupWeek ? 1 : 0);
        if (lastWeek_ >= 0 && stamp != lastWeek_) {
            ++report_.weeks;
            // Halving recovers the week from the stamp, 17 giving 8; a week number that has gone
            // down means a new season.
            if (s.week < lastWeek_ / 2) ++report_.seasons;
        }
        lastWeek_ = stamp;
    }

    const FuzzOptions& opt_;
    FuzzReport& report_;
    const Screen& screen_;
    const GameState* state_ = nullptr;
    std::mt19937_64 rng_;
    std::deque<Key> queue_;
    int64_t now_ = 0, lastRead_ = 0;
    int64_t polls_ = 0;
    int lastWeek_ = -1;
    // Atomic so that the watchdog may read it from another thread while the game runs.
    std::atomic<int64_t> progress_{0};
};

}  // namespace

std::string FuzzReport::summary() const {
    std::ostringstream o;
    o << keys << " keys in " << lines << " moments, " << games << " games, " << weeks << " weeks, " << seasons
      << " seasons, " << wormGames << " worm games, " << sponsorCodes << " sponsor codes, " << menuChecks
      << " menu checks (" << findings.checks << " invariant checks)";
    return o.str();
}

FuzzReport fuzzKeys(const FuzzOptions& options, const GameState* start) {
    FuzzReport report;
    ScopedDirectory dir("pitchmore-fuzz");
    MemoryLeagueFiles files = builtLeagueFiles();
    SilentSpeaker speaker;
    Screen screen;
    FuzzKeyboard keys(options, report, screen);
    // Declared after the keyboard and so destroyed before it, which keeps the counter it watches
    // alive.
    Watchdog dog(keys.progress(), 60, "key fuzz");
    GameRandom random(options.seed);
    bool first = true;
    try {
        // Goes round again when a game ends by itself, for instance after a confirmed quit.
        while (report.keys < options.keys) {
            auto state = std::make_unique<GameState>();
            const bool resume = first && start != nullptr;
            // Works on a copy, so the caller's starting state stays as it was.
            if (resume) *state = *start;
            first = false;
            // Must come before the game starts, because the previous game's state has been freed
            // by now.
            keys.setState(state.get());
            // The same object is passed twice, as keyboard and as clock.
            Game g{*state, screen, keys, keys, speaker, random, files};
            ++report.games;
            if (resume)
                continueGame(g);
            else
                runGame(g);
        }
    } catch (const FuzzDone&) {
    } catch (const FuzzStop& s) {
        report.stopped = s.why + "\n" + headless::snapshot(screen);
    } catch (const DataFileError& e) {
        report.stopped = "data file error " + std::to_string(e.code);
    }
    // Taken however the run ended, so a run that used up its keys also shows where it was.
    report.lastScreen = headless::snapshot(screen);
    return report;
}

}  // namespace pm::test
