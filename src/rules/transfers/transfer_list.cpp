#include "rules/transfers/transfer_list.h"

#include <algorithm>
#include <cstdint>

#include "rules/players/player_rules.h"

namespace pm {

namespace {

constexpr int clubsInLeague = divisionCount * clubsPerDivision;  // 80
constexpr int firstListedNumber = 14;
constexpr int listedNumbers = 7;  // squad numbers 14 to 20

bool isUserClub(const GameState& s, int division, int team) {
    return division == s.userDivision && team == s.userSlot;
}

bool knownRecord(int rec) { return rec >= 1 && rec <= teamRecordCount; }

void clearListedNameUsed(GameState& s) {
    for (int rec = 1; rec <= teamRecordCount; ++rec) s.listedNameUsed[rec].fill(false);
}

// A replacement needs a position with room. If the counts say the list is
// full (a caller that did not take the old player off), count the other 31
// places afresh so the draw can succeed.
void makeRoomFor(GameState& s, int slot) {
    for (char pos : {attacker, midfielder, defender, goalkeeper})
        if (*listPositionCount(s, pos) < listPositionCap(pos)) return;
    s.listAttackers = s.listMidfielders = s.listDefenders = s.listGoalkeepers = 0;
    for (int i = 1; i <= transferListSize; ++i) {
        if (i == slot) continue;
        if (int16_t* c = listPositionCount(s, s.TransferList[i].position)) ++*c;
    }
}

// One candidate for TransferList[slot]: a club, a squad number, a player of
// that club's division. True when he is taken onto the list.
bool drawListedPlayer(GameState& s, Random& r, int slot, bool wholeList) {
    const int32_t pick = r.random(clubsInLeague);
    const int team = pick % clubsPerDivision + 1;
    int division = pick / clubsPerDivision;
    const int number = r.random(listedNumbers) + firstListedNumber;
    // The first list leans towards the lower divisions.
    if (wholeList && division < 3 && r.random(11) > 2) ++division;
    const int rec = s.teams[division][team].recordNo;

    generateListedPlayer(s, r, slot, division);
    // A club record outside the data file's range cannot be tracked; such a
    // club is simply never limited. A credited pair or the user's own club
    // turns the candidate down whatever he plays, so his position and price
    // (which draw nothing) are worked out only when they can still matter:
    // late in a career most candidates fall at this test.
    if (knownRecord(rec) && s.listedNameUsed[rec][number]) return false;
    if (isUserClub(s, division, team)) return false;
    Player& p = s.TransferList[slot];
    assignPositionAndPrice(p);
    int16_t* count = listPositionCount(s, p.position);
    if (count == nullptr || *count >= listPositionCap(p.position)) return false;
    ++*count;

    nameListedPlayer(s, r, slot);
    if (knownRecord(rec)) s.listedNameUsed[rec][number] = true;
    s.transferOrigin[slot] = ClubRef{static_cast<int16_t>(division), static_cast<int16_t>(team)};
    return true;
}

// Pairs (club, squad number) that a candidate could still be credited with,
// counted up to `enough`: every number of a club whose record cannot be
// tracked, none of the user's.
int32_t freeListPairs(const GameState& s, int32_t enough) {
    int32_t free = 0;
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) {
            if (isUserClub(s, d, t)) continue;
            const int rec = s.teams[d][t].recordNo;
            for (int n = firstListedNumber; n < firstListedNumber + listedNumbers; ++n)
                if ((!knownRecord(rec) || !s.listedNameUsed[rec][n]) && ++free == enough) return free;
        }
    return free;
}

// How many candidates a place may take before the generator is taken to be
// broken. The rarest newcomer, a goalkeeper from the bottom division, is about
// one candidate in 130, and a draw lands on a free pair `free` times in 560:
// a fair generator needs some 72 800 / free candidates on average at worst,
// and thirty times as many fail to come once in e^30 places.
int32_t maxListCandidates(int32_t free) {
    constexpr int32_t rarestNewcomer = 130;
    constexpr int32_t margin = 30;
    return margin * rarestNewcomer * clubsInLeague * listedNumbers / std::max<int32_t>(free, 1);
}

// After a broken generator's run of candidates: the last one drawn is made
// over into a player of the first club (in league order) with a free pair,
// at the first position with room, and takes that club's first free number.
void placeFirstFree(GameState& s, Random& r, int slot) {
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) {
            if (isUserClub(s, d, t)) continue;
            const int rec = s.teams[d][t].recordNo;
            for (int n = firstListedNumber; n < firstListedNumber + listedNumbers; ++n) {
                if (knownRecord(rec) && s.listedNameUsed[rec][n]) continue;
                for (char pos : {attacker, midfielder, defender, goalkeeper}) {
                    int16_t* count = listPositionCount(s, pos);
                    if (*count >= listPositionCap(pos)) continue;
                    ++*count;
                    generateListedPlayer(s, r, slot, d);
                    assignPositionAndPrice(s.TransferList[slot], pos);
                    nameListedPlayer(s, r, slot);
                    if (knownRecord(rec)) s.listedNameUsed[rec][n] = true;
                    s.transferOrigin[slot] = ClubRef{static_cast<int16_t>(d), static_cast<int16_t>(t)};
                    return;
                }
                return;  // no position has room: makeRoomFor makes some first
            }
        }
}

void placeListedPlayer(GameState& s, Random& r, int slot, bool wholeList) {
    // After enough seasons every club's pairs have been credited and no draw
    // could ever succeed: the record starts afresh instead.
    if (!listDrawPossible(s)) clearListedNameUsed(s);
    // Nearly every place is filled within the bound of a league with all its
    // pairs free; only a place that is not counts the pairs for its own.
    const int32_t leastBound = maxListCandidates(clubsInLeague * listedNumbers);
    int32_t bound = leastBound;
    for (int32_t tries = 1; tries <= bound; ++tries) {
        if (drawListedPlayer(s, r, slot, wholeList)) return;
        if (tries == leastBound) bound = maxListCandidates(freeListPairs(s, INT32_MAX));
    }
    placeFirstFree(s, r, slot);
}

}  // namespace

int listPositionCap(char position) { return position == goalkeeper ? 5 : 9; }

int16_t* listPositionCount(GameState& s, char position) {
    switch (position) {
        case attacker: return &s.listAttackers;
        case midfielder: return &s.listMidfielders;
        case defender: return &s.listDefenders;
        case goalkeeper: return &s.listGoalkeepers;
        default: return nullptr;
    }
}

bool listDrawPossible(const GameState& s) { return freeListPairs(s, 1) > 0; }

void generateTransferList(GameState& s, Random& r) {
    s.listAttackers = s.listMidfielders = s.listDefenders = s.listGoalkeepers = 0;
    clearListedNameUsed(s);
    for (int slot = 1; slot <= transferListSize; ++slot) placeListedPlayer(s, r, slot, true);
}

void replaceListedPlayer(GameState& s, Random& r, int slot) {
    if (slot < 1 || slot > transferListSize) return;
    makeRoomFor(s, slot);
    placeListedPlayer(s, r, slot, false);
}

void refreshListPlace(GameState& s, Random& r) {
    s.replacedListSlot = static_cast<int16_t>(r.random(transferListSize) + 1);
    if (int16_t* count = listPositionCount(s, s.TransferList[s.replacedListSlot].position)) --*count;
    replaceListedPlayer(s, r, s.replacedListSlot);
}

}  // namespace pm
