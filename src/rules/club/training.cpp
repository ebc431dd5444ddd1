/*
 * Runs workouts that trade strength for attribute changes, and gives strength back for days not
 * used. runTraining walks the squad and hands each uninjured player to trainPlayer, which rolls a
 * result, adds it to one attribute and drains strength; the report turns that result into a
 * response. trainingDays ties the calls together: a workout spends one, restUnusedDays reads what
 * is left and openNextWeek refills it, so resting has to come before the refill.
 */
#include "rules/club/training.h"

#include "rules/players/player_rules.h"
#include "rules/players/team_ratings.h"

namespace pm {

namespace {

int within(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The attribute a workout of `kind` moves for this player; kinds 2 (outfield
// players) and 7 draw it at random.
int16_t& trainedAttribute(Random& random, Player& p, int kind) {
    // Goalkeepers train keeping under kinds 1 and 2. The result is a reference into the player, so
    // the caller's addition changes the squad directly.
    const bool keeper = p.position == goalkeeper;
    switch (kind) {
        case 1: return keeper ? p.keeping : p.shooting;
        case 2:
            if (keeper) return p.keeping;
            switch (random.random(3)) {
                case 0: return p.shooting;
                case 1: return p.tackling;
                default: return p.passing;
            }
        case 3: return p.passing;
        case 4: return p.aggression;
        case 5: return p.tackling;
        case 6: return p.speed;
        default:
            switch (random.random(6)) {
                case 0: return p.shooting;
                case 1: return p.tackling;
                case 2: return p.passing;
                case 3: return p.speed;
                case 4: return p.aggression;
                default: return p.keeping;
            }
    }
}

TrainingResponse responseTo(int16_t result) {
    switch (result) {
        case -1: return TrainingResponse::poorly;
        case 0: return TrainingResponse::noImprovement;
        case 1: return TrainingResponse::well;
        default: return TrainingResponse::veryWell;
    }
}

}  // namespace

int16_t trainPlayer(GameState& s, Random& random, int slot, int kind, int intensity) {
    kind = within(kind, 1, trainingKindCount);
    intensity = within(intensity, 1, intensityCount);
    Player& p = s.Squad[slot];
    const int roll = random.random(9);
    // Of nine equal rolls, two give -1, three give 0, three give 1 and one gives 2.
    int16_t result = roll <= 1 ? -1 : roll <= 4 ? 0 : roll <= 7 ? 1 : 2;
    // Medium gets one extra chance in four of a better result and hard gets two, stopping at 2.
    for (int i = 1; i < intensity; ++i)
        if (result < 2 && random.random(4) == 1) ++result;
    int16_t& attribute = trainedAttribute(random, p, kind);
    attribute = static_cast<int16_t>(attribute + result);
    // Light drains 2 to 5 strength, medium 3 to 7 and hard 4 to 9, before clamping.
    p.strength = static_cast<int16_t>(p.strength - 1 - intensity - random.random(intensity + 3));
    clampPlayer(s, random, slot);
    return result;
}

TrainingReport runTraining(GameState& s, Random& random, int kind, int intensity) {
    TrainingReport report;
    report.kind = static_cast<int16_t>(within(kind, 1, trainingKindCount));
    report.intensity = static_cast<int16_t>(within(intensity, 1, intensityCount));
    --s.trainingDays;
    for (int i = 1; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) {
        TrainingReport::Line& line = report.lines[i];
        line.response = TrainingResponse::injured;
        if (s.Squad[i].injuryWeeks == 0) {
            const int16_t result = trainPlayer(s, random, i, kind, intensity);
            // The player had no injury before the call, so injuryWeeks above 0 now means he was
            // hurt in this workout. The report then shows the injury instead of the result.
            line.response = s.Squad[i].injuryWeeks > 0 ? TrainingResponse::injuredInTraining : responseTo(result);
        }
        line.name = s.Squad[i].name;
        report.players = static_cast<int16_t>(i);
    }
    computeTeamRatings(s, s.userSlot);
    return report;
}

void restUnusedDays(GameState& s, Random& random) {
    for (int day = 1; day <= s.trainingDays; ++day)
        for (int i = 1; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) {
            s.Squad[i].strength = static_cast<int16_t>(s.Squad[i].strength + random.random(2));
            clampPlayer(s, random, i);
        }
}

void openNextWeek(GameState& s) {
    s.trainingDays = trainingDaysPerWeek;
    s.dealsThisWeek = 0;
    s.marketOpen = true;
}

}  // namespace pm
