#include "rules/transfers/transfer_list.h"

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
bool drawListedPlayer(Game& g, int slot, bool wholeList) {
    GameState& s = g.state;
    Random& r = g.random;
    const int32_t pick = r.random(clubsInLeague);
    const int team = pick % clubsPerDivision + 1;
    int division = pick / clubsPerDivision;
    const int number = r.random(listedNumbers) + firstListedNumber;
    // The first list leans towards the lower divisions.
    if (wholeList && division < 3 && r.random(11) > 2) ++division;
    const int rec = s.teams[division][team].recordNo;

    generateListedPlayer(g, slot, division);
    Player& p = s.TransferList[slot];
    assignPositionAndPrice(p);

    // A club record outside the data file's range cannot be tracked; such a
    // club is simply never limited.
    if (knownRecord(rec) && s.listedNameUsed[rec][number]) return false;
    int16_t* count = listPositionCount(s, p.position);
    if (count == nullptr) return false;
    if (*count >= listPositionCap(p.position) || isUserClub(s, division, team)) return false;
    ++*count;

    nameListedPlayer(g, slot);
    if (knownRecord(rec)) s.listedNameUsed[rec][number] = true;
    s.transferOrigin[slot] = ClubRef{static_cast<int16_t>(division), static_cast<int16_t>(team)};
    return true;
}

void placeListedPlayer(Game& g, int slot, bool wholeList) {
    // After enough seasons every club's pairs have been credited and no draw
    // could ever succeed: the record starts afresh instead.
    if (!listDrawPossible(g.state)) clearListedNameUsed(g.state);
    while (!drawListedPlayer(g, slot, wholeList)) {
    }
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

bool listDrawPossible(const GameState& s) {
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) {
            if (isUserClub(s, d, t)) continue;
            const int rec = s.teams[d][t].recordNo;
            if (!knownRecord(rec)) return true;
            for (int n = firstListedNumber; n < firstListedNumber + listedNumbers; ++n)
                if (!s.listedNameUsed[rec][n]) return true;
        }
    return false;
}

void generateTransferList(Game& g) {
    GameState& s = g.state;
    s.listAttackers = s.listMidfielders = s.listDefenders = s.listGoalkeepers = 0;
    clearListedNameUsed(s);
    for (int slot = 1; slot <= transferListSize; ++slot) placeListedPlayer(g, slot, true);
}

void replaceListedPlayer(Game& g, int slot) {
    if (slot < 1 || slot > transferListSize) return;
    makeRoomFor(g.state, slot);
    placeListedPlayer(g, slot, false);
}

void refreshListPlace(Game& g) {
    GameState& st = g.state;
    st.replacedListSlot = static_cast<int16_t>(g.random.random(transferListSize) + 1);
    if (int16_t* count = listPositionCount(st, st.TransferList[st.replacedListSlot].position)) --*count;
    replaceListedPlayer(g, st.replacedListSlot);
}

}  // namespace pm
