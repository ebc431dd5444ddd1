#include "rules/save/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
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

bool writeSaveFile(const GameState& s, const char* path, const char*& reason) {
    AtomicFile file;
    if (file.begin(path)) {
        LineWriter w(file);
        writeAll(w, s);
        if (w.finish() && file.commit()) {
            reason = "";
            return true;
        }
    }
    reason = describe(file.error());
    return false;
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
    if (!writeSaveFile(g.state, saveFileName, reason)) {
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

    bool integer(long& v, long lo, long hi, const char* what) {
        std::string_view s;
        if (!next(s)) return false;
        std::size_t i = 0;
        bool negative = false;
        if (i < s.size() && s[i] == '-') {
            negative = true;
            ++i;
        }
        if (i >= s.size() || s.size() - i > 11) return fail(std::string("not a number where ") + what + " is needed");
        long magnitude = 0;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return fail(std::string("not a number where ") + what + " is needed");
            magnitude = magnitude * 10 + (s[i] - '0');
        }
        v = negative ? -magnitude : magnitude;
        if (v < lo || v > hi)
            return fail(std::string(what) + " out of range (" + std::to_string(v) + " is not within " +
                        std::to_string(lo) + ".." + std::to_string(hi) + ")");
        return true;
    }
    template <class T>
    bool value(T& out, const char* what, long lo = -32768, long hi = 32767) {
        long v = 0;
        if (!integer(v, lo, hi, what)) return false;
        out = static_cast<T>(v);
        return true;
    }
    bool money(int32_t& out, const char* what) { return value(out, what, -2147483648L, 2147483647L); }
    bool flag(bool& out, const char* what) {
        long v = 0;
        if (!integer(v, 0, 1, what)) return false;
        out = v == 1;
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

bool readPlayer(LineReader& r, Player& p, bool mustBeOccupied, const char* where) {
    r.text(p.name, "a player's name");
    int positionLine = r.line() + 2;
    r.value(p.age, "an age");
    r.character(p.position, "a position");
    for (int16_t* v : {&p.shooting, &p.shootingMax, &p.passing, &p.passingMax, &p.tackling, &p.tacklingMax,
                       &p.keeping, &p.keepingMax, &p.speed, &p.speedMax, &p.morale, &p.aggression, &p.strength,
                       &p.seasonGames, &p.seasonGoals, &p.totalGames, &p.totalGoals})
        r.value(*v, "a player's value");
    r.money(p.price, "a price");
    r.flag(p.transferListed, "a transfer flag");
    r.value(p.injuryWeeks, "injury weeks");
    if (!r.ok()) return false;
    bool empty = isEmptySlot(p);
    if (!empty && !isPosition(p.position))
        return r.failAt(positionLine, std::string("position '") + p.position + "' is not G, D, M or A");
    if (mustBeOccupied && empty) return r.fail(std::string("an empty player in ") + where);
    return true;
}

bool readClubRef(LineReader& r, ClubRef& c, bool emptyAllowed, const char* what) {
    long d = 0, t = 0;
    if (!r.integer(d, emptyAllowed ? -1 : 0, 3, "a division")) return false;
    if (!r.integer(t, emptyAllowed ? -1 : 1, 20, "a slot")) return false;
    if ((d == -1) != (t == -1)) return r.fail(std::string(what) + ": an empty place needs -1 for both division and slot");
    if (t == 0) return r.fail("a slot out of range (0 is not within 1..20)");
    c.division = static_cast<int16_t>(d);
    c.slot = static_cast<int16_t>(t);
    return true;
}

bool readSlot(LineReader& r, int16_t& out, bool noneAllowed, const char* what) {
    long v = 0;
    if (!r.integer(v, noneAllowed ? -1 : 1, 20, what)) return false;
    if (v == 0) return r.fail(std::string(what) + " out of range (0 is not within 1..20)");
    out = static_cast<int16_t>(v);
    return true;
}

}  // namespace

bool parseSaveText(const std::string& text, GameState& s, LoadError& error) {
    LineReader r(text, error);
    long magic = 0;
    if (!r.integer(magic, 1, 1, "the first line (1)")) return false;
    r.flag(s.sponsorBonus, "the sponsor flag");
    for (int i = 1; i <= 3; ++i) r.text(s.chairmanLines[i], "a chairman's line");
    r.money(s.groundWorksCost, "the ground works cost");
    for (int i = 1; i <= opponentSquadSize; ++i) r.text(s.OpponentSquad.name[i], "an opponent's name");
    for (int i = 1; i <= opponentSquadSize; ++i) {
        r.character(s.OpponentSquad.position[i], "an opponent's position");
        char c = s.OpponentSquad.position[i];
        if (r.ok() && !isPosition(c) && c != ' ') return r.fail(std::string("position '") + c + "' is not G, D, M or A");
    }
    for (int16_t* v : {&s.opponentAttackers, &s.opponentMidfielders, &s.opponentDefenders, &s.userAttackers,
                       &s.userMidfielders, &s.userDefenders})
        r.value(*v, "a position count", 0, 11);
    if (!r.ok()) return false;

    int squadStart = r.line() + 1;
    bool gap = false;
    int occupied = 0;
    for (int i = 1; i <= squadSize; ++i) {
        if (!readPlayer(r, s.Squad[i], false, "the squad")) return false;
        bool empty = isEmptySlot(s.Squad[i]);
        if (!empty && gap)
            return r.failAt(squadStart + 23 * (i - 1), "the squad has a gap before slot " + std::to_string(i));
        if (empty) gap = true;
        else ++occupied;
    }
    if (occupied < 11) return r.failAt(squadStart + 23 * occupied, "the squad has " + std::to_string(occupied) + " players, fewer than 11");

    int counts[4] = {};  // G D M A
    for (int i = 1; i <= transferListSize; ++i) {
        if (!readPlayer(r, s.TransferList[i], true, "the transfer list")) return false;
        switch (s.TransferList[i].position) {
            case goalkeeper: ++counts[0]; break;
            case defender: ++counts[1]; break;
            case midfielder: ++counts[2]; break;
            default: ++counts[3]; break;
        }
    }
    for (int i = 1; i <= transferListSize; ++i) readClubRef(r, s.transferOrigin[i], false, "a transfer origin");
    for (int rec = 1; rec <= teamRecordCount; ++rec) {
        r.flag(s.listedNameUsed[rec][14], "a listed-name flag");
        r.flag(s.listedNameUsed[rec][15], "a listed-name flag");
        for (int k = 16; k <= 20; ++k) s.listedNameUsed[rec][k] = false;
    }
    r.value(s.listGoalkeepers, "the goalkeeper count");
    r.value(s.listDefenders, "the defender count");
    r.value(s.listMidfielders, "the midfielder count");
    r.value(s.listAttackers, "the attacker count");
    if (!r.ok()) return false;
    int countsLine = r.line() - 3;
    if (s.listGoalkeepers != 5 || s.listDefenders != 9 || s.listMidfielders != 9 || s.listAttackers != 9)
        return r.failAt(countsLine, "the transfer list counts are not 5, 9, 9, 9 (goalkeepers, defenders, midfielders, attackers)");
    if (counts[0] != 5 || counts[1] != 9 || counts[2] != 9 || counts[3] != 9)
        return r.failAt(countsLine, "the transfer list holds " + std::to_string(counts[0]) + " goalkeepers, " +
                      std::to_string(counts[1]) + " defenders, " + std::to_string(counts[2]) + " midfielders, " +
                      std::to_string(counts[3]) + " attackers instead of 5, 9, 9, 9");

    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) {
            Team& team = s.teams[d][t];
            r.text(team.name, "a club's name");
            for (int16_t* v : {&team.colour, &team.keepingRating, &team.defenseRating, &team.midfieldRating,
                               &team.attackRating, &team.moraleRating, &team.strengthRating, &team.aggressionRating,
                               &team.won, &team.lost, &team.drawn, &team.goalsFor, &team.goalsAgainst})
                r.value(*v, "a club's value");
            r.value(team.recordNo, "a record number", 1, teamRecordCount);
        }
    readSlot(r, s.userSlot, false, "the user's slot");
    readSlot(r, s.opponentSlot, true, "the opponent's slot");
    long reserved = 0;
    r.integer(reserved, 3, 3, "the reserved line (3)");
    r.value(s.week, "the week", 1, seasonWeeks);
    r.value(s.userDivision, "the user's division", 0, 3);
    r.value(s.opponentDivision, "the opponent's division", 0, 3);
    r.value(s.replacedListSlot, "the refreshed list slot", 1, transferListSize);
    r.value(s.trainingDays, "the training days", 0, 3);
    r.flag(s.homeMatch, "the home match flag");
    r.flag(s.cupWeek, "the cup week flag");
    r.flag(s.marketOpen, "the market flag");
    r.value(s.cupRound, "the cup round", 1, 7);
    r.value(s.dealsThisWeek, "the rejected bids");
    r.value(s.userGoals, "the user's goals");
    r.value(s.opponentGoals, "the opponent's goals");
    r.value(s.difficulty, "the difficulty", 1, 4);
    for (int i = 1; i <= 4; ++i) r.value(s.form[i], "a form entry", 0, 3);
    r.money(s.supporters, "the supporters");
    r.money(s.attendance, "the attendance");
    r.money(s.gateReceipts, "the gate receipts");
    r.money(s.groundCapacity, "the ground capacity");
    r.value(s.pendingRepayment, "the pending repayment");
    r.value(s.bankRepayment, "the bank repayment");
    r.value(s.loanRepayment, "the loan repayment");
    r.value(s.repaymentsLeft, "the repayments left", 0, 40);
    r.money(s.interest, "the interest");
    r.value(s.youthInvestment, "the youth investment");
    r.money(s.sponsorship, "the sponsorship");
    r.money(s.bankBalance, "the bank balance");
    r.money(s.groundMaintenance, "the ground maintenance");
    r.money(s.broughtForward, "the balance brought forward");
    r.money(s.feesReceivedPending, "the pending fees received");
    r.money(s.feesPaidPending, "the pending fees paid");
    r.money(s.transferFeesPaid, "the transfer fees paid");
    r.money(s.transferFeesReceived, "the transfer fees received");
    r.money(s.wages, "the wages");
    r.money(s.currentLoan, "the current loan");
    r.money(s.pendingLoan, "the pending loan");
    r.money(s.loansReceived, "the loans received");
    r.flag(s.gameOver, "the game-over flag");
    r.value(s.contractYears, "the contract years", 0, 100);
    r.flag(s.cupReplay, "the cup replay flag");
    for (int i = 1; i <= cupPlaces; ++i) readClubRef(r, s.cupEntrants[i], true, "a cup place");
    r.flag(s.userInCup, "the in-cup flag");
    r.flag(s.userEntersFirstRound, "the first-round flag");
    for (int i = 1; i <= 8; ++i) readSlot(r, s.cupSeeds[i], false, "a cup seed");
    if (!r.ok()) return false;
    if (!r.atEnd()) {
        error.line = saveFileLines + 1;
        error.what = "extra lines after the last value";
        return false;
    }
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
