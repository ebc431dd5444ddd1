// Fixtures.Dat as it may be found: any week numbers in any cells. The
// calendar, the results of every week, the fixtures screen and a few weeks of
// play use the grid as read.
#include <cstddef>
#include <cstdint>

#include "rules/competitions/fixtures.h"
#include "state/league_data.h"
#include "app/new_game.h"
#include "fuzz_support.h"
#include "rules/competitions/week_results.h"
#include "screens/competitions/fixtures_screen.h"
#include "app/week.h"
#include "ui/toolkit.h"

using namespace pm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::World w(fuzz::soundTeams(), std::vector<uint8_t>(data, data + size), fuzz::seedOf(data, size), 600);
    Game g = w.game();
    GameState& s = *w.state;
    try {
        initMenuItems(s);
        loadFixtures(s, g.files);
        setUpNewGame(g);
        for (int week = 1; week <= seasonWeeks; ++week) {
            setLeagueOpponent(s, week);
            playOtherMatches(s, g.random, week);
        }
        setLeagueOpponent(s, 1);
        showFixtures(g, size % 38 + 1, static_cast<int>(size % 4));
        s.week = static_cast<int16_t>(size % 38 + 1);
        for (int k = 0; k < 3; ++k) playWeek(g);
    } catch (const DataFileError& e) {
        if (e.code != 2 && e.code != 100) __builtin_trap();
    } catch (const fuzz::OutOfKeys&) {
    }
    return 0;
}
