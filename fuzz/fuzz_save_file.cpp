// SAVEGAME.DAT as it may be found by --load: the reader refuses what it
// cannot use; whatever it accepts, the game must then play with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "screens/club/finance_screen.h"
#include "screens/competitions/league_table_screen.h"
#include "screens/competitions/teams_menu.h"
#include "app/main_loop.h"
#include "screens/main/main_screen.h"
#include "state/league_data.h"
#include "fuzz_support.h"
#include "screens/players/squad_screen.h"
#include "ui/squad_widgets.h"
#include "rules/save/save_file.h"
#include "screens/transfers/transfer_market.h"
#include "ui/toolkit.h"

using namespace pm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::World w(fuzz::soundTeams(), fuzz::soundFixtures(), fuzz::seedOf(data, size), 300);
    const std::string text(reinterpret_cast<const char*>(data), size);
    LoadError error;
    if (!parseSaveText(text, *w.state, error)) {
        if (error.what.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    Game g = w.game();
    try {
        initMenuItems(*w.state);
        loadFixtures(*w.state, g.files);
        drawBackdrop(w.screen);
        drawMainScreen(g);
        showFinanceScreen(g);
        showLeagueTable(g);
        squadScreen(g);
        showTransferMarket(g);
        showTeamsMenu(g);
        for (int k = 0; k < 3; ++k) playCommand(g);
    } catch (const DataFileError&) {
    } catch (const fuzz::OutOfKeys&) {
    }
    return 0;
}
