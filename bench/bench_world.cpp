/*
 * Runs the real game without a terminal, driven by the season bot. Both season methods build a bot
 * on the World's own screen and state and hand it to one helper, which differs only in the game
 * entry point it calls. State and generator carry over between calls, so a run continues from
 * wherever the last one left them.
 */
#include "bench_world.h"

#include <istream>

#include "rules/match/opponent_squad.h"
#include "app/main_loop.h"
#include "rules/match/match_engine.h"
#include "rules/competitions/week_results.h"
#include "platform/exits.h"
#include "platform/headless/headless.h"
#include "support/season_bot.h"

namespace pm::bench {

World::World(uint64_t seed) : random(seed), files("/proc/self/exe") {}

namespace {

// The bot is the stream buffer behind keyFile, so each key the backend reads is produced by the
// bot on demand. A run cut short by KeysRanOut still reports the bot's counts, with status 9.
Run playWithBot(World& w, test::SeasonBot& bot, void (*play)(Game&)) {
    std::istream keyFile(&bot);
    headless::HeadlessBackend backend(w.screen, keyFile, nullptr);
    Game g{*w.state, w.screen, backend.keyboard(), backend.clock(), backend.speaker(), w.random, w.files};
    Run run;
    try {
        play(g);
    } catch (const KeysRanOut&) {
        run.status = 9;
    }
    run.seasons = bot.seasonsPlayed();
    run.weeks = bot.weeksPlayed();
    run.matches = bot.matchesPlayed();
    run.lines = bot.lines();
    return run;
}

}  // namespace

Run World::playSeasons(int seasons, bool watchMatches, std::FILE* record, void (*atMainMenu)(void*), void* context) {
    test::SeasonBot bot(screen, *state, {seasons, watchMatches, record});
    if (atMainMenu != nullptr) bot.onFirstMainMenu(atMainMenu, context);
    return playWithBot(*this, bot, runGame);
}

// Callers clear gameOver first when an earlier run has quit.
Run World::continueSeasons(int seasons, bool watchMatches) {
    test::SeasonBot bot(screen, *state, {seasons, watchMatches, nullptr});
    return playWithBot(*this, bot, continueGame);
}

long World::playSimulations(int matches, int weeks) {
    GameState& s = *state;
    long goals = 0;
    for (int i = 0; i < matches; ++i) {
        loadOpponentSquad(s, game.random, game.files, s.opponentSlot, s.opponentDivision);
        playMatch(s, game.random, s.opponentSlot, nullptr);
        goals += s.userGoals + s.opponentGoals;
    }
    // Weeks past seasonWeeks are dropped, and matches count from 1.
    for (int week = 1; week <= weeks && week <= seasonWeeks; ++week) {
        const WeekResults results = playOtherMatches(s, game.random, week);
        for (int d = 0; d < divisionCount; ++d)
            for (int m = 1; m <= results[d].count; ++m) goals += results[d].match[m].score.home + results[d].match[m].score.away;
    }
    return goals;
}

// Only the returned copy has gameOver cleared; assign it back to *state before playing on.
GameState World::newGameAtMainMenu() {
    playSeasons(0, false);
    GameState at = *state;
    at.gameOver = false;
    return at;
}

}  // namespace pm::bench
