/*
 * Turns a GameState into the text of a save and back, with one walk, saveFields, driving several
 * small visitors. Writing sends the walk through LineWriter's buffer to a ByteSink. Loading sends
 * it through FieldReader, which takes lines from LineReader, stores them in the state and runs
 * checks at the walk's checkpoints; checks that compare distant parts of the file follow once the
 * walk is done. A check that refuses a value finds its line by a further walk that matches
 * addresses, so the checks work on references into the state itself.
 */
#include "rules/save/save_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "rules/career/chairman.h"
#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"
#include "rules/players/player_rules.h"
#include "rules/save/save_fields.h"

namespace pm {

namespace {

using savefile::Checkpoint;
using savefile::Range;
using savefile::SquadRange;

// Counts the lines of the walk.
struct LineCounter {
    int lines = 0;
    constexpr void constant(int, const char*) { ++lines; }
    template <class T>
    constexpr void number(const T&, const char*, Range, SquadRange = {}) {
        ++lines;
    }
    template <class T>
    constexpr void text(const T&, const char*) {
        ++lines;
    }
    constexpr void character(const char&, const char*) { ++lines; }
    constexpr void position(const char&, const char*) { ++lines; }
    // A club reference takes a division line and a slot line, hence two.
    constexpr void clubRef(const ClubRef&, const char*, bool) { lines += 2; }
    constexpr void checkpoint(Checkpoint, int) {}
};

// Runs the walk over a blank state at compile time. The values do not matter, since the walk's
// loops have fixed bounds.
constexpr int countSaveLines() {
    GameState s{};
    LineCounter c;
    savefile::saveFields(c, s);
    return c.lines;
}
// A field added to the walk stops the build here until saveFileLines follows. parseSaveText relies
// on that constant to number the first surplus line.
static_assert(countSaveLines() == saveFileLines);

// ---------------------------------------------------------------- writing

// Writes each value on its line, through a buffer of its own (no heap).
class LineWriter {
public:
    // The sink is held by reference and must outlive the writer. finish has to be called at the
    // end, as nothing else sends the last part-filled buffer.
    explicit LineWriter(ByteSink& out) : out_(out) {}

    void constant(int v, const char*) { writeNumber(v); }
    template <class T>
    void number(const T& v, const char*, Range, SquadRange = {}) {
        // The cast lets one format serve int16_t, int32_t and bool; a bool comes out as 0 or 1,
        // which is what flagValues admits on reading.
        writeNumber(static_cast<long>(v));
    }
    template <int N>
    void text(const PString<N>& s, const char*) {
        writeText(s.view());
    }
    void character(char c, const char*) { writeText(std::string_view(&c, 1)); }
    void position(char c, const char* what) { character(c, what); }
    void clubRef(const ClubRef& c, const char*, bool) {
        writeNumber(c.division);
        writeNumber(c.slot);
    }
    void checkpoint(Checkpoint, int) {}

    bool finish() {
        flush();
        // Speaks for the whole text, since one failed flush leaves ok_ false for good.
        return ok_;
    }

private:
    void writeText(std::string_view s) {
        // An empty name still gets its line end, so the values after it stay on their own lines.
        for (char c : s) put(c);
        put('\r');
        put('\n');
    }
    void writeNumber(long v) {
        // Room for a 64-bit long: 19 digits, a sign and the closing zero make 21.
        char buf[24];
        int n = std::snprintf(buf, sizeof buf, "%ld", v);
        writeText(std::string_view(buf, static_cast<std::size_t>(n)));
    }
    void put(char c) {
        if (used_ == sizeof buf_) flush();
        buf_[used_++] = c;
    }
    void flush() {
        // After a failure the rest is dropped: the file is abandoned.
        if (ok_ && used_ > 0) ok_ = out_.write(buf_, used_);
        // Reset after a failure too, or put would go on to store past the end of buf_.
        used_ = 0;
    }
    ByteSink& out_;
    char buf_[4096];
    std::size_t used_ = 0;
    bool ok_ = true;
};

}  // namespace

bool writeSaveText(const GameState& s, ByteSink& out) {
    LineWriter w(out);
    savefile::saveFields(w, s);
    return w.finish();
}

bool writeSaveFile(const GameState& s, const char* path, const char*& reason, const char* backupPath) {
    FileReplacement file;
    // The order matters: commit is reached only when begin has succeeded and the whole text has
    // been written, so a partial text is not committed.
    if (file.begin(path) && writeSaveText(s, file) && file.commit(backupPath)) {
        reason = "";
        return true;
    }
    reason = file.reason();
    return false;
}

// ---------------------------------------------------------------- loading

namespace {

using savefile::divisionValues;
using savefile::slotValues;

// A youth investment of 150 gives "the youth investment out of range (150 is not within 0..5000 in
// steps of 100)".
std::string outOfRange(std::string_view what, int64_t v, Range r) {
    std::string text = std::string(what) + " out of range (" + std::to_string(v) + " is not within " +
                       std::to_string(r.lo) + ".." + std::to_string(r.hi);
    if (r.step != 1) text += " in steps of " + std::to_string(r.step);
    return text + ")";
}

// ---- where a value stands

struct Located {
    // Lines count from 1, so 0 means the value was not found.
    int line = 0;
    const char* squadWhat = nullptr;  // the name of a player's number in the squad checks
};

// Walks the lines up to the one that holds the value at `field`.
class Locator {
public:
    explicit Locator(const void* field) : field_(field) {}
    const Located& found() const { return found_; }

    void constant(int, const char*) { ++line_; }
    template <class T>
    void number(const T& v, const char*, Range, SquadRange squad = {}) {
        at(&v, squad.what);
    }
    template <class T>
    void text(const T& v, const char*) {
        at(&v);
    }
    void character(const char& c, const char*) { at(&c); }
    void position(const char& c, const char*) { at(&c); }
    void clubRef(const ClubRef& c, const char*, bool) {
        at(&c.division);
        at(&c.slot);
    }
    void checkpoint(Checkpoint, int) {}

private:
    void at(const void* where, const char* squadWhat = nullptr) {
        ++line_;
        // Untyped pointers let one comparison serve fields of different types. Counting goes on
        // after the match, but found_ is then left alone.
        if (found_.line == 0 && where == field_) found_ = {line_, squadWhat};
    }
    const void* field_;
    int line_ = 0;
    Located found_;
};

// The line of a value of s (a record's first line for the record itself),
// for a message about it. Only a refusal needs it.
Located locate(const GameState& s, const void* field) {
    Locator l(field);
    savefile::saveFields(l, s);
    return l.found();
}
int lineOf(const GameState& s, const void* field) { return locate(s, field).line; }

// ---- the lines

class LineReader {
public:
    // Text and error belong to the caller and must outlive the reader. The lines next hands out
    // are views into that text, not copies.
    LineReader(const std::string& text, LoadError& error) : text_(text), error_(error) {}

    bool fail(const std::string& what) { return failAt(line_, what); }
    bool failAt(int line, const std::string& what) {
        // The first refusal wins: a later one leaves its line and words in place. The constant
        // false result lets a check end by returning failAt directly.
        if (ok_) {
            error_.line = line;
            error_.what = what;
        }
        ok_ = false;
        return false;
    }
    bool ok() const { return ok_; }

    // The next line, without its CR LF.
    bool next(std::string_view& out) {
        // Once something has been refused no more lines are taken, so saveFields can run to its
        // end without testing for errors itself.
        if (!ok_) return false;
        ++line_;
        if (pos_ >= text_.size()) return fail("missing line (the file ends too early)");
        std::size_t end = text_.find('\n', pos_);
        // Without an LF the line runs to the end of the text, so the last line may lack its line
        // end. For 12 CR LF at position 0, end is 3, len falls from 3 to 2 and pos_ becomes 4.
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
        // Eleven digits are enough for an int32_t's ten and few enough that magnitude cannot
        // overflow its int64_t. An empty line or a lone minus sign is refused here too.
        if (i >= s.size() || s.size() - i > 11) return fail(std::string("not a number where ") + what + " is needed");
        int64_t magnitude = 0;
        for (; i < s.size(); ++i) {
            // A plus sign, a blank or a decimal point is refused like a letter. Leading zeros
            // pass: 007 reads as 7.
            if (s[i] < '0' || s[i] > '9') return fail(std::string("not a number where ") + what + " is needed");
            magnitude = magnitude * 10 + (s[i] - '0');
        }
        v = negative ? -magnitude : magnitude;
        // Tested on the 64-bit value, before value() narrows it, so 70000 for an int16_t field is
        // refused instead of wrapping.
        return range.holds(v) || fail(outOfRange(what, v, range));
    }
    template <class T>
    bool value(T& out, const char* what, Range range) {
        int64_t v = 0;
        if (!number(v, what, range)) return false;
        // The caller's range has to lie within T, or this cast would change the number. After a
        // refusal out keeps its old value.
        out = static_cast<T>(v);
        return true;
    }
    template <int N>
    bool text(PString<N>& out, const char* what) {
        std::string_view s;
        if (!next(s)) return false;
        // N is the capacity: a text of exactly N characters passes, and so does an empty one,
        // which checkLeague later refuses as a club's name.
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
    // True with or without a final CR LF, as next leaves pos_ at the size either way. One more
    // blank line after that counts as extra.
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    const std::string& text_;
    LoadError& error_;
    std::size_t pos_ = 0;
    int line_ = 0;
    bool ok_ = true;
};

bool isPosition(char c) { return c == goalkeeper || c == defender || c == midfielder || c == attacker; }

// Refuses the value at `field` unless the range holds it.
bool within(LineReader& r, const GameState& s, const int16_t& field, Range range, std::string_view what,
            std::string_view more = {}) {
    // field has to be a member of s, not a copy, or lineOf would find no line for it. more only
    // lengthens the name in the message.
    if (range.holds(field)) return true;
    return r.failAt(lineOf(s, &field), outOfRange(std::string(what) + std::string(more), field, range));
}

// ---- the players

// A filled squad slot's numbers within their squad ranges, in file order.
struct SquadRanges {
    LineReader& r;
    const GameState& s;
    bool ok = true;

    // Numbers with a squad range take this overload; the price and the transfer flag, given
    // without one, fall to the empty template below. After a refusal ok stays false and the
    // remaining ranges are passed over.
    void number(const int16_t& v, const char*, Range, SquadRange squad) {
        ok = ok && within(r, s, v, squad.range, squad.what);
    }
    template <class T>
    void number(const T&, const char*, Range) {}
    template <class T>
    void text(const T&, const char*) {}
    void character(const char&, const char*) {}
};

// Each skill with its ceiling.
struct SkillPair {
    // Member pointers let one loop run over the pairs for whichever player is given.
    int16_t Player::*skill;
    int16_t Player::*ceiling;
};
constexpr SkillPair skillPairs[] = {
    {&Player::shooting, &Player::shootingMax}, {&Player::passing, &Player::passingMax},
    {&Player::tackling, &Player::tacklingMax}, {&Player::keeping, &Player::keepingMax},
    {&Player::speed, &Player::speedMax},
};

bool checkPosition(LineReader& r, const GameState& s, const Player& p) {
    if (isPosition(p.position)) return true;
    return r.failAt(lineOf(s, &p.position), std::string("position '") + p.position + "' is not G, D, M or A");
}

// A player of the user's squad.
bool checkSquadPlayer(LineReader& r, const GameState& s, const Player& p) {
    if (!checkPosition(r, s, p)) return false;
    SquadRanges ranges{r, s};
    // Walks the same field list as the file, but for one player, so the squad ranges are tested
    // from the place where they are declared.
    savefile::playerFields(ranges, p);
    if (!ranges.ok) return false;
    for (const SkillPair& k : skillPairs) {
        // A low ceiling still lets the skill reach 9: with a ceiling of 5 a keeping of 9 passes
        // and 10 is refused, while a ceiling of 40 refuses 41.
        const int top = std::max<int>(p.*k.ceiling, 9);
        if (p.*k.skill > top)
            return r.failAt(lineOf(s, &(p.*k.skill)), "a skill of " + std::to_string(p.*k.skill) +
                                                          " above its ceiling of " + std::to_string(p.*k.ceiling));
    }
    if (p.seasonGames > p.totalGames)
        return r.failAt(lineOf(s, &p.seasonGames), "more games this season than in all");
    if (p.seasonGoals > p.totalGoals)
        return r.failAt(lineOf(s, &p.seasonGoals), "more goals this season than in all");
    // The line was read with the full int32_t range, so a negative price is first refused here.
    if (savefile::priceValues.holds(p.price)) return true;
    return r.failAt(lineOf(s, &p.price), outOfRange("a price", p.price, savefile::priceValues));
}

// A transfer-list player is as the generator made him for a club of division
// b: nothing changes him until he is bought or replaced.
bool checkListedPlayer(LineReader& r, const GameState& s, const Player& p, int b) {
    if (!checkPosition(r, s, p)) return false;
    // Division 0 gives skills of 20 to 69, keeping of 8 to 57 and speed of 25 to 79; division 3
    // gives 8 to 21, 5 to 18 and 16 to 31. b must already be known to be a division, for the
    // formulas hold only from 0 to 3.
    const int skillFloor = (b + 5) * (4 - b), skillSpan = (5 - b) * (10 - b);
    const int keepingFloor = (b + 2) * (4 - b);
    const int speedFloor = (b + 5) * (5 - b), speedSpan = (5 - b) * (11 - b);
    const Range skill{skillFloor, skillFloor + skillSpan - 1};
    const Range keeping{keepingFloor, keepingFloor + skillSpan - 1};
    const Range speed{speedFloor, speedFloor + speedSpan - 1};
    // A range of a single value: a listed player's ceiling is exactly double his skill, so
    // shooting 40 demands a shootingMax of 80.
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
    // The table's order decides which value is reported. Each skill stands before its ceiling, so
    // a wrong skill is named before the double made from it.
    for (const auto& w : wanted) {
        const int16_t& v = p.*w.field;
        // The file's name for a skill is just "a player's value", so the message borrows the squad
        // name. In division 0 a shooting of 90 gives "shooting of a listed player out of range (90
        // is not within 20..69)".
        if (!w.range.holds(v)) return within(r, s, v, w.range, locate(s, &v).squadWhat, " of a listed player");
    }
    // Worked out on a copy, because assignPositionAndPrice writes its results into the player it
    // is given and p must stay as it was read.
    Player priced = p;
    assignPositionAndPrice(priced);
    if (priced.position != p.position)
        return r.failAt(lineOf(s, &p.position), std::string("a listed player's position '") + p.position +
                                                    "' is not the one his skills make ('" + priced.position + "')");
    // Rejected bids only ever raise it.
    if (p.price < priced.price)
        return r.failAt(lineOf(s, &p.price), "a listed player's price of " + std::to_string(p.price) +
                                                 " is below the one his skills make (" + std::to_string(priced.price) + ")");
    if (p.transferListed) return r.failAt(lineOf(s, &p.transferListed), "a listed player is offered for sale by the user");
    return true;
}

// ---- what must hold between the values

bool isLoan(int32_t amount) {
    // Four results of at most 3 points make form totals of 0 to 12, tried here in each division.
    // The largest loan, for 12 points in division 0, is (3 x 12 + 50) x 2 x 5 = 860 thousand.
    for (int points = 0; points <= 12; ++points)
        for (int d = 0; d < divisionCount; ++d)
            if (amount == loanFor(points, d)) return true;
    return false;
}

bool isClubRef(const ClubRef& c) { return divisionValues.holds(c.division) && slotValues.holds(c.slot); }
bool isEmptyPlace(const ClubRef& c) { return c.division == -1 && c.slot == -1; }

bool readClubRef(LineReader& r, ClubRef& c, bool emptyAllowed, const char* what) {
    int64_t d = 0, t = 0;
    if (!r.number(d, "a division", {emptyAllowed ? -1 : 0, divisionCount - 1})) return false;
    if (!r.number(t, "a slot", {emptyAllowed ? -1 : 1, clubsPerDivision})) return false;
    // Refuses half-empty pairs such as -1 and 5. Where no empty place is allowed the ranges above
    // have already kept -1 out.
    if ((d == -1) != (t == -1)) return r.fail(std::string(what) + ": an empty place needs -1 for both division and slot");
    // A Range has no holes, so one that runs from -1 to the last slot also takes in 0, which is no
    // slot.
    if (t == 0) return r.fail(outOfRange("a slot", 0, slotValues));
    // Stored only when both lines are good, so a refusal leaves no half-read reference behind.
    c.division = static_cast<int16_t>(d);
    c.slot = static_cast<int16_t>(t);
    return true;
}

// Counted among places 2 to 11: ten players at most.
bool checkTeamCounts(LineReader& r, const GameState& s) {
    // Fewer than ten is allowed: a second goalkeeper or an empty place in the team counts towards
    // none of the three.
    if (s.userAttackers + s.userMidfielders + s.userDefenders > 10)
        return r.failAt(lineOf(s, &s.userAttackers), "more than ten outfield players counted in the team");
    return true;
}

// The squad fills its slots from 1 without a gap.
bool checkSquadSlot(LineReader& r, const GameState& s, int i) {
    const Player& p = s.Squad[i];
    // An empty slot passes with whatever its other lines hold. It becomes a gap only when a later
    // slot turns out to be filled, and the refusal then names that later slot.
    if (isEmptySlot(p)) return true;
    for (int j = 1; j < i; ++j)
        if (isEmptySlot(s.Squad[j])) return r.failAt(lineOf(s, &p.name), "the squad has a gap before slot " + std::to_string(i));
    return checkSquadPlayer(r, s, p);
}

bool checkSquadSize(LineReader& r, const GameState& s) {
    // Counting to the first empty slot gives the whole squad, because checkSquadSlot has already
    // refused gaps. With ten men the message points to the name line of slot 11.
    int occupied = 0;
    while (occupied < squadSize && !isEmptySlot(s.Squad[occupied + 1])) ++occupied;
    if (occupied < 11)
        return r.failAt(lineOf(s, &s.Squad[occupied + 1].name),
                        "the squad has " + std::to_string(occupied) + " players, fewer than 11");
    return true;
}

bool checkListSlot(LineReader& r, const GameState& s, int i) {
    const Player& p = s.TransferList[i];
    if (isEmptySlot(p)) return r.failAt(lineOf(s, &p.name), "an empty player in the transfer list");
    return true;
}

bool checkListedPlayers(LineReader& r, const GameState& s) {
    // Player i is judged by the division of origin i. The origins stand after the last listed
    // player in the file, so this cannot be done at the listSlot checkpoint.
    for (int i = 1; i <= transferListSize; ++i)
        if (!checkListedPlayer(r, s, s.TransferList[i], s.transferOrigin[i].division)) return false;
    return true;
}

bool checkListCounts(LineReader& r, const GameState& s) {
    const int line = lineOf(s, &s.listGoalkeepers);
    if (s.listGoalkeepers != 5 || s.listDefenders != 9 || s.listMidfielders != 9 || s.listAttackers != 9)
        return r.failAt(line, "the transfer list counts are not 5, 9, 9, 9 (goalkeepers, defenders, midfielders, attackers)");
    // Correct stored counts say nothing of the players themselves, so these are counted afresh.
    // Both refusals point to the goalkeeper count's line.
    int counts[4] = {};  // G D M A
    for (const Player& p : s.TransferList)
        ++counts[p.position == goalkeeper ? 0 : p.position == defender ? 1 : p.position == midfielder ? 2 : 3];
    if (counts[0] != 5 || counts[1] != 9 || counts[2] != 9 || counts[3] != 9)
        return r.failAt(line, "the transfer list holds " + std::to_string(counts[0]) + " goalkeepers, " +
                                  std::to_string(counts[1]) + " defenders, " + std::to_string(counts[2]) +
                                  " midfielders, " + std::to_string(counts[3]) + " attackers instead of 5, 9, 9, 9");
    return true;
}

// This week's opponent's positions: goalkeeper, four defenders, a defender
// or midfielder, two midfielders, a midfielder or attacker (the other way
// round from the sixth), two attackers, then an attacker or defender and a
// midfielder or defender on the bench. Before the first match nobody has
// been loaded: thirteen blanks and no counts.
bool checkOpponentSquad(LineReader& r, const GameState& s) {
    const auto& pos = s.OpponentSquad.position;
    bool blank = true;
    // A single letter is enough to make the opponent count as named. A blank left among the
    // letters is then refused by the table below, which allows none.
    for (int i = 1; i <= opponentSquadSize; ++i) blank = blank && pos[i] == ' ';
    if (blank) {
        if (s.opponentAttackers != 0 || s.opponentMidfielders != 0 || s.opponentDefenders != 0)
            return r.failAt(lineOf(s, &s.opponentAttackers), "position counts for an opponent who has not been named");
        return true;
    }
    // Indexed from 0 while places count from 1: place 6 is held to allowed[5], a defender or a
    // midfielder.
    static constexpr std::string_view allowed[opponentSquadSize] = {"G", "D", "D", "D", "D", "DM", "M",
                                                                   "M", "MA", "A", "A", "AD", "MD"};
    for (int i = 1; i <= opponentSquadSize; ++i)
        if (allowed[i - 1].find(pos[i]) == std::string_view::npos)
            return r.failAt(lineOf(s, &pos[i]), std::string("position '") + pos[i] + "' cannot stand " +
                                                    std::to_string(i) + " in an opponent's team");
    // Places 6 and 9 change together. D and M make 5-3-2 with midfielders at 7, 8 and 9; M and A
    // make 4-3-3 with midfielders at 6, 7 and 8. The midfield count is therefore 3 either way, and
    // the bench places 12 and 13 count for nothing.
    if ((pos[6] == defender) != (pos[9] == midfielder))
        return r.failAt(lineOf(s, &pos[9]), "the opponent's formation is neither 4-3-3 nor 5-3-2");
    const int defenders = pos[6] == defender ? 5 : 4;
    const int attackers = pos[9] == attacker ? 3 : 2;
    if (s.opponentAttackers != attackers || s.opponentMidfielders != 3 || s.opponentDefenders != defenders)
        return r.failAt(lineOf(s, &s.opponentAttackers), "the opponent's position counts are not those of his team");
    return true;
}

// Every club once, named; each division's results add up; each club has
// played the league weeks completed (after week w, w games; the cup week
// that follows comes before week w + 1).
bool checkLeague(LineReader& r, const GameState& s) {
    // In league week 5 four games have been played. In the cup week after it week is still 5, but
    // the fifth game is done.
    const int played = s.cupWeek ? s.week : s.week - 1;
    for (int d = 0; d < divisionCount; ++d) {
        int64_t goalsFor = 0, goalsAgainst = 0, won = 0, lost = 0, drawn = 0;
        for (int t = 1; t <= clubsPerDivision; ++t) {
            const Team& c = s.teams[d][t];
            if (c.name.empty()) return r.failAt(lineOf(s, &c.name), "a club without a name");
            // Looks only at clubs before this one, in earlier divisions or earlier in its own, so
            // each pair is met once and the later club's line is reported.
            for (int e = 0; e < divisionCount; ++e)
                for (int u = 1; u <= clubsPerDivision && (e < d || (e == d && u < t)); ++u) {
                    const Team& other = s.teams[e][u];
                    if (other.name == c.name)
                        return r.failAt(lineOf(s, &c.name),
                                        "the club " + std::string(c.name.view()) + " stands twice in the league");
                    if (other.recordNo == c.recordNo)
                        return r.failAt(lineOf(s, &c.recordNo),
                                        "record number " + std::to_string(c.recordNo) + " is used by two clubs");
                }
            const int games = c.won + c.lost + c.drawn;
            if (games != played)
                return r.failAt(lineOf(s, &c.won), "the club " + std::string(c.name.view()) + " has played " +
                                                       std::to_string(games) + " league games, not " +
                                                       std::to_string(played));
            goalsFor += c.goalsFor;
            goalsAgainst += c.goalsAgainst;
            won += c.won;
            lost += c.lost;
            drawn += c.drawn;
        }
        // Totals that do not balance cannot be laid to one club, so the messages point to the name
        // of the division's first.
        const Name& first = s.teams[d][1].name;
        // League matches stay within a division: a goal for one club is a goal against another,
        // and a win for one is a defeat for another.
        if (goalsFor != goalsAgainst)
            return r.failAt(lineOf(s, &first), "a division whose clubs scored " + std::to_string(goalsFor) +
                                                   " goals but conceded " + std::to_string(goalsAgainst));
        if (won != lost)
            return r.failAt(lineOf(s, &first), "a division with " + std::to_string(won) + " wins but " +
                                                   std::to_string(lost) + " defeats");
        // A drawn match counts for both its clubs, so three draws add 6 and an odd sum cannot come
        // from whole matches.
        if (drawn % 2 != 0) return r.failAt(lineOf(s, &first), "a division with an odd number of draws");
    }
    return true;
}

// The calendar, this week's opponent and the cup: the places in play after
// the rounds played so far, each a club once, the user among them while
// still in; a cup week is one of the seven and the user meets the club
// paired with him, or rests.
bool checkSeasonAndCup(LineReader& r, const GameState& s) {
    const int round = cupRoundAfterWeek(s.week);
    // A reference, not a copy, so that its address leads lineOf to the right line.
    const int16_t& opponent = s.opponentSlot;
    // cupRoundAfterWeek gives 0 for a league week that no cup round follows, which makes the first
    // of the two messages.
    if (s.cupWeek && round != s.cupRound)
        return r.failAt(lineOf(s, &s.cupWeek), round == 0 ? "a cup week after league week " +
                                                                std::to_string(s.week) + ", which has none"
                                                          : "cup round " + std::to_string(s.cupRound) +
                                                                " after league week " + std::to_string(s.week));
    if (s.cupReplay && !s.cupWeek) return r.failAt(lineOf(s, &s.cupReplay), "a cup replay outside a cup week");
    // The line's range starts at -1 for no opponent and so lets 0 through.
    if (s.opponentSlot == 0) return r.failAt(lineOf(s, &opponent), outOfRange("the opponent's slot", 0, slotValues));
    // The slot alone is not enough, since the same slot number occurs in each division.
    if (s.opponentSlot == s.userSlot && s.opponentDivision == s.userDivision)
        return r.failAt(lineOf(s, &opponent), "the user's club plays itself");
    // Having no opponent, -1, is left for a cup week in which the user rests.
    if (!s.cupWeek && (s.opponentSlot == -1 || s.opponentDivision != s.userDivision))
        return r.failAt(lineOf(s, &opponent), "a league week without an opponent from the user's division");
    // The grid is not among the saved values, so it is whatever s held before the load. A grid of
    // zeros offers nothing to compare with, and the fixture test is skipped.
    bool haveGrid = false;
    for (const auto& row : s.FixtureGrid)
        for (int16_t w : row) haveGrid = haveGrid || w != 0;
    if (!s.cupWeek && haveGrid) {
        // The fixtures say whom the user meets this week, and where.
        auto fixture = std::make_unique<GameState>(s);
        // This overwrites the opponent and the ground, so it works on a copy and its answers are
        // compared with the saved ones.
        setLeagueOpponent(*fixture, s.week);
        if (fixture->opponentSlot != s.opponentSlot)
            return r.failAt(lineOf(s, &opponent), "the fixtures of week " + std::to_string(s.week) +
                                                      " pair the user with slot " +
                                                      std::to_string(fixture->opponentSlot) + ", not " +
                                                      std::to_string(s.opponentSlot));
        if (fixture->homeMatch != s.homeMatch)
            return r.failAt(lineOf(s, &s.homeMatch), "the fixtures of week " + std::to_string(s.week) +
                                                         " play the user's match at the other ground");
    }

    int played = 0;
    if (s.cupWeek) {
        // The round of a cup week is still open: cup round 3 means two rounds played.
        played = s.cupRound - 1;
    } else {
        // Counts the earlier league weeks that a cup round followed. In a league week cupRound
        // must name the last round played; before the first one it is not compared.
        for (int w = 1; w < s.week; ++w) played += cupRoundAfterWeek(w) != 0;
        if (played > 0 && s.cupRound != played)
            return r.failAt(lineOf(s, &s.cupRound), "cup round " + std::to_string(s.cupRound) + " after " +
                                                        std::to_string(played) + " rounds played");
    }
    // Two places for each tie of the coming round, or a single one once the last round is over.
    // The places in play stand at the front, so those beyond filled must be empty.
    const int filled = played >= cupRounds ? 1 : 2 * cupTies(played + 1);
    int userPlace = 0;
    for (int i = 1; i <= cupPlaces; ++i) {
        const ClubRef& c = s.cupEntrants[i];
        if (i > filled) {
            if (!isEmptyPlace(c))
                return r.failAt(lineOf(s, &c), "cup place " + std::to_string(i) + " is taken, but only " +
                                                   std::to_string(filled) + " are in play");
            continue;
        }
        if (!isClubRef(c)) return r.failAt(lineOf(s, &c), "cup place " + std::to_string(i) + " is empty, but it is in play");
        for (int j = 1; j < i; ++j)
            if (s.cupEntrants[j] == c) return r.failAt(lineOf(s, &c), "a club has two places in the cup");
        // Stays 0 when the user holds no place. The duplicate test above leaves at most one place
        // to find.
        if (c.division == s.userDivision && c.slot == s.userSlot) userPlace = i;
    }
    if (played == 0) {
        // The draw: all of Division Three and the twelve clubs of Division
        // Two below the seeds.
        for (int i = 1; i <= filled; ++i) {
            const ClubRef& c = s.cupEntrants[i];
            bool seed = false;
            // The seeds are slot numbers of division 2 alone: with 5 among them, slot 5 of
            // division 3 is still no seed.
            for (int k = 1; k <= 8; ++k) seed = seed || (c.division == 2 && s.cupSeeds[k] == c.slot);
            if (c.division < 2 || seed)
                return r.failAt(lineOf(s, &c), "a club in the first round of the cup that enters in the second");
        }
    }
    // Before the first round a user may be in the cup without a place, as the seeds and the upper
    // divisions enter later. After the last round the flag is not compared.
    if (s.userInCup && played >= 1 && played < cupRounds && userPlace == 0)
        return r.failAt(lineOf(s, &s.userInCup), "the user is still in the cup but has no place in it");

    if (s.cupWeek) {
        const int n = cupTies(s.cupRound);
        const bool inRound = s.userInCup && userPlace >= 1 && userPlace <= 2 * n;
        if (!inRound && s.opponentSlot != -1)
            return r.failAt(lineOf(s, &opponent), "a cup opponent for a user who is not in this round");
        if (inRound) {
            // The first n places meet the second n in order: with n = 4, place 2 meets place 6 and
            // place 7 meets place 3.
            const ClubRef partner = s.cupEntrants[userPlace <= n ? userPlace + n : userPlace - n];
            if (s.opponentSlot != partner.slot || s.opponentDivision != partner.division)
                return r.failAt(lineOf(s, &opponent), "the cup opponent is not the club drawn against the user");
        }
        if (s.cupReplay && !inRound)
            return r.failAt(lineOf(s, &s.cupReplay), "a replay for a user who is not in this round");
        // A replay follows a draw, so the saved goals must be level.
        if (s.cupReplay && s.userGoals != s.opponentGoals)
            return r.failAt(lineOf(s, &s.cupReplay), "a replay after a tie that was not drawn");
    }
    for (int k = 1; k <= 8; ++k)
        for (int j = 1; j < k; ++j)
            if (s.cupSeeds[j] == s.cupSeeds[k])
                return r.failAt(lineOf(s, &s.cupSeeds[k]), "the cup seed " + std::to_string(s.cupSeeds[k]) + " stands twice");
    return true;
}

// The money: crowds within the ground, a loan only as the bank makes them.
bool checkMoney(LineReader& r, const GameState& s) {
    // The lines' own ranges stop at the largest ground there can be; these two tests use the
    // ground the user has now.
    if (s.supporters > s.groundCapacity)
        return r.failAt(lineOf(s, &s.supporters), "more supporters than the ground holds");
    if (s.attendance > s.groundCapacity) return r.failAt(lineOf(s, &s.attendance), "a crowd larger than the ground");
    const struct {
        // A reference, so that &l.amount below is the address of the field in s. A copy would
        // stand on no line.
        const int32_t& amount;
        const char* what;
    } loans[] = {{s.currentLoan, "the current loan"}, {s.pendingLoan, "the pending loan"}, {s.loansReceived, "the loans received"}};
    // 0 stands for no loan and is passed before isLoan is asked, as the bank's formula does not
    // yield it.
    for (const auto& l : loans)
        if (l.amount != 0 && !isLoan(l.amount))
            return r.failAt(lineOf(s, &l.amount), std::string(l.what) + " of " + std::to_string(l.amount) +
                                                      " is no loan the bank makes");
    // A pending loan of 860000 goes with a repayment of 860000 / 400 x 11 = 23650 a week; without
    // a pending loan the repayment must be 0.
    if (s.pendingRepayment != (s.pendingLoan == 0 ? 0 : loanRepayment(s.pendingLoan)))
        return r.failAt(lineOf(s, &s.pendingRepayment), "a pending repayment that does not go with the pending loan");
    if (s.pendingLoan != 0 && s.repaymentsLeft != loanRepaymentWeeks)
        return r.failAt(lineOf(s, &s.repaymentsLeft), "a loan granted this week with repayments already taken");
    // Four rejected bids are within the line's range, but only with the market closed.
    if (s.marketOpen && s.dealsThisWeek > 3)
        return r.failAt(lineOf(s, &s.marketOpen), "the market open after four rejected bids");
    for (int k = 1; k <= 4; ++k)
        if (s.form[k] == 2) return r.failAt(lineOf(s, &s.form[k]), "a form entry of 2 (a result is 3, 1 or 0)");
    if (s.gameOver) return r.failAt(lineOf(s, &s.gameOver), "the game is over");
    return true;
}

bool checkChairman(LineReader& r, const GameState& s) {
    for (int i = 1; i <= 3; ++i)
        if (!isChairmanLine(i, s.chairmanLines[i].view()))
            return r.failAt(lineOf(s, &s.chairmanLines[i]), "the chairman's line " + std::to_string(i) + " is none of his remarks");
    return true;
}

// Reads each value into the state, in the walk's order, and makes the
// reader's checks at the walk's checkpoints. After the first refusal the
// rest of the walk does nothing.
class FieldReader {
public:
    // s must be the state that saveFields walks, since the checks look in s_ for the values the
    // walk has just stored.
    FieldReader(LineReader& r, GameState& s) : r_(r), s_(s) {}

    void constant(int v, const char* what) {
        int64_t read = 0;
        // The range holds the one number v, so reading it is the whole test and the value is
        // dropped.
        r_.number(read, what, {v, v});
    }
    template <class T>
    void number(T& field, const char* what, Range range, SquadRange = {}) {
        r_.value(field, what, range);
    }
    template <int N>
    void text(PString<N>& field, const char* what) {
        r_.text(field, what);
    }
    void character(char& field, const char* what) { r_.character(field, what); }
    void position(char& field, const char* what) {
        r_.character(field, what);
        // ok() comes first because after a refusal field still holds a letter that was not read
        // from this line. A blank passes, as the opponent may not have been named yet.
        if (r_.ok() && !isPosition(field) && field != ' ')
            r_.fail(std::string("position '") + field + "' is not G, D, M or A");
    }
    void clubRef(ClubRef& field, const char* what, bool emptyAllowed) { readClubRef(r_, field, emptyAllowed, what); }
    void checkpoint(Checkpoint point, int i) {
        // After a refusal the state is only partly filled, and a check would judge values left
        // from before.
        if (!r_.ok()) return;
        switch (point) {
            // The checks' results can be dropped here: a refusal is remembered in r_, which stops
            // the reading.
            case Checkpoint::teamCounts: checkTeamCounts(r_, s_); break;
            case Checkpoint::squadSlot: checkSquadSlot(r_, s_, i); break;
            case Checkpoint::squad: checkSquadSize(r_, s_); break;
            case Checkpoint::listSlot: checkListSlot(r_, s_, i); break;
            case Checkpoint::listedPlayers: checkListedPlayers(r_, s_); break;
            case Checkpoint::listCounts: checkListCounts(r_, s_); break;
        }
    }

private:
    LineReader& r_;
    GameState& s_;
};

}  // namespace

// Reads straight into s, so after a false result s holds a mixture of new and old values. Only a
// true result makes it fit for use.
bool parseSaveText(const std::string& text, GameState& s, LoadError& error) {
    LineReader r(text, error);
    FieldReader fields(r, s);
    savefile::saveFields(fields, s);
    if (!r.ok()) return false;
    if (!r.atEnd()) {
        error.line = saveFileLines + 1;
        error.what = "extra lines after the last value";
        return false;
    }
    // These need the whole file: checkLeague, for one, compares the clubs with the week and the
    // cup week flag, which stand after them. The order decides which message is given when several
    // would apply.
    if (!checkChairman(r, s) || !checkOpponentSquad(r, s) || !checkSeasonAndCup(r, s) || !checkLeague(r, s) ||
        !checkMoney(r, s))
        return false;
    // What the file does not hold.
    for (int rec = 1; rec <= teamRecordCount; ++rec)
        for (int k = 16; k <= 20; ++k) s.listedNameUsed[rec][k] = false;
    // Without this the two would keep whatever s held before the load.
    s.menuChoice = 1;
    s.sacked = false;
    return true;
}

bool loadSaveFile(const char* path, GameState& s, LoadError& error) {
    std::string text, why;
    if (!readSaveBytes(path, text, why)) {
        error.line = 0;
        error.what = why;
        return false;
    }
    return parseSaveText(text, s, error);
}

}  // namespace pm
