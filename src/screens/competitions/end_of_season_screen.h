// The screens of a season's end: the champions with the clubs going up and
// down, the user's own news, and the season ticket money.
#pragma once

#include <cstdint>

#include "rules/competitions/end_of_season.h"
#include "ui/game.h"

namespace pm {

// "End of Season": the Premier League champions and the three clubs going up
// and down between each pair of neighbouring divisions; waits for a key.
void showEndOfSeason(Game& g, const SeasonEnd& end);

// The user's title, promotion or relegation in a box over it; waits for a
// key. Nothing for a season without news.
void showSeasonNews(Game& g, const SeasonEnd& end);

// "Advanced Season Ticket Sales" and the amount; waits for a key.
void showSeasonTicketSales(Game& g, int32_t sales);

}  // namespace pm
