// Teams.Dat as it may be found: the club list, the league, the first squad,
// the transfer list, opponents' squads, a week and a change of club all read
// it. A short file stops the game with its error number; any other content
// is played with.
#include <cstddef>
#include <cstdint>

#include "rules/career/contracts.h"
#include "rules/match/opponent_squad.h"
#include "state/league_data.h"
#include "app/new_game.h"
#include "fuzz_support.h"
#include "app/week.h"
#include "ui/toolkit.h"

using namespace pm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::World w(std::vector<uint8_t>(data, data + size), fuzz::soundFixtures(), fuzz::seedOf(data, size));
    Game g = w.game();
    try {
        initMenuItems(*w.state);
        loadFixtures(*w.state, g.files);
        setUpNewGame(g);
        for (int d = 0; d < divisionCount; ++d) loadOpponentSquad(*w.state, g.random, g.files, 1 + d * 5, d);
        playWeek(g);
        takeOverClub(*w.state, g.random, g.files, 1, 7, 2);
        playWeek(g);
    } catch (const DataFileError& e) {
        if (e.code != 2 && e.code != 100) __builtin_trap();
    } catch (const fuzz::OutOfKeys&) {
    }
    return 0;
}
