#include "rules/save/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "rules/career/chairman.h"
#include "rules/club/bank.h"
#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"
#include "rules/match/match_engine.h"
#include "rules/players/player_rules.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// Buffered writes to the file being replaced, without the heap.
class LineWriter {
public:
    explicit LineWriter(AtomicFile& file) : file_(file) {}
    void text(std::string_view s) {
        for (char c : s) put(c);
        endLine();
    }
    void number(long v) {
        char buf[24];
        int n = std::snprintf(buf, sizeof buf, "%ld", v);
        text(std::string_view(buf, static_cast<std::size_t>(n)));
    }
    void flag(bool b) { number(b ? 1 : 0); }
    void character(char c) { text(std::string_view(&c, 1)); }
    bool finish() {
        flush();
        return ok_;
    }

private:
    void endLine() {
        put('\r');
        put('\n');
    }
    void put(char c) {
        if (used_ == sizeof buf_) flush();
        buf_[used_++] = c;
    }
    void flush() {
        // After a failure the rest is dropped: the file is abandoned.
        if (ok_ && used_ > 0) ok_ = file_.write(buf_, used_);
        used_ = 0;
    }
    AtomicFile& file_;
    char buf_[4096];
    std::size_t used_ = 0;
    bool ok_ = true;
};

void writePlayer(LineWriter& w, const Player& p) {
    w.text(p.name.view());
    w.number(p.age);
    w.character(p.position);
    for (int16_t v : {p.shooting, p.shootingMax, p.passing, p.passingMax, p.tackling, p.tacklingMax, p.keeping,
                      p.keepingMax, p.speed, p.speedMax, p.morale, p.aggression, p.strength, p.seasonGames,
                      p.seasonGoals, p.totalGames, p.totalGoals})
        w.number(v);
    w.number(p.price);
    w.flag(p.transferListed);
    w.number(p.injuryWeeks);
}

void writeTeam(LineWriter& w, const Team& t) {
    w.text(t.name.view());
    for (int16_t v : {t.colour, t.keepingRating, t.defenseRating, t.midfieldRating, t.attackRating, t.moraleRating,
                      t.strengthRating, t.aggressionRating, t.won, t.lost, t.drawn, t.goalsFor, t.goalsAgainst,
                      t.recordNo})
        w.number(v);
}

void writeAll(LineWriter& w, const GameState& s) {
    w.number(1);
    w.flag(s.sponsorBonus);
    for (int i = 1; i <= 3; ++i) w.text(s.chairmanLines[i].view());
    w.number(s.groundWorksCost);
    for (int i = 1; i <= opponentSquadSize; ++i) w.text(s.OpponentSquad.name[i].view());
    for (int i = 1; i <= opponentSquadSize; ++i) w.character(s.OpponentSquad.position[i]);
    for (int16_t v : {s.opponentAttackers, s.opponentMidfielders, s.opponentDefenders, s.userAttackers,
                      s.userMidfielders, s.userDefenders})
        w.number(v);
    for (int i = 1; i <= squadSize; ++i) writePlayer(w, s.Squad[i]);
    for (int i = 1; i <= transferListSize; ++i) writePlayer(w, s.TransferList[i]);
    for (int i = 1; i <= transferListSize; ++i) {
        w.number(s.transferOrigin[i].division);
        w.number(s.transferOrigin[i].slot);
    }
    for (int r = 1; r <= teamRecordCount; ++r) {
        w.flag(s.listedNameUsed[r][14]);
        w.flag(s.listedNameUsed[r][15]);
    }
    for (int16_t v : {s.listGoalkeepers, s.listDefenders, s.listMidfielders, s.listAttackers}) w.number(v);
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) writeTeam(w, s.teams[d][t]);
    w.number(s.userSlot);
    w.number(s.opponentSlot);
    w.number(3);
    w.number(s.week);
    w.number(s.userDivision);
    w.number(s.opponentDivision);
    w.number(s.replacedListSlot);
    w.number(s.trainingDays);
    w.flag(s.homeMatch);
    w.flag(s.cupWeek);
    w.flag(s.marketOpen);
    w.number(s.cupRound);
    w.number(s.dealsThisWeek);
    w.number(s.userGoals);
    w.number(s.opponentGoals);
    w.number(s.difficulty);
    for (int i = 1; i <= 4; ++i) w.number(s.form[i]);
    w.number(s.supporters);
    w.number(s.attendance);
    w.number(s.gateReceipts);
    w.number(s.groundCapacity);
    w.number(s.pendingRepayment);
    w.number(s.bankRepayment);
    w.number(s.loanRepayment);
    w.number(s.repaymentsLeft);
    w.number(s.interest);
    w.number(s.youthInvestment);
    w.number(s.sponsorship);
    w.number(s.bankBalance);
    w.number(s.groundMaintenance);
    w.number(s.broughtForward);
    w.number(s.feesReceivedPending);
    w.number(s.feesPaidPending);
    w.number(s.transferFeesPaid);
    w.number(s.transferFeesReceived);
    w.number(s.wages);
    w.number(s.currentLoan);
    w.number(s.pendingLoan);
    w.number(s.loansReceived);
    w.flag(s.gameOver);
    w.number(s.contractYears);
    w.flag(s.cupReplay);
    for (int i = 1; i <= cupPlaces; ++i) {
        w.number(s.cupEntrants[i].division);
        w.number(s.cupEntrants[i].slot);
    }
    w.flag(s.userInCup);
    w.flag(s.userEntersFirstRound);
    for (int i = 1; i <= 8; ++i) w.number(s.cupSeeds[i]);
}

const char* describe(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return "Disk Full";
        case EACCES:
        case EPERM:
        case EROFS: return "Write Protected";
        default: return "Write Error";
    }
}

}  // namespace

bool writeSaveFile(const GameState& s, const char* path, const char*& reason, const char* backupPath) {
    AtomicFile file;
    int backupError = 0;
    if (file.begin(path)) {
        LineWriter w(file);
        writeAll(w, s);
        // The new save is complete before the old one is copied, so a disk
        // too full for it leaves the backup as it was too.
        if (w.finish() && (backupPath == nullptr || copyFileWhole(path, backupPath, backupError)) && file.commit()) {
            reason = "";
            return true;
        }
    }
    reason = describe(backupError != 0 ? backupError : file.error());
    return false;
}

bool saveFileExists(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

void saveGame(Game& g) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    sc.textColor(colour::lightGrey);
    drawBox(sc, 35, 9, 12, 5, colour::lightGrey, colour::white, frame::single, true);
    sc.textColor(colour::red);
    sc.gotoXY(36, 11);
    sc.write("Saving....");
    const char* reason = "";
    if (!writeSaveFile(g.state, saveFileName, reason, backupFileName)) {
        // The old save is still there; say why this one failed.
        drawBox(sc, 25, 9, 32, 5, colour::lightGrey, colour::white, frame::single, true);
        sc.textColor(colour::red);
        char line[40];
        int n = std::snprintf(line, sizeof line, "Save Failed - %s", reason);
        sc.gotoXY(41 - n / 2, 11);
        sc.write(std::string_view(line, static_cast<std::size_t>(n)));
    }
    pressAnyKey(g);
}

// ---------------------------------------------------------------- loading

namespace {

// The values the rules keep a field in: lo to hi, in steps of `step` from lo.
struct Range {
    int32_t lo = 0;
    int32_t hi = 0;
    int32_t step = 1;
    constexpr bool holds(int64_t v) const { return v >= lo && v <= hi && (v - lo) % step == 0; }
};

constexpr Range int16Values{INT16_MIN, INT16_MAX};
constexpr Range int32Values{INT32_MIN, INT32_MAX};
constexpr Range flagValues{0, 1};
constexpr Range divisionValues{0, divisionCount - 1};
constexpr Range slotValues{1, clubsPerDivision};

std::string outOfRange(std::string_view what, int64_t v, Range r) {
    std::string text = std::string(what) + " out of range (" + std::to_string(v) + " is not within " +
                       std::to_string(r.lo) + ".." + std::to_string(r.hi);
    if (r.step != 1) text += " in steps of " + std::to_string(r.step);
    return text + ")";
}

// Where the parts of the file start, and the lines of a block.
namespace line {
constexpr int opponentPositions = 20;
constexpr int opponentCounts = 33;
constexpr int userCounts = 36;
constexpr int squad = 39;
constexpr int transferList = 499;
constexpr int listCounts = 1483;
constexpr int clubs = 1487;
constexpr int season = 2687;  // userSlot, then the rest of the season's values
constexpr int cupPlaces = 2732;
constexpr int userInCup = 2860;
constexpr int cupSeeds = 2862;

constexpr int playerBlock = 23;  // lines of a player
constexpr int clubBlock = 15;    // lines of a club

// Within a player's block.
constexpr int position = 3;
constexpr int price = 21;
constexpr int listedFlag = 22;
}  // namespace line

class LineReader {
public:
    LineReader(const std::string& text, LoadError& error) : text_(text), error_(error) {}

    bool fail(const std::string& what) { return failAt(line_, what); }
    bool failAt(int line, const std::string& what) {
        if (ok_) {
            error_.line = line;
            error_.what = what;
        }
        ok_ = false;
        return false;
    }
    // Refuses v at `line` unless the range holds it.
    bool within(int line, int64_t v, Range r, std::string_view what) {
        return r.holds(v) || failAt(line, outOfRange(what, v, r));
    }
    bool ok() const { return ok_; }
    int line() const { return line_; }

    // The next line, without its CR LF.
    bool next(std::string_view& out) {
        if (!ok_) return false;
        ++line_;
        if (pos_ >= text_.size()) return fail("missing line (the file ends too early)");
        std::size_t end = text_.find('\n', pos_);
        std::size_t stop = end == std::string::npos ? text_.size() : end;
        std::size_t len = stop - pos_;
        if (len > 0 && text_[stop - 1] == '\r') --len;
        out = std::string_view(text_).substr(pos_, len);
        pos_ = end == std::string::npos ? text_.size() : end + 1;
        return true;
    }

    // A whole number on the next line, within `range`.
    bool number(int64_t& v, const char* what, Range range) {
        std::string_view s;
        if (!next(s)) return false;
        std::size_t i = 0;
        bool negative = false;
        if (i < s.size() && s[i] == '-') {
            negative = true;
            ++i;
        }
        if (i >= s.size() || s.size() - i > 11) return fail(std::string("not a number where ") + what + " is needed");
        int64_t magnitude = 0;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return fail(std::string("not a number where ") + what + " is needed");
            magnitude = magnitude * 10 + (s[i] - '0');
        }
        v = negative ? -magnitude : magnitude;
        return range.holds(v) || fail(outOfRange(what, v, range));
    }
    template <class T>
    bool value(T& out, const char* what, Range range) {
        int64_t v = 0;
        if (!number(v, what, range)) return false;
        out = static_cast<T>(v);
        return true;
    }
    template <int N>
    bool text(PString<N>& out, const char* what) {
        std::string_view s;
        if (!next(s)) return false;
        if (s.size() > static_cast<std::size_t>(N))
            return fail(std::string(what) + " longer than " + std::to_string(N) + " characters");
        out = s;
        return true;
    }
    bool character(char& out, const char* what) {
        std::string_view s;
        if (!next(s)) return false;
        if (s.size() != 1) return fail(std::string(what) + " is not a single character");
        out = s[0];
        return true;
    }
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    const std::string& text_;
    LoadError& error_;
    std::size_t pos_ = 0;
    int line_ = 0;
    bool ok_ = true;
};

bool isPosition(char c) { return c == goalkeeper || c == defender || c == midfielder || c == attacker; }

// ---- the players

// The numbers of a player's block, with the line each stands on and the
// range the rules keep a squad player's in.
//  - A skill starts at 3 or more (an outfield player's keeping) and the clamp
//    never leaves one below 4; it passes its ceiling only up to 9 (the
//    clamp's floor). A ceiling is at most twice a generated value: a listed
//    Premier League player's 69 in shooting, passing and tackling, 57 in
//    keeping, 79 in speed. The lowest are a new squad's outfield keeping (3
//    gives 5), a youth player's 5 and 10 and a new squad's speed of 12.
//  - Morale falls by one a week for a reserve. An injured reserve is clamped
//    only on an unused training day, so a manager who trains three times a
//    week leaves him unclamped through up to ten weeks out: from the clamp's
//    4 he comes down to -6.
//  - Strength keeps within 1 to 100; an age starts at 17 and rises by one a
//    season for as long as a career lasts; a breakdown is 2 to 10 weeks.
struct PlayerNumber {
    int16_t Player::*field;
    int line;
    const char* what;
    Range squad;
};

constexpr PlayerNumber playerNumbers[] = {
    {&Player::age, 2, "an age", {17, INT16_MAX}},
    {&Player::shooting, 4, "shooting", {3, 138}},
    {&Player::shootingMax, 5, "a shooting ceiling", {10, 138}},
    {&Player::passing, 6, "passing", {3, 138}},
    {&Player::passingMax, 7, "a passing ceiling", {10, 138}},
    {&Player::tackling, 8, "tackling", {3, 138}},
    {&Player::tacklingMax, 9, "a tackling ceiling", {10, 138}},
    {&Player::keeping, 10, "keeping", {3, 114}},
    {&Player::keepingMax, 11, "a keeping ceiling", {5, 114}},
    {&Player::speed, 12, "speed", {3, 158}},
    {&Player::speedMax, 13, "a speed ceiling", {20, 158}},
    {&Player::morale, 14, "morale", {-6, 100}},
    {&Player::aggression, 15, "aggression", {5, 100}},
    {&Player::strength, 16, "strength", {1, 100}},
    {&Player::seasonGames, 17, "games this season", {0, INT16_MAX}},
    {&Player::seasonGoals, 18, "goals this season", {0, INT16_MAX}},
    {&Player::totalGames, 19, "games in all", {0, INT16_MAX}},
    {&Player::totalGoals, 20, "goals in all", {0, INT16_MAX}},
    {&Player::injuryWeeks, 23, "injury weeks", {0, 10}},
};

// A price follows from the skills after every match, but a rejected bid
// raises a listed player's price towards the bid, and a bought player keeps
// the price he was bought at until he plays.
constexpr Range priceValues{0, INT32_MAX};

// Each skill with its ceiling, by the lines they stand on.
struct SkillPair {
    int16_t Player::*skill;
    int16_t Player::*ceiling;
    int line;
};
constexpr SkillPair skillPairs[] = {
    {&Player::shooting, &Player::shootingMax, 4}, {&Player::passing, &Player::passingMax, 6},
    {&Player::tackling, &Player::tacklingMax, 8}, {&Player::keeping, &Player::keepingMax, 10},
    {&Player::speed, &Player::speedMax, 12},
};

int lineOf(int16_t Player::*field) {
    for (const PlayerNumber& n : playerNumbers)
        if (n.field == field) return n.line;
    return 1;
}

// A player's block as written; the ranges are checked once it is known
// whether the slot is empty.
bool readPlayer(LineReader& r, Player& p) {
    r.text(p.name, "a player's name");
    r.value(p.age, "an age", int16Values);
    r.character(p.position, "a position");
    for (int16_t* v : {&p.shooting, &p.shootingMax, &p.passing, &p.passingMax, &p.tackling, &p.tacklingMax,
                       &p.keeping, &p.keepingMax, &p.speed, &p.speedMax, &p.morale, &p.aggression, &p.strength,
                       &p.seasonGames, &p.seasonGoals, &p.totalGames, &p.totalGoals})
        r.value(*v, "a player's value", int16Values);
    r.value(p.price, "a price", int32Values);
    r.value(p.transferListed, "a transfer flag", flagValues);
    r.value(p.injuryWeeks, "injury weeks", int16Values);
    return r.ok();
}

bool checkPosition(LineReader& r, const Player& p, int first) {
    if (isPosition(p.position)) return true;
    return r.failAt(first + line::position - 1, std::string("position '") + p.position + "' is not G, D, M or A");
}

// A player of the user's squad, his block starting at line `first`.
bool checkSquadPlayer(LineReader& r, const Player& p, int first) {
    if (!checkPosition(r, p, first)) return false;
    for (const PlayerNumber& n : playerNumbers)
        if (!r.within(first + n.line - 1, p.*n.field, n.squad, n.what)) return false;
    for (const SkillPair& k : skillPairs) {
        const int top = std::max<int>(p.*k.ceiling, 9);
        if (p.*k.skill > top)
            return r.failAt(first + k.line - 1, "a skill of " + std::to_string(p.*k.skill) + " above its ceiling of " +
                                                    std::to_string(p.*k.ceiling));
    }
    if (p.seasonGames > p.totalGames)
        return r.failAt(first + lineOf(&Player::seasonGames) - 1, "more games this season than in all");
    if (p.seasonGoals > p.totalGoals)
        return r.failAt(first + lineOf(&Player::seasonGoals) - 1, "more goals this season than in all");
    return r.within(first + line::price - 1, p.price, priceValues, "a price");
}

// A transfer-list player is as the generator made him for a club of division
// b: nothing changes him until he is bought or replaced.
bool checkListedPlayer(LineReader& r, const Player& p, int first, int b) {
    if (!checkPosition(r, p, first)) return false;
    const int skillFloor = (b + 5) * (4 - b), skillSpan = (5 - b) * (10 - b);
    const int keepingFloor = (b + 2) * (4 - b);
    const int speedFloor = (b + 5) * (5 - b), speedSpan = (5 - b) * (11 - b);
    const Range skill{skillFloor, skillFloor + skillSpan - 1};
    const Range keeping{keepingFloor, keepingFloor + skillSpan - 1};
    const Range speed{speedFloor, speedFloor + speedSpan - 1};
    auto twice = [&p](int16_t Player::*f) { return Range{2 * (p.*f), 2 * (p.*f)}; };
    const Range none{0, 0};
    const struct {
        int16_t Player::*field;
        Range range;
    } wanted[] = {
        {&Player::age, {17, 28}},
        {&Player::shooting, skill},
        {&Player::shootingMax, twice(&Player::shooting)},
        {&Player::passing, skill},
        {&Player::passingMax, twice(&Player::passing)},
        {&Player::tackling, skill},
        {&Player::tacklingMax, twice(&Player::tackling)},
        {&Player::keeping, keeping},
        {&Player::keepingMax, twice(&Player::keeping)},
        {&Player::speed, speed},
        {&Player::speedMax, twice(&Player::speed)},
        {&Player::morale, {10, 64}},
        {&Player::aggression, {10, 64}},
        {&Player::strength, {20 + 2 * b, 74 + 2 * b}},
        {&Player::seasonGames, none},
        {&Player::seasonGoals, none},
        {&Player::totalGames, none},
        {&Player::totalGoals, none},
        {&Player::injuryWeeks, none},
    };
    for (const auto& w : wanted) {
        if (w.range.holds(p.*w.field)) continue;
        for (const PlayerNumber& n : playerNumbers)
            if (n.field == w.field)
                return r.within(first + n.line - 1, p.*w.field, w.range, std::string(n.what) + " of a listed player");
    }
    Player priced = p;
    assignPositionAndPrice(priced);
    if (priced.position != p.position)
        return r.failAt(first + line::position - 1, std::string("a listed player's position '") + p.position +
                                                        "' is not the one his skills make ('" + priced.position + "')");
    // Rejected bids only ever raise it.
    if (p.price < priced.price)
        return r.failAt(first + line::price - 1, "a listed player's price of " + std::to_string(p.price) +
                                                     " is below the one his skills make (" + std::to_string(priced.price) + ")");
    if (p.transferListed) return r.failAt(first + line::listedFlag - 1, "a listed player is offered for sale by the user");
    return true;
}

// ---- the clubs

// A club's numbers after its name, in block order, and their ranges. The
// computer clubs' ratings drift within 0 to 100 and the user's are capped
// there; a club plays one league game a week.
struct ClubNumber {
    int16_t Team::*field;
    const char* what;
    Range range;
};

constexpr Range rating{0, 100};
constexpr Range leagueGames{0, seasonWeeks};
constexpr Range goals{0, INT16_MAX};

constexpr ClubNumber clubNumbers[] = {
    {&Team::colour, "a club's colour", {0, 15}},
    {&Team::keepingRating, "a keeping rating", rating},
    {&Team::defenseRating, "a defense rating", rating},
    {&Team::midfieldRating, "a midfield rating", rating},
    {&Team::attackRating, "an attack rating", rating},
    {&Team::moraleRating, "a morale rating", rating},
    {&Team::strengthRating, "a strength rating", rating},
    {&Team::aggressionRating, "an aggression rating", rating},
    {&Team::won, "league games won", leagueGames},
    {&Team::lost, "league games lost", leagueGames},
    {&Team::drawn, "league games drawn", leagueGames},
    {&Team::goalsFor, "league goals scored", goals},
    {&Team::goalsAgainst, "league goals conceded", goals},
    {&Team::recordNo, "a record number", {1, teamRecordCount}},
};

int clubLine(int division, int slot) { return line::clubs + line::clubBlock * (division * clubsPerDivision + slot - 1); }

// ---- the season

// One value of the lines from userSlot (2687) to cupReplay (2731).
struct Scalar {
    const char* what;
    Range range;
    void (*store)(GameState&, int64_t);  // null: a line that holds nothing
};

template <auto field>
constexpr Scalar scalar(const char* what, Range range) {
    return {what, range, [](GameState& s, int64_t v) {
                using T = std::remove_cvref_t<decltype(s.*field)>;
                s.*field = static_cast<T>(v);
            }};
}

template <int k>
constexpr Scalar formEntry() {
    return {"a form entry", {0, 3}, [](GameState& s, int64_t v) { s.form[k] = static_cast<int16_t>(v); }};
}

// The bank's loans: (3 F + 50) x 2 x (5 - D) thousand for F points of form
// (0 to 12) in division D, repaid in 40 weeks of 110 % / 40.
constexpr int32_t largestLoan = 860000;
constexpr int32_t largestRepayment = largestLoan / 400 * 11;
constexpr int32_t largestCapacity = 80000;

// Limits that follow from the others: a full ground's maintenance and the
// works that fill it (2500 a hundred from 8000); a full gate (2.75 a head)
// with the season ticket sales of the Premier League champions (35000 less
// 50, and up to 999 more); the interest on either limit of the balance
// (0.041 %).
constexpr int32_t largestWorks = (largestCapacity - 8000) / 100 * 2500;
constexpr int32_t largestMaintenance = largestCapacity / 28 * 12 + largestWorks;
constexpr int32_t largestGate = largestCapacity / 4 * 11 + (35000 - 50 + 999);
constexpr int32_t largestInterest = 880468;

constexpr Scalar seasonValues[] = {
    scalar<&GameState::userSlot>("the user's slot", slotValues),
    scalar<&GameState::opponentSlot>("the opponent's slot", {-1, clubsPerDivision}),
    {"the reserved line (3)", {3, 3}, nullptr},
    scalar<&GameState::week>("the week", {1, seasonWeeks}),
    scalar<&GameState::userDivision>("the user's division", divisionValues),
    scalar<&GameState::opponentDivision>("the opponent's division", divisionValues),
    scalar<&GameState::replacedListSlot>("the refreshed list slot", {1, transferListSize}),
    scalar<&GameState::trainingDays>("the training days", {0, 3}),
    scalar<&GameState::homeMatch>("the home match flag", flagValues),
    scalar<&GameState::cupWeek>("the cup week flag", flagValues),
    scalar<&GameState::marketOpen>("the market flag", flagValues),
    scalar<&GameState::cupRound>("the cup round", {1, cupRounds}),
    scalar<&GameState::dealsThisWeek>("the rejected bids", {0, 4}),  // the fourth closes the market
    scalar<&GameState::userGoals>("the user's goals", {0, userGoalCap}),
    scalar<&GameState::opponentGoals>("the opponent's goals", {0, opponentGoalCap}),
    scalar<&GameState::difficulty>("the difficulty", {1, 4}),
    formEntry<1>(),
    formEntry<2>(),
    formEntry<3>(),
    formEntry<4>(),
    scalar<&GameState::supporters>("the supporters", {0, largestCapacity}),
    scalar<&GameState::attendance>("the attendance", {0, largestCapacity}),
    scalar<&GameState::gateReceipts>("the gate receipts", {0, largestGate}),
    scalar<&GameState::groundCapacity>("the ground capacity", {8000, largestCapacity, 100}),
    scalar<&GameState::pendingRepayment>("the pending repayment", {0, largestRepayment}),
    scalar<&GameState::bankRepayment>("the bank repayment", {0, largestRepayment}),
    scalar<&GameState::loanRepayment>("the loan repayment", {0, largestRepayment}),
    scalar<&GameState::repaymentsLeft>("the repayments left", {0, loanRepaymentWeeks}),
    scalar<&GameState::interest>("the interest", {-largestInterest, largestInterest}),
    scalar<&GameState::youthInvestment>("the youth investment", {0, 5000, 100}),
    scalar<&GameState::sponsorship>("the sponsorship", {0, 250000}),
    scalar<&GameState::bankBalance>("the bank balance", int32Values),
    scalar<&GameState::groundMaintenance>("the ground maintenance", {0, largestMaintenance}),
    scalar<&GameState::broughtForward>("the balance brought forward", int32Values),
    // An accepted offer is credited by the same week's account, before the
    // main menu (and Save) comes back.
    scalar<&GameState::feesReceivedPending>("the pending fees received", {0, 0}),
    scalar<&GameState::feesPaidPending>("the pending fees paid", {0, INT32_MAX}),
    scalar<&GameState::transferFeesPaid>("the transfer fees paid", {0, INT32_MAX}),
    scalar<&GameState::transferFeesReceived>("the transfer fees received", {0, INT32_MAX}),
    scalar<&GameState::wages>("the wages", {0, INT32_MAX}),
    scalar<&GameState::currentLoan>("the current loan", {0, largestLoan}),
    scalar<&GameState::pendingLoan>("the pending loan", {0, largestLoan}),
    scalar<&GameState::loansReceived>("the loans received", {0, largestLoan}),
    scalar<&GameState::gameOver>("the game-over flag", flagValues),
    // Every season end takes one off and a contract that has run out is
    // renewed at once for 1 to 3.
    scalar<&GameState::contractYears>("the contract years", {1, 3}),
    scalar<&GameState::cupReplay>("the cup replay flag", flagValues),
};
static_assert(line::season + static_cast<int>(std::size(seasonValues)) == line::cupPlaces);

// The line of a season value, by its words in the table.
constexpr int seasonLine(std::string_view what) {
    for (std::size_t i = 0; i < std::size(seasonValues); ++i)
        if (what == seasonValues[i].what) return line::season + static_cast<int>(i);
    return 0;
}

bool isLoan(int32_t amount) {
    for (int points = 0; points <= 12; ++points)
        for (int d = 0; d < divisionCount; ++d)
            if (amount == (3 * points + 50) * 2 * (5 - d) * 1000) return true;
    return false;
}

int32_t repaymentOf(int32_t loan) { return static_cast<int32_t>((static_cast<int64_t>(loan) * 110 + 2000) / 4000); }

bool isClubRef(const ClubRef& c) { return divisionValues.holds(c.division) && slotValues.holds(c.slot); }
bool isEmptyPlace(const ClubRef& c) { return c.division == -1 && c.slot == -1; }

bool readClubRef(LineReader& r, ClubRef& c, bool emptyAllowed, const char* what) {
    int64_t d = 0, t = 0;
    if (!r.number(d, "a division", {emptyAllowed ? -1 : 0, divisionCount - 1})) return false;
    if (!r.number(t, "a slot", {emptyAllowed ? -1 : 1, clubsPerDivision})) return false;
    if ((d == -1) != (t == -1)) return r.fail(std::string(what) + ": an empty place needs -1 for both division and slot");
    if (t == 0) return r.fail(outOfRange("a slot", 0, slotValues));
    c.division = static_cast<int16_t>(d);
    c.slot = static_cast<int16_t>(t);
    return true;
}

// ---- what must hold between the values

// This week's opponent's positions: goalkeeper, four defenders, a defender
// or midfielder, two midfielders, a midfielder or attacker (the other way
// round from the sixth), two attackers, then an attacker or defender and a
// midfielder or defender on the bench. Before the first match nobody has
// been loaded: thirteen blanks and no counts.
bool checkOpponentSquad(LineReader& r, const GameState& s) {
    const auto& pos = s.OpponentSquad.position;
    bool blank = true;
    for (int i = 1; i <= opponentSquadSize; ++i) blank = blank && pos[i] == ' ';
    if (blank) {
        if (s.opponentAttackers != 0 || s.opponentMidfielders != 0 || s.opponentDefenders != 0)
            return r.failAt(line::opponentCounts, "position counts for an opponent who has not been named");
        return true;
    }
    static constexpr std::string_view allowed[opponentSquadSize] = {"G", "D", "D", "D", "D", "DM", "M",
                                                                   "M", "MA", "A", "A", "AD", "MD"};
    for (int i = 1; i <= opponentSquadSize; ++i)
        if (allowed[i - 1].find(pos[i]) == std::string_view::npos)
            return r.failAt(line::opponentPositions + i - 1, std::string("position '") + pos[i] + "' cannot stand " +
                                                                 std::to_string(i) + " in an opponent's team");
    if ((pos[6] == defender) != (pos[9] == midfielder))
        return r.failAt(line::opponentPositions + 8, "the opponent's formation is neither 4-3-3 nor 5-3-2");
    const int defenders = pos[6] == defender ? 5 : 4;
    const int attackers = pos[9] == attacker ? 3 : 2;
    if (s.opponentAttackers != attackers || s.opponentMidfielders != 3 || s.opponentDefenders != defenders)
        return r.failAt(line::opponentCounts, "the opponent's position counts are not those of his team");
    return true;
}

// Every club once, named; each division's results add up; each club has
// played the league weeks completed (after week w, w games; the cup week
// that follows comes before week w + 1).
bool checkLeague(LineReader& r, const GameState& s) {
    const int played = s.cupWeek ? s.week : s.week - 1;
    for (int d = 0; d < divisionCount; ++d) {
        int64_t goalsFor = 0, goalsAgainst = 0, won = 0, lost = 0, drawn = 0;
        for (int t = 1; t <= clubsPerDivision; ++t) {
            const Team& c = s.teams[d][t];
            const int first = clubLine(d, t);
            if (c.name.empty()) return r.failAt(first, "a club without a name");
            for (int e = 0; e < divisionCount; ++e)
                for (int u = 1; u <= clubsPerDivision && (e < d || (e == d && u < t)); ++u) {
                    const Team& other = s.teams[e][u];
                    if (other.name == c.name)
                        return r.failAt(first, "the club " + std::string(c.name.view()) + " stands twice in the league");
                    if (other.recordNo == c.recordNo)
                        return r.failAt(first + line::clubBlock - 1, "record number " + std::to_string(c.recordNo) +
                                                                        " is used by two clubs");
                }
            const int games = c.won + c.lost + c.drawn;
            if (games != played)
                return r.failAt(first + 9, "the club " + std::string(c.name.view()) + " has played " +
                                               std::to_string(games) + " league games, not " + std::to_string(played));
            goalsFor += c.goalsFor;
            goalsAgainst += c.goalsAgainst;
            won += c.won;
            lost += c.lost;
            drawn += c.drawn;
        }
        const int first = clubLine(d, 1);
        if (goalsFor != goalsAgainst)
            return r.failAt(first, "a division whose clubs scored " + std::to_string(goalsFor) + " goals but conceded " +
                                       std::to_string(goalsAgainst));
        if (won != lost)
            return r.failAt(first, "a division with " + std::to_string(won) + " wins but " + std::to_string(lost) +
                                       " defeats");
        if (drawn % 2 != 0) return r.failAt(first, "a division with an odd number of draws");
    }
    return true;
}

// The calendar, this week's opponent and the cup: the places in play after
// the rounds played so far, each a club once, the user among them while
// still in; a cup week is one of the seven and the user meets the club
// paired with him, or rests.
bool checkSeasonAndCup(LineReader& r, const GameState& s) {
    const int round = cupRoundAfterWeek(s.week);
    const int opponentLine = seasonLine("the opponent's slot");
    if (s.cupWeek && round != s.cupRound)
        return r.failAt(seasonLine("the cup week flag"), round == 0 ? "a cup week after league week " +
                                                                          std::to_string(s.week) + ", which has none"
                                                                    : "cup round " + std::to_string(s.cupRound) +
                                                                          " after league week " + std::to_string(s.week));
    if (s.cupReplay && !s.cupWeek) return r.failAt(seasonLine("the cup replay flag"), "a cup replay outside a cup week");
    if (s.opponentSlot == 0) return r.failAt(opponentLine, outOfRange("the opponent's slot", 0, slotValues));
    if (s.opponentSlot == s.userSlot && s.opponentDivision == s.userDivision)
        return r.failAt(opponentLine, "the user's club plays itself");
    if (!s.cupWeek && (s.opponentSlot == -1 || s.opponentDivision != s.userDivision))
        return r.failAt(opponentLine, "a league week without an opponent from the user's division");
    bool haveGrid = false;
    for (const auto& row : s.FixtureGrid)
        for (int16_t w : row) haveGrid = haveGrid || w != 0;
    if (!s.cupWeek && haveGrid) {
        // The fixtures say whom the user meets this week, and where.
        auto fixture = std::make_unique<GameState>(s);
        setLeagueOpponent(*fixture, s.week);
        if (fixture->opponentSlot != s.opponentSlot)
            return r.failAt(opponentLine, "the fixtures of week " + std::to_string(s.week) + " pair the user with slot " +
                                              std::to_string(fixture->opponentSlot) + ", not " +
                                              std::to_string(s.opponentSlot));
        if (fixture->homeMatch != s.homeMatch)
            return r.failAt(seasonLine("the home match flag"), "the fixtures of week " + std::to_string(s.week) +
                                                                  " play the user's match at the other ground");
    }

    int played = 0;
    if (s.cupWeek) {
        played = s.cupRound - 1;
    } else {
        for (int w = 1; w < s.week; ++w) played += cupRoundAfterWeek(w) != 0;
        if (played > 0 && s.cupRound != played)
            return r.failAt(seasonLine("the cup round"), "cup round " + std::to_string(s.cupRound) + " after " +
                                                            std::to_string(played) + " rounds played");
    }
    const int filled = played >= cupRounds ? 1 : 2 * cupTies(played + 1);
    int userPlace = 0;
    for (int i = 1; i <= cupPlaces; ++i) {
        const ClubRef& c = s.cupEntrants[i];
        const int at = line::cupPlaces + 2 * (i - 1);
        if (i > filled) {
            if (!isEmptyPlace(c))
                return r.failAt(at, "cup place " + std::to_string(i) + " is taken, but only " + std::to_string(filled) +
                                        " are in play");
            continue;
        }
        if (!isClubRef(c)) return r.failAt(at, "cup place " + std::to_string(i) + " is empty, but it is in play");
        for (int j = 1; j < i; ++j)
            if (s.cupEntrants[j] == c) return r.failAt(at, "a club has two places in the cup");
        if (c.division == s.userDivision && c.slot == s.userSlot) userPlace = i;
    }
    if (played == 0) {
        // The draw: all of Division Three and the twelve clubs of Division
        // Two below the seeds.
        for (int i = 1; i <= filled; ++i) {
            const ClubRef& c = s.cupEntrants[i];
            bool seed = false;
            for (int k = 1; k <= 8; ++k) seed = seed || (c.division == 2 && s.cupSeeds[k] == c.slot);
            if (c.division < 2 || seed)
                return r.failAt(line::cupPlaces + 2 * (i - 1), "a club in the first round of the cup that enters in the second");
        }
    }
    if (s.userInCup && played >= 1 && played < cupRounds && userPlace == 0)
        return r.failAt(line::userInCup, "the user is still in the cup but has no place in it");

    if (s.cupWeek) {
        const int n = cupTies(s.cupRound);
        const bool inRound = s.userInCup && userPlace >= 1 && userPlace <= 2 * n;
        if (!inRound && s.opponentSlot != -1)
            return r.failAt(opponentLine, "a cup opponent for a user who is not in this round");
        if (inRound) {
            const ClubRef partner = s.cupEntrants[userPlace <= n ? userPlace + n : userPlace - n];
            if (s.opponentSlot != partner.slot || s.opponentDivision != partner.division)
                return r.failAt(opponentLine, "the cup opponent is not the club drawn against the user");
        }
        if (s.cupReplay && !inRound) return r.failAt(seasonLine("the cup replay flag"), "a replay for a user who is not in this round");
        if (s.cupReplay && s.userGoals != s.opponentGoals)
            return r.failAt(seasonLine("the cup replay flag"), "a replay after a tie that was not drawn");
    }
    for (int k = 1; k <= 8; ++k)
        for (int j = 1; j < k; ++j)
            if (s.cupSeeds[j] == s.cupSeeds[k])
                return r.failAt(line::cupSeeds + k - 1, "the cup seed " + std::to_string(s.cupSeeds[k]) + " stands twice");
    return true;
}

// The money: crowds within the ground, a loan only as the bank makes them.
bool checkMoney(LineReader& r, const GameState& s) {
    if (s.supporters > s.groundCapacity)
        return r.failAt(seasonLine("the supporters"), "more supporters than the ground holds");
    if (s.attendance > s.groundCapacity) return r.failAt(seasonLine("the attendance"), "a crowd larger than the ground");
    const struct {
        int32_t amount;
        const char* what;
    } loans[] = {{s.currentLoan, "the current loan"}, {s.pendingLoan, "the pending loan"}, {s.loansReceived, "the loans received"}};
    for (const auto& l : loans)
        if (l.amount != 0 && !isLoan(l.amount))
            return r.failAt(seasonLine(l.what), std::string(l.what) + " of " + std::to_string(l.amount) +
                                                    " is no loan the bank makes");
    if (s.pendingRepayment != (s.pendingLoan == 0 ? 0 : repaymentOf(s.pendingLoan)))
        return r.failAt(seasonLine("the pending repayment"), "a pending repayment that does not go with the pending loan");
    if (s.pendingLoan != 0 && s.repaymentsLeft != loanRepaymentWeeks)
        return r.failAt(seasonLine("the repayments left"), "a loan granted this week with repayments already taken");
    if (s.marketOpen && s.dealsThisWeek > 3)
        return r.failAt(seasonLine("the market flag"), "the market open after four rejected bids");
    for (int k = 1; k <= 4; ++k)
        if (s.form[k] == 2) return r.failAt(seasonLine("a form entry") + k - 1, "a form entry of 2 (a result is 3, 1 or 0)");
    if (s.gameOver) return r.failAt(seasonLine("the game-over flag"), "the game is over");
    return true;
}

bool checkChairman(LineReader& r, const GameState& s) {
    for (int i = 1; i <= 3; ++i)
        if (!isChairmanLine(i, s.chairmanLines[i].view()))
            return r.failAt(2 + i, "the chairman's line " + std::to_string(i) + " is none of his remarks");
    return true;
}

}  // namespace

bool parseSaveText(const std::string& text, GameState& s, LoadError& error) {
    LineReader r(text, error);
    int64_t magic = 0;
    if (!r.number(magic, "the first line (1)", {1, 1})) return false;
    r.value(s.sponsorBonus, "the sponsor flag", flagValues);
    for (int i = 1; i <= 3; ++i) r.text(s.chairmanLines[i], "a chairman's line");
    r.value(s.groundWorksCost, "the ground works cost", {0, largestWorks, 2500});
    for (int i = 1; i <= opponentSquadSize; ++i) r.text(s.OpponentSquad.name[i], "an opponent's name");
    for (int i = 1; i <= opponentSquadSize; ++i) {
        r.character(s.OpponentSquad.position[i], "an opponent's position");
        char c = s.OpponentSquad.position[i];
        if (r.ok() && !isPosition(c) && c != ' ') return r.fail(std::string("position '") + c + "' is not G, D, M or A");
    }
    // Counted among places 2 to 11: ten players, a goalkeeper among them
    // counting for none.
    for (int16_t* v : {&s.opponentAttackers, &s.opponentMidfielders, &s.opponentDefenders, &s.userAttackers,
                       &s.userMidfielders, &s.userDefenders})
        r.value(*v, "a position count", {0, 10});
    if (!r.ok()) return false;
    if (s.userAttackers + s.userMidfielders + s.userDefenders > 10)
        return r.failAt(line::userCounts, "more than ten outfield players counted in the team");

    bool gap = false;
    int occupied = 0;
    for (int i = 1; i <= squadSize; ++i) {
        if (!readPlayer(r, s.Squad[i])) return false;
        const int first = line::squad + line::playerBlock * (i - 1);
        if (isEmptySlot(s.Squad[i])) {
            gap = true;
            continue;
        }
        if (gap) return r.failAt(first, "the squad has a gap before slot " + std::to_string(i));
        if (!checkSquadPlayer(r, s.Squad[i], first)) return false;
        ++occupied;
    }
    if (occupied < 11)
        return r.failAt(line::squad + line::playerBlock * occupied,
                        "the squad has " + std::to_string(occupied) + " players, fewer than 11");

    for (int i = 1; i <= transferListSize; ++i) {
        if (!readPlayer(r, s.TransferList[i])) return false;
        if (isEmptySlot(s.TransferList[i]))
            return r.failAt(line::transferList + line::playerBlock * (i - 1), "an empty player in the transfer list");
    }
    for (int i = 1; i <= transferListSize; ++i) readClubRef(r, s.transferOrigin[i], false, "a transfer origin");
    if (!r.ok()) return false;
    int counts[4] = {};  // G D M A
    for (int i = 1; i <= transferListSize; ++i) {
        const Player& p = s.TransferList[i];
        if (!checkListedPlayer(r, p, line::transferList + line::playerBlock * (i - 1), s.transferOrigin[i].division))
            return false;
        ++counts[p.position == goalkeeper ? 0 : p.position == defender ? 1 : p.position == midfielder ? 2 : 3];
    }
    for (int rec = 1; rec <= teamRecordCount; ++rec) {
        r.value(s.listedNameUsed[rec][14], "a listed-name flag", flagValues);
        r.value(s.listedNameUsed[rec][15], "a listed-name flag", flagValues);
        for (int k = 16; k <= 20; ++k) s.listedNameUsed[rec][k] = false;
    }
    r.value(s.listGoalkeepers, "the goalkeeper count", int16Values);
    r.value(s.listDefenders, "the defender count", int16Values);
    r.value(s.listMidfielders, "the midfielder count", int16Values);
    r.value(s.listAttackers, "the attacker count", int16Values);
    if (!r.ok()) return false;
    if (s.listGoalkeepers != 5 || s.listDefenders != 9 || s.listMidfielders != 9 || s.listAttackers != 9)
        return r.failAt(line::listCounts, "the transfer list counts are not 5, 9, 9, 9 (goalkeepers, defenders, midfielders, attackers)");
    if (counts[0] != 5 || counts[1] != 9 || counts[2] != 9 || counts[3] != 9)
        return r.failAt(line::listCounts, "the transfer list holds " + std::to_string(counts[0]) + " goalkeepers, " +
                                              std::to_string(counts[1]) + " defenders, " + std::to_string(counts[2]) +
                                              " midfielders, " + std::to_string(counts[3]) + " attackers instead of 5, 9, 9, 9");

    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) {
            Team& team = s.teams[d][t];
            r.text(team.name, "a club's name");
            for (const ClubNumber& n : clubNumbers) r.value(team.*n.field, n.what, n.range);
        }
    for (const Scalar& v : seasonValues) {
        int64_t value = 0;
        if (r.number(value, v.what, v.range) && v.store != nullptr) v.store(s, value);
    }
    for (int i = 1; i <= cupPlaces; ++i) readClubRef(r, s.cupEntrants[i], true, "a cup place");
    r.value(s.userInCup, "the in-cup flag", flagValues);
    r.value(s.userEntersFirstRound, "the first-round flag", flagValues);
    for (int i = 1; i <= 8; ++i) r.value(s.cupSeeds[i], "a cup seed", slotValues);
    if (!r.ok()) return false;
    if (!r.atEnd()) {
        error.line = saveFileLines + 1;
        error.what = "extra lines after the last value";
        return false;
    }
    if (!checkChairman(r, s) || !checkOpponentSquad(r, s) || !checkSeasonAndCup(r, s) || !checkLeague(r, s) ||
        !checkMoney(r, s))
        return false;
    s.menuChoice = 1;
    s.sacked = false;
    return true;
}

bool loadSaveFile(const char* path, GameState& s, LoadError& error) {
    // Opened without waiting (a FIFO would hold the open until a writer
    // came), and read only when it is a regular file.
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st{};
    std::FILE* f = nullptr;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        f = ::fdopen(fd, "rb");
    if (f == nullptr) {
        error.line = 0;
        error.what = fd < 0 ? std::string("cannot open: ") + std::strerror(errno)
                   : S_ISDIR(st.st_mode) ? "is a directory"
                   : !S_ISREG(st.st_mode) ? "is not a regular file"
                   : std::string("cannot open: ") + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    std::string text;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        if (text.size() > (1u << 20)) break;  // far larger than any saved game
    }
    std::fclose(f);
    if (text.size() > (1u << 20)) {
        error.line = 0;
        error.what = "too large to be a saved game";
        return false;
    }
    return parseSaveText(text, s, error);
}

}  // namespace pm
