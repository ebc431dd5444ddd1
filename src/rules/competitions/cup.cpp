/*
 * Keeps the cup in cupEntrants, where a round of n ties pairs place i at home with place i + n
 * away. drawCup fills the places for round 1, setCupWeek and setCupOpponent turn the calendar and
 * the places into the user's next match, and the replay and knock-out rules act on its score.
 * playCupRound then decides the ties, replaces the entrants with the winners in random places, and
 * adds the clubs that join in round 2. Random placing is the draw itself, as the place fixes both
 * opponent and ground.
 */
#include "rules/competitions/cup.h"

#include "rules/competitions/league_table.h"

namespace pm {

namespace {

constexpr int tiesOfRound[cupRounds] = {16, 32, 16, 8, 4, 2, 1};
// The league week after which each round's cup week is played.
constexpr int weekBeforeRound[cupRounds] = {3, 8, 14, 19, 25, 30, 37};

// A fair generator finds an empty place long before this; it only keeps a
// broken one from spinning for ever.
constexpr int maxPlacementDraws = 100000;
// The same for a tie that keeps ending level.
constexpr int maxTieRepeats = 10000;

bool isEmptyPlace(const ClubRef& c) { return c.division == -1 && c.slot == -1; }

// Puts club into a random empty place among first..first+count-1, drawing
// first + Random(count) until the place is empty. Nothing happens when the
// range has no empty place.
void placeAtRandom(Array1<ClubRef, cupPlaces>& places, Random& r, int first, int count, ClubRef club) {
    // 0 stands for no empty place, as the ranges used here start at 1 or 17. The place found is
    // also the fallback when the random draws run out.
    int firstEmpty = 0;
    for (int p = first; p < first + count; ++p)
        if (isEmptyPlace(places[p])) {
            firstEmpty = p;
            break;
        }
    if (firstEmpty == 0) return;
    for (int tries = 0; tries < maxPlacementDraws; ++tries) {
        const int p = first + r.random(count);
        if (p >= first && p < first + count && isEmptyPlace(places[p])) {
            places[p] = club;
            return;
        }
    }
    places[firstEmpty] = club;
}

bool isUser(const GameState& s, const ClubRef& c) { return c.division == s.userDivision && c.slot == s.userSlot; }

}  // namespace

bool isClub(const ClubRef& c) {
    return c.division >= 0 && c.division < divisionCount && c.slot >= 1 && c.slot <= clubsPerDivision;
}

int cupTies(int round) { return round >= 1 && round <= cupRounds ? tiesOfRound[round - 1] : 0; }

int cupRoundAfterWeek(int week) {
    for (int round = 1; round <= cupRounds; ++round)
        if (week == weekBeforeRound[round - 1]) return round;
    return 0;
}

void drawCup(GameState& s, Random& r) {
    s.userEntersFirstRound = false;
    // placeAtRandom writes only into empty places, so the old entrants have to go first. The 20
    // clubs of division 3 and 12 of division 2 then fill the 32 places exactly.
    s.cupEntrants.fill(ClubRef{});
    for (int slot = 1; slot <= clubsPerDivision; ++slot)
        placeAtRandom(s.cupEntrants, r, 1, 32, ClubRef{3, static_cast<int16_t>(slot)});
    if (s.userDivision == 3) s.userEntersFirstRound = true;

    const DivisionOrder order = sortDivision(s, 2);
    for (int k = 1; k <= 8; ++k) s.cupSeeds[k] = order[k];
    for (int k = 9; k <= clubsPerDivision; ++k) {
        placeAtRandom(s.cupEntrants, r, 1, 32, ClubRef{2, order[k]});
        if (order[k] == s.userSlot && s.userDivision == 2) s.userEntersFirstRound = true;
    }
}

void setCupWeek(GameState& s, int week) {
    // The week number does not move for a cup week, so without this exit the same week would match
    // again and the cup week would repeat. Week 3 sets round 1 on the first call; the second call
    // clears cupWeek, and the calendar goes on to week 4.
    if (s.cupWeek) {
        s.cupWeek = false;
        return;
    }
    for (int round = 1; round <= cupRounds; ++round)
        if (week == weekBeforeRound[round - 1]) {
            s.cupWeek = true;
            s.cupRound = static_cast<int16_t>(round);
            return;
        }
}

void setCupOpponent(GameState& s) {
    if (!s.userInCup) {
        s.opponentSlot = -1;
        return;
    }
    const int n = cupTies(s.cupRound);
    int place = 0, partner = 0;
    for (int i = 1; i <= n && place == 0; ++i)
        if (isUser(s, s.cupEntrants[i])) {
            // In round 1, n is 16: a user at place 5 is at home to place 21, and a user at place
            // 21 is away to place 5.
            place = i;
            partner = i + n;
        }
    for (int i = n + 1; i <= 2 * n && place == 0; ++i)
        if (isUser(s, s.cupEntrants[i])) {
            place = i;
            partner = i - n;
        }
    // Not in this round, or facing an empty place (a damaged saved game): no
    // match, and the opponent's division stays a real one.
    if (place == 0 || !isClub(s.cupEntrants[partner])) {
        s.opponentSlot = -1;
        return;
    }
    s.opponentDivision = s.cupEntrants[partner].division;
    s.opponentSlot = s.cupEntrants[partner].slot;
    s.homeMatch = place <= n;
}

void applyCupReplayRule(GameState& s) {
    if (s.cupWeek && s.opponentSlot != -1 && s.userGoals == s.opponentGoals) {
        s.cupReplay = true;
        // The opponent fields stay as they are, so the same clubs meet again with the ground
        // switched.
        s.homeMatch = !s.homeMatch;
    } else {
        s.cupReplay = false;
    }
}

void applyCupKnockOutRule(GameState& s) {
    if (s.cupWeek && s.opponentSlot != -1 && s.userGoals < s.opponentGoals) s.userInCup = false;
}

void decideCupTies(GameState& s, Random& r, CupScores& scores, Array1<ClubRef, cupPlaces>& next) {
    // Winners go into a separate array because the loop still reads the pairings from cupEntrants.
    next.fill(ClubRef{});
    scores.fill(Score{});
    const int n = cupTies(s.cupRound);
    for (int i = 1; i <= n; ++i) {
        const ClubRef home = s.cupEntrants[i];
        const ClubRef away = s.cupEntrants[i + n];
        Score sc{};
        // With both places empty this branch applies too, and the empty home place is carried on,
        // which leaves its place in next empty.
        if (!isClub(away)) {
            sc = Score{1, 0};  // an empty place gives its opponent a walk-over
        } else if (!isClub(home)) {
            sc = Score{0, 1};
        } else if (isUser(s, home)) {
            sc = Score{s.userGoals, s.opponentGoals};
        } else if (isUser(s, away)) {
            sc = Score{s.opponentGoals, s.userGoals};
        } else {
            sc = quickResult(s, r, home.slot, home.division, away.slot, away.division);
            for (int again = 1; sc.home == sc.away && again < maxTieRepeats; ++again)
                sc = quickResult(s, r, home.slot, home.division, away.slot, away.division);
            if (sc.home == sc.away) ++sc.home;  // only a broken generator gets here
        }
        scores[i] = sc;
        // A level score would count for the away side. The repeats above rule that out for quick
        // results; the user's tie has to be settled, replays included, before the round is
        // decided.
        const ClubRef winner = sc.home > sc.away ? home : away;
        // There are n winners for n places, so nobody is left over. From round 2 on, the next
        // round splits these places into home and away halves; the 16 winners of round 1 all land
        // in home places of round 2.
        placeAtRandom(next, r, 1, n, winner);
    }
}

void addSecondRoundEntrants(GameState& s, Random& r) {
    // 20 + 20 + 8 clubs fill the 48 places from 17 to 64 exactly, beside the round 1 winners in 1
    // to 16.
    for (int slot = 1; slot <= clubsPerDivision; ++slot)
        placeAtRandom(s.cupEntrants, r, 17, 48, ClubRef{0, static_cast<int16_t>(slot)});
    for (int slot = 1; slot <= clubsPerDivision; ++slot)
        placeAtRandom(s.cupEntrants, r, 17, 48, ClubRef{1, static_cast<int16_t>(slot)});
    for (int k = 1; k <= 8; ++k) placeAtRandom(s.cupEntrants, r, 17, 48, ClubRef{2, s.cupSeeds[k]});
}

CupRoundResults cupRoundTies(const GameState& s) {
    CupRoundResults round{};
    round.round = s.cupRound;
    round.ties = static_cast<int16_t>(cupTies(s.cupRound));
    for (int t = 1; t <= round.ties; ++t) {
        round.home[t] = s.cupEntrants[t];
        round.away[t] = s.cupEntrants[t + round.ties];
    }
    return round;
}

CupRoundResults playCupRound(GameState& s, Random& r) {
    // The ties are copied before the entrants are replaced, since the old pairings are gone
    // afterwards.
    CupRoundResults played = cupRoundTies(s);
    Array1<ClubRef, cupPlaces> next{};
    decideCupTies(s, r, played.scores, next);
    s.cupEntrants = next;
    // This has to follow the assignment: the joining clubs need places 17 to 64 empty, and before
    // it places 17 to 32 still hold round 1 clubs.
    if (s.cupRound == 1) addSecondRoundEntrants(s, r);
    return played;
}

}  // namespace pm
