// The context every game procedure is handed: the state and the world it
// reaches through the platform seam.
#pragma once

#include "state/game_state.h"
#include "state/league_files.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace pm {

struct Game {
    GameState& state;
    Screen& screen;
    Keyboard& keys;
    Clock& clock;
    Speaker& speaker;
    Random& random;
    LeagueFiles& files;
};

}  // namespace pm
