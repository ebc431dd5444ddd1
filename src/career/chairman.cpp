/*
 * Reads none of its arguments: no number is drawn from the generator, so calling these functions
 * shifts no later draw.
 */
#include "career/chairman.h"

namespace pm {

void updateChairmanLines(GameState& s, Random& r) { (void)s, (void)r; }
std::string_view chairmanPositionLine(int week, int position) { return (void)week, (void)position, ""; }
std::string_view chairmanClubLine(const GameState& s) { return (void)s, ""; }
std::string_view pickFortune(Random& r) { return (void)r, ""; }
std::string_view fortuneLine(int group, int entry) { return (void)group, (void)entry, ""; }

}  // namespace pm
