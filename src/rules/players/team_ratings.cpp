#include "rules/players/team_ratings.h"

#include <algorithm>
#include <utility>

#include "state/rounding.h"

namespace pm {

namespace {

// num / den rounded, capped at 100.
int16_t ratingOf(int32_t num, int32_t den) {
    return static_cast<int16_t>(std::clamp<int32_t>(roundedQuotient(num, den), INT16_MIN, 100));
}

// A player of position `pos` in `slot`. An empty place can still carry the
// letter and values of the man who left it (a sale only blanks the name), so
// it is never taken for a player.
bool holds(const GameState& s, int slot, char pos) {
    return s.Squad[slot].position == pos && !isEmptySlot(s.Squad[slot]);
}

// Moves every player of position `pos` among slots k..11 up to k in turn.
int gatherPosition(GameState& s, int k, char pos) {
    for (int j = k; j <= 11; ++j) {
        if (holds(s, j, pos)) {
            swapSquadSlots(s, k, j);
            ++k;
        }
    }
    return k;
}

// With chance 1/k (one draw compared with 1) the rating moves by `step`;
// a rise above 100 is set back to 99, a fall below 0 is set to 2.
void nudge(Random& r, int16_t& rating, int chance, int step) {
    if (r.random(chance) == 1) rating = static_cast<int16_t>(rating + step);
    if (step > 0 && rating > 100) rating = 99;
    if (step < 0 && rating < 0) rating = 2;
}

}  // namespace

void computeTeamRatings(GameState& s, int slot) {
    Team& t = s.teams[std::clamp<int>(s.userDivision, 0, divisionCount - 1)][slot];
    // A team a man short (a sale from eleven leaves ten) plays with an empty
    // place that counts for nothing, whatever the departed player left in it.
    const Player none{};
    const Player& keeper = isEmptySlot(s.Squad[1]) ? none : s.Squad[1];

    int32_t keeping = keeper.injuryWeeks == 0 ? keeper.keeping : 0;
    t.keepingRating = static_cast<int16_t>(std::min<int32_t>(keeping, 100));

    int32_t defense = 0, midfield = 0, attack = 0;
    int32_t morale = keeper.morale, strength = keeper.strength, aggression = keeper.aggression;
    for (int i = 2; i <= 11; ++i) {
        const Player& p = s.Squad[i];
        if (p.injuryWeeks != 0 || isEmptySlot(p)) continue;
        switch (p.position) {
            case defender:
                defense += 5 * p.tackling + 3 * p.speed + p.aggression;
                midfield += p.passing;
                break;
            case midfielder:
                midfield += 5 * p.passing + p.tackling + p.speed;
                defense += p.tackling;
                attack += p.shooting;
                break;
            case attacker:
                attack += 5 * p.shooting + 2 * p.speed;
                break;
            default:
                break;
        }
        morale += p.morale;
        strength += p.strength;
        aggression += p.aggression;
    }
    t.defenseRating = ratingOf(defense, 36);
    t.midfieldRating = ratingOf(midfield, 25);
    t.attackRating = ratingOf(attack, 19);
    t.moraleRating = ratingOf(morale, 11);
    t.strengthRating = ratingOf(strength, 11);
    t.aggressionRating = ratingOf(aggression, 11);
}

void orderSquad(GameState& s) {
    int k = gatherPosition(s, 1, goalkeeper);
    if (k == 1) k = 2;  // no goalkeeper: whoever is in slot 1 keeps goal
    k = gatherPosition(s, k, defender);
    k = gatherPosition(s, k, midfielder);
    gatherPosition(s, k, attacker);

    s.userDefenders = s.userMidfielders = s.userAttackers = 0;
    for (int i = 2; i <= 11; ++i) {
        if (isEmptySlot(s.Squad[i])) continue;
        switch (s.Squad[i].position) {
            case defender: ++s.userDefenders; break;
            case midfielder: ++s.userMidfielders; break;
            case attacker: ++s.userAttackers; break;
            default: break;
        }
    }
}

void swapSquadSlots(GameState& s, int a, int b) {
    if (a != b) std::swap(s.Squad[a], s.Squad[b]);
}

void driftClubRatings(GameState& s, Random& r, int slot, int division, bool won) {
    if (r.random(3) != 1) return;
    Team& t = s.teams[division][slot];
    if (won && r.random(3) != 2) {
        for (int16_t* v : {&t.keepingRating, &t.defenseRating, &t.midfieldRating, &t.attackRating}) nudge(r, *v, 4, 1);
        if (r.random(2) == 1) t.moraleRating = static_cast<int16_t>(t.moraleRating + 3 + r.random(4));
        if (t.moraleRating > 100) t.moraleRating = 99;
        nudge(r, t.strengthRating, 4, 1);
        nudge(r, t.aggressionRating, 4, 1);
    } else {
        for (int16_t* v : {&t.keepingRating, &t.defenseRating, &t.midfieldRating, &t.attackRating}) nudge(r, *v, 4, -1);
        if (r.random(3) == 1) t.moraleRating = static_cast<int16_t>(t.moraleRating - 2 - r.random(3));
        if (t.moraleRating < 0) t.moraleRating = 2;
        nudge(r, t.strengthRating, 4, -1);
        nudge(r, t.aggressionRating, 4, -1);
    }
}

int32_t squadWageUnits(const GameState& s) {
    int32_t units = 0;
    for (int i = 1; i <= squadSize; ++i) {
        if (i > 1 && isEmptySlot(s.Squad[i])) break;
        units = addMoney(units, s.Squad[i].price / 3 + 5);
    }
    return units;
}

}  // namespace pm
