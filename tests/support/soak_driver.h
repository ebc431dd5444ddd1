// A player for long unattended games: it plays whole careers through the real
// screens, in process, reading the screen at every key the game asks for and
// answering as a manager would (a team, injured players out of the eleven,
// training, bids, sales, loans, youth money, ground works, offers and
// contracts either way, some matches watched and most skipped), with a seeded
// random choice among sensible actions. After every week it checks the
// state's invariants (support/invariants.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/invariants.h"

namespace pm::test {

struct SoakOptions {
    uint64_t seed = 1;
    int difficulty = 2;    // 1 Easy .. 4 Impossible
    int seasons = 2;       // the career is ended by Quit after this many
    int watchPercent = 2;  // matches watched whole (the rest skipped or goals only)
    int sensiblePercent = 70;  // how often the manager picks his best team and bids for the best he can afford
    bool sponsorCode = false;  // type the sponsor code on the help pages once
    int saveEveryWeeks = 13;   // save, read back and compare every so many weeks
    bool verbose = false;      // print every screen the player answers
    std::string loadFrom;      // continue this saved game instead of starting a new one
    std::string keepSaveAs;    // keep a copy of each week's check save here
    // Called at the main menu after every week played, with the state then.
    std::function<void(const GameState&)> afterWeek;
    // Called once, at the first main menu, to put the club somewhere the game
    // rarely goes (the money limits, a full ground).
    std::function<void(GameState&)> atFirstMenu;
    // Data files other than the league built beside the game (empty: those).
    std::vector<uint8_t> teamsFile, fixturesFile;
    // False for data files that break what a sound league guarantees (clubs
    // once each, every club a game a week, a full first squad): only the
    // checks that hold whatever the files say are made.
    bool soundLeague = true;
};

struct SoakReport {
    int seasons = 0;        // seasons completed (an end of season seen)
    int weeks = 0;          // Plays that played a week
    int matchesWatched = 0;
    int matchesSkipped = 0;
    int64_t keys = 0;       // keys the game read
    int64_t moments = 0;    // times the player looked at the screen and answered
    int64_t virtualMs = 0;
    int saves = 0;          // save files written and read back
    int bids = 0, purchases = 0, sales = 0, loans = 0, clubChanges = 0;
    int bestDivision = 3;   // the highest the club has stood (0 Premier League)
    bool sacked = false;
    bool quit = false;
    Findings findings;      // invariant checks and what failed
    std::string stopped;    // why the player gave up (an unknown screen, a stuck game), or empty
    std::string lastScreen; // the screen at the end
    std::string summary() const;
};

// Plays one career from the title screen to Quit or the sack, with the
// league data built beside the game (or the test league when it is missing).
SoakReport playCareer(const SoakOptions& options);

}  // namespace pm::test
