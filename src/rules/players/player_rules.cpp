#include "rules/players/player_rules.h"

#include <algorithm>
#include <cstdint>

#include "state/league_data.h"
#include "rules/players/surnames.h"
#include "state/rounding.h"

namespace pm {

namespace {

// Strength after a rest: a gain on top, 99 when it would pass 100.
int16_t freshen(int strength, int gain) {
    int v = strength + gain;
    return static_cast<int16_t>(v > 100 ? 99 : v);
}

int16_t i16(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// The ceiling of a generated squad skill: 2v - Round(v / 5).
int16_t squadMax(int16_t v) { return i16(2 * v - roundedQuotient<int32_t>(v, 5)); }

// The skill a position leans on: keeping, shooting, passing or tackling.
int16_t* ownSkill(Player& p) {
    switch (p.position) {
        case goalkeeper: return &p.keeping;
        case attacker: return &p.shooting;
        case midfielder: return &p.passing;
        case defender: return &p.tackling;
        default: return nullptr;
    }
}

void clearRecordStats(Player& p) {
    p.seasonGames = 0;
    p.seasonGoals = 0;
    p.totalGames = 0;
    p.totalGoals = 0;
    p.injuryWeeks = 0;
    p.transferListed = false;
}

void halveOutfieldSkills(Player& p) {
    p.shooting = static_cast<int16_t>(p.shooting / 2);
    p.passing = static_cast<int16_t>(p.passing / 2);
    p.tackling = static_cast<int16_t>(p.tackling / 2);
}

// A fair generator gives the wanted player long before this: the rarest, a
// goalkeeper of the bottom division, comes about one time in 36, and an
// outfield player's keeping below a good goalkeeper's at least one time in
// 48, so 10 000 draws all fail less than once in e^200. It only keeps a
// broken generator from drawing for ever.
constexpr int maxSquadCandidates = 10000;

// Generates squad slot `slot` until its best position is `wanted`. Should no
// candidate ever play there, the last one drawn is put there and priced for
// it.
void generateUntil(GameState& s, Random& r, int slot, char wanted) {
    Player& p = s.Squad[slot];
    for (int tries = 0; tries < maxSquadCandidates; ++tries) {
        generateSquadAttributes(s, r, slot);
        assignPositionAndPrice(p);
        if (p.position == wanted) return;
    }
    assignPositionAndPrice(p, wanted);
}

}  // namespace

PositionScores positionScores(const Player& p) {
    PositionScores s;
    s.attack = 5 * p.shooting + 3 * p.speed + p.passing + p.aggression;
    s.midfield = 5 * p.passing + 2 * p.shooting + 2 * p.speed + p.tackling;
    s.defence = 5 * p.tackling + 3 * p.speed + p.passing + p.aggression;
    s.goalkeeping = 6 * p.keeping + 2 * p.speed + p.passing;
    return s;
}

char bestPosition(const Player& p) {
    const PositionScores s = positionScores(p);
    const int32_t best = std::max({s.attack, s.midfield, s.defence, s.goalkeeping});
    if (s.midfield == best) return midfielder;
    if (s.defence == best) return defender;
    if (s.goalkeeping == best) return goalkeeper;
    return attacker;
}

void assignPositionAndPrice(Player& p) { assignPositionAndPrice(p, bestPosition(p)); }

void assignPositionAndPrice(Player& p, char position) {
    const PositionScores s = positionScores(p);
    p.position = position;
    int32_t chosen = s.attack;
    if (p.position == midfielder) chosen = s.midfield;
    else if (p.position == defender) chosen = s.defence;
    else if (p.position == goalkeeper) chosen = s.goalkeeping;
    const int32_t total = s.attack + s.midfield + s.defence + s.goalkeeping + 2 * chosen;
    // Real players stay far below it, but skills out of all proportion (a
    // hand-edited saved game) would overflow the product: it stops at the
    // largest amount instead.
    const int64_t price = int64_t{total / 90} * (total / 260) * (total / 590 + 1);
    p.price = static_cast<int32_t>(std::clamp<int64_t>(price, INT32_MIN, INT32_MAX));
}

void generateListedPlayer(GameState& s, Random& r, int listSlot, int division) {
    Player& p = s.TransferList[listSlot];
    const int b = std::clamp(division, 0, divisionCount - 1);
    const int skillRange = (5 - b) * (10 - b);
    p.age = i16(r.random(12) + 17);
    p.shooting = i16(r.random(skillRange) + (b + 5) * (4 - b));
    p.shootingMax = i16(2 * p.shooting);
    p.passing = i16(r.random(skillRange) + (b + 5) * (4 - b));
    p.passingMax = i16(2 * p.passing);
    p.tackling = i16(r.random(skillRange) + (b + 5) * (4 - b));
    p.tacklingMax = i16(2 * p.tackling);
    p.keeping = i16(r.random(skillRange) + (b + 2) * (4 - b));
    p.keepingMax = i16(2 * p.keeping);
    p.speed = i16(r.random((5 - b) * (11 - b)) + (b + 5) * (5 - b));
    p.speedMax = i16(2 * p.speed);
    p.morale = i16(r.random(55) + 10);
    p.aggression = i16(r.random(55) + 10);
    p.strength = i16(r.random(55) + 20 + 2 * b);
    clearRecordStats(p);
}

void nameListedPlayer(GameState& s, Random& r, int listSlot) {
    s.TransferList[listSlot].name = drawSurname(r);
}

void generateSquadAttributes(GameState& s, Random& r, int squadSlot) {
    Player& p = s.Squad[squadSlot];
    const int n = 4 - std::clamp<int>(s.userDivision, 0, divisionCount - 1);
    auto skill = [&](int step, int base) {
        const int32_t strong = step * r.random(n);
        return i16(strong + r.random(14) + base);
    };
    p.age = i16(r.random(10) + 17);
    p.shooting = skill(6, 10);
    p.passing = skill(6, 10);
    p.tackling = skill(6, 10);
    if (squadSlot == 1) {
        p.keeping = skill(6, 10);
    } else {
        // An outfield player keeps goal clearly worse than the goalkeeper. If
        // the goalkeeper is too weak for any value to be below his, the first
        // value drawn stands instead of drawing for ever; a broken generator
        // that never gives a value below the limit leaves the lowest value a
        // draw can give, 3, which is.
        const int32_t limit = s.Squad[1].keeping - 5;
        int32_t k = 0;
        for (int tries = 0; tries < maxSquadCandidates; ++tries) {
            const int32_t strong = r.random(n);
            k = strong + r.random(12) + 3;
            if (k < limit || limit <= 3) break;
        }
        if (k >= limit && limit > 3) k = 3;
        p.keeping = i16(k);
    }
    p.speed = skill(5, 12);
    p.shootingMax = squadMax(p.shooting);
    p.passingMax = squadMax(p.passing);
    p.tacklingMax = squadMax(p.tackling);
    p.keepingMax = squadMax(p.keeping);
    p.speedMax = squadMax(p.speed);
    p.morale = i16(r.random(40) + 23);
    p.aggression = i16(r.random(45) + 25);
    const int32_t a = r.random(20);
    const int32_t b = r.random(20);
    const int32_t c = r.random(20);
    p.strength = i16(45 + a + b - c);
    clearRecordStats(p);
}

void buildInitialSquad(GameState& s, Random& r, LeagueFiles& files, int recordNo) {
    const TeamRecord record = readTeamRecord(files, recordNo);
    for (int i = 1; i <= squadSize; ++i) {
        s.Squad[i] = Player{};
        if (i <= 14) s.Squad[i].name = record.playerName[i];
    }

    // The goalkeeper: his outfield skills are halved after his position and
    // price are known, so he stays a poor outfield player.
    generateUntil(s, r, 1, goalkeeper);
    halveOutfieldSkills(s.Squad[1]);

    for (int i = 2; i <= 5; ++i) generateUntil(s, r, i, defender);
    for (int i = 6; i <= 9; ++i) generateUntil(s, r, i, midfielder);
    for (int i = 10; i <= 11; ++i) generateUntil(s, r, i, attacker);

    // Substitutes (slot 15 is generated too; it keeps its empty name).
    for (int i = 12; i <= 15; ++i) {
        Player& p = s.Squad[i];
        generateSquadAttributes(s, r, i);
        assignPositionAndPrice(p);
        if (p.position == goalkeeper) {
            halveOutfieldSkills(p);
            assignPositionAndPrice(p);
        }
    }
}

void clampPlayer(GameState& s, Random& r, int squadSlot) {
    Player& p = s.Squad[squadSlot];
    int16_t* skills[] = {&p.keeping, &p.shooting, &p.passing, &p.tackling, &p.speed};
    const int16_t maxima[] = {p.keepingMax, p.shootingMax, p.passingMax, p.tacklingMax, p.speedMax};

    for (int i = 0; i < 5; ++i)
        if (*skills[i] > maxima[i]) *skills[i] = maxima[i];
    for (int16_t* v : {&p.morale, &p.aggression, &p.strength})
        if (*v > 100) *v = 99;
    for (int16_t* v : skills)
        if (*v < 4) *v = i16(r.random(5) + 5);
    if (p.morale < 4) p.morale = 5;
    if (p.aggression < 5) p.aggression = 5;
    if (p.strength < 4) {
        if (fitPlayerCount(s) > 11) {
            p.strength = 2;
            p.injuryWeeks = i16(r.random(9) + 2);
        } else {
            p.strength = i16(r.random(4) + 8);
        }
    }
}

int fitPlayerCount(const GameState& s) {
    int n = 0;
    for (int i = 1; i <= squadSize; ++i)
        if (!isEmptySlot(s.Squad[i]) && s.Squad[i].injuryWeeks == 0) ++n;
    return n;
}

void developAfterMatch(GameState& s, Random& r, int squadSlot, bool notLost) {
    Player& p = s.Squad[squadSlot];
    const Player before = p;

    for (int attempt = 1; attempt <= 5; ++attempt) {
        int16_t* skills[] = {&p.keeping, &p.shooting, &p.passing, &p.tackling, &p.speed};
        for (int16_t* v : skills)
            if (r.random(10) == 1) *v = i16(*v - r.random(2));
        for (int16_t* v : skills)
            if (r.random(10) == 1) *v = i16(*v + r.random(2));

        int16_t* own = ownSkill(p);
        if (notLost) {
            p.morale = i16(p.morale + 3 + r.random(4));
            if (r.random(5) == 1) {
                if (own) *own = i16(*own + r.random(2));
                p.speed = i16(p.speed + r.random(2));
            }
        } else {
            p.morale = i16(p.morale - 2 - r.random(4));
            if (r.random(5) == 1) {
                if (own) *own = i16(*own - r.random(2));
                p.speed = i16(p.speed - r.random(2));
            }
        }

        const int32_t down = r.random(2);
        const int32_t up = r.random(2);
        p.aggression = i16(p.aggression - down + up);

        if (squadSlot == 1) {
            p.strength = i16(p.strength - 1 - r.random(3));
            if (r.random(30) == 1) p.strength = i16(p.strength - 10 - r.random(30));
        } else {
            p.strength = i16(p.strength - 3 - r.random(5));
            if (r.random(30) == 1) p.strength = i16(p.strength - 10 - r.random(20));
            if (r.random(8) == 1) p.strength = i16(p.strength - 4 - r.random(6));
            if (r.random(95) == 1) p.strength = 1;
        }

        clampPlayer(s, r, squadSlot);
        assignPositionAndPrice(p);
        if (p.position == before.position) return;
        p = before;
    }
}

void restAndRecover(GameState& s, Random& r, bool notLost) {
    for (int i = 1; i <= 11; ++i) {
        if (s.opponentSlot == -1)
            s.Squad[i].strength = freshen(s.Squad[i].strength, 6 + r.random(11));
        else
            developAfterMatch(s, r, i, notLost);
    }
    for (int i = 12; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) {
        Player& p = s.Squad[i];
        p.strength = freshen(p.strength, 6 + r.random(20));
        if (p.injuryWeeks > 0) --p.injuryWeeks;
        --p.morale;
    }
}

}  // namespace pm
