// make_league_data: turns the text sources of the league (data/teams.txt and
// data/fixtures.txt) into the game's binary data files Teams.Dat and
// Fixtures.Dat. Every fault in the sources is reported as FILE:LINE: message
// and nothing is written, so a bad edit stops the build instead of reaching
// the game.
//
//   make_league_data --teams FILE --fixtures FILE --out DIR
//   make_league_data --circle        prints the circle-method grid
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "state/league_files.h"

namespace {

using pm::TeamRecord;

// One grid serves every division. With 20 slots, each meeting the 19 others once, a round takes 19
// weeks of 10 matches; weeks is also the size of the circle in circleGrid.
constexpr int slots = 20;
constexpr int weeks = slots - 1;

// The title must match the text after "block" exactly, and the club count is exact, not a maximum.
struct Block {
    const char* title;
    int clubs;
};
// The order is the order required in the source file, since TeamsParser walks this table by index
// as block lines arrive.
constexpr Block blocks[] = {{"Premier League", 22}, {"Division One", 24}, {"Division Two", 24}, {"Division Three", 22}};

// Gathers the faults of one source file instead of stopping at the first, so a single run shows as
// many as possible. The count decides later whether output is written.
class Faults {
public:
    explicit Faults(std::string file) : file_(std::move(file)) {}
    void add(int line, const std::string& message) {
        // Counting goes on after printing stops: 25 faults are shown, the 26th prints one closing
        // notice, and later ones only raise the total.
        ++count_;
        if (count_ <= 25) std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), line, message.c_str());
        if (count_ == 26) std::fprintf(stderr, "%s: more faults follow\n", file_.c_str());
    }
    int count() const { return count_; }

private:
    std::string file_;
    int count_ = 0;
};

// The carriage return counts as a blank, so files with Windows line ends read the same. Text of
// blanks alone gives an empty string; otherwise "  ab " has b = 2 and e = 3, which makes a length
// of 2.
std::string trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// The lines of a source file without comments or surrounding blanks, with
// their line numbers; blank lines are left out.
bool readLines(const std::string& path, std::vector<std::pair<int, std::string>>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before anything is skipped, so the numbers match those an editor shows.
        ++n;
        // A hash starts a comment wherever it stands, so no name can contain one.
        auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::string t = trim(line);
        if (!t.empty()) out.emplace_back(n, t);
    }
    return true;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// A name as the game stores it: 1 to 15 printable ASCII characters.
bool checkName(Faults& f, int line, const std::string& what, const std::string& name) {
    if (name.empty()) {
        f.add(line, what + " has no name");
        return false;
    }
    // Bytes are taken as unsigned, so an accented letter in UTF-8, whose bytes are all above 127,
    // is refused here. From then on one byte is one character, which the length check below relies
    // on.
    for (unsigned char c : name)
        if (c < 32 || c > 126) {
            f.add(line, what + " " + quoted(name) + " holds a character that is not plain printable ASCII");
            return false;
        }
    if (name.size() > 15) {
        f.add(line, what + " " + quoted(name) + " is " + std::to_string(name.size()) +
                        " characters long; a name holds at most 15");
        return false;
    }
    return true;
}

// Accepts a decimal number only if the whole text is used up: "12" passes, "12x" and "x" do not. A
// number too large for long is clamped by strtol and still returns true, so callers must check the
// range or compare with an expected value.
bool parseInt(const std::string& s, long& value) {
    if (s.empty()) return false;
    char* end = nullptr;
    value = std::strtol(s.c_str(), &end, 10);
    return *end == '\0';
}

// ---- Teams ---------------------------------------------------------------

struct ClubDraft {
    // The line of the club's opening, used for faults about something absent, which has no line of
    // its own.
    int line = 0;
    TeamRecord record;
    bool haveColour = false;
    int players = 0;  // player names read so far
    // Kept per club, so the same player name may appear in two different clubs.
    std::set<std::string> names;
};

// Reads the team source one line at a time and builds a record per club. Lines must arrive in file
// order, followed by one call of finish, because a club or block is closed only by the next one or
// by the end. Broken rules go to Faults and parsing carries on, so the records are meant for use
// only when no fault was counted.
class TeamsParser {
public:
    explicit TeamsParser(Faults& f) : f_(f) {}

    void line(int n, const std::string& text) {
        std::string word = text.substr(0, text.find_first_of(" \t"));
        // A line of one word has no rest; "club  Bury" splits into "club" and "Bury" with the
        // extra blanks removed.
        std::string rest = word.size() < text.size() ? trim(text.substr(word.size())) : std::string();
        long number = 0;
        if (word == "block") {
            startBlock(n, rest);
        } else if (word == "club") {
            startClub(n, rest);
        } else if (word == "colour") {
            colour(n, rest);
        } else if (parseInt(word, number)) {
            player(n, number, rest);
        } else {
            f_.add(n, "expected \"block NAME\", \"club NAME\", \"colour N\" or a numbered player name, found " + quoted(text));
        }
    }

    void finish(int lastLine) {
        endClub(lastLine);
        endBlock(lastLine);
        if (blockIndex_ < static_cast<int>(std::size(blocks)) - 1) {
            // Starts after the last block seen: ending in the second block reports the third and
            // fourth, and a file without any block reports all four.
            for (int b = blockIndex_ + 1; b < static_cast<int>(std::size(blocks)); ++b)
                f_.add(lastLine, std::string("block ") + blocks[b].title + " is missing");
        }
    }

    const std::vector<TeamRecord>& records() const { return records_; }

private:
    void startBlock(int n, const std::string& title) {
        // The previous club and block are closed while blockIndex_ and blockClubs_ still describe
        // them; resetting first would check the wrong count.
        endClub(n);
        endBlock(n);
        int next = blockIndex_ + 1;
        if (next >= static_cast<int>(std::size(blocks))) {
            f_.add(n, "a fifth block " + quoted(title) + "; the league has four");
        } else if (title != blocks[next].title) {
            f_.add(n, "block " + quoted(title) + " where block " + quoted(blocks[next].title) + " comes next");
        }
        // Moves on even after a wrong title, so one misspelt block gives one fault and the next is
        // still compared with its own entry.
        blockIndex_ = next;
        blockLine_ = n;
        blockClubs_ = 0;
    }

    void endBlock(int n) {
        // Covers both ends: no block yet (-1), and an index past the table after a surplus block,
        // which has no club count to compare with.
        if (blockIndex_ < 0 || blockIndex_ >= static_cast<int>(std::size(blocks))) return;
        const Block& b = blocks[blockIndex_];
        if (blockClubs_ != b.clubs)
            f_.add(blockLine_, std::string("block ") + b.title + " has " + std::to_string(blockClubs_) + " clubs; it needs exactly " +
                                   std::to_string(b.clubs));
        (void)n;
    }

    void startClub(int n, const std::string& name) {
        endClub(n);
        if (blockIndex_ < 0) f_.add(n, "club " + quoted(name) + " before the first block line");
        // Counted whether or not the name is good, so a bad name does not also bring a fault about
        // the number of clubs.
        ++blockClubs_;
        club_ = ClubDraft{};
        club_.line = n;
        open_ = true;
        // Only valid names are remembered, so two clubs without a name are not also reported as
        // duplicates. The map is never cleared, which makes club names unique across all blocks.
        if (checkName(f_, n, "club", name)) {
            // emplace leaves an existing entry alone, so the line reported is that of the first
            // use.
            auto [it, fresh] = clubLines_.emplace(name, n);
            if (!fresh) f_.add(n, "club name " + quoted(name) + " is already used on line " + std::to_string(it->second));
        }
        club_.record.clubName = std::string_view(name);
    }

    void colour(int n, const std::string& value) {
        if (!open_) {
            f_.add(n, "colour line outside a club");
            return;
        }
        if (club_.haveColour) f_.add(n, "a second colour for the same club");
        if (club_.players > 0) f_.add(n, "the colour comes before the player names");
        // Set before the value is examined, so a faulty colour is not reported again as missing
        // when the club closes.
        club_.haveColour = true;
        long c = 0;
        if (!parseInt(value, c)) {
            f_.add(n, "colour " + quoted(value) + " is not a number");
        } else if (c < 0 || c > 15) {
            f_.add(n, "colour " + value + " is not a text colour (0 to 15)");
        } else if (c == 7 || c == 15) {
            f_.add(n, "colour " + value + (c == 7 ? " (light grey)" : " (white)") +
                          " cannot be read on the game's light grey boxes");
        }
        // Runs after a fault too; the mask then merely keeps the stored value within 0 to 15, and
        // the fault stops the output.
        club_.record.colour = static_cast<int16_t>(c & 0x0F);
    }

    void player(int n, long number, const std::string& name) {
        if (!open_) {
            f_.add(n, "player name outside a club");
            return;
        }
        // Numbers in the source are only checked, never used as an index: the name goes to the
        // next place in order. Lines numbered 1, 2, 2, 4 therefore give a single fault, and the
        // fourth name still lands in place 4.
        int expected = club_.players + 1;
        if (number != expected) {
            f_.add(n, expected > 14 ? "a club has 14 player names; found player " + std::to_string(number)
                                    : "player " + std::to_string(number) + " where player " + std::to_string(expected) + " comes next");
            if (expected > 14) return;
        }
        // The place is taken before the name is looked at, so an invalid name does not put the
        // numbering of the following lines out.
        club_.players = expected;
        if (name == "-") {
            if (expected != 14)
                f_.add(n, "only player 14 may be left empty (\"14 -\"); players 1 to 13 are the squad");
            // An empty place is stored as fifteen blanks and still counts towards the 14. The
            // early return keeps "-" out of the name checks and out of the set of names.
            club_.record.playerName[expected] = pm::Name::spaces(15);
            return;
        }
        if (!checkName(f_, n, "player " + std::to_string(expected), name)) return;
        if (!club_.names.insert(name).second) f_.add(n, "player name " + quoted(name) + " appears twice in this club");
        club_.record.playerName[expected] = std::string_view(name);
    }

    void endClub(int n) {
        // With no club open this does nothing, so block, club and finish can all call it without
        // asking first.
        if (!open_) return;
        open_ = false;
        std::string which = "club " + quoted(std::string(club_.record.clubName.view()));
        if (!club_.haveColour) f_.add(club_.line, which + " has no colour line");
        if (club_.players < 14)
            f_.add(club_.line, which + " has " + std::to_string(club_.players) +
                                   " player names; it needs 14 (write \"14 -\" for a club of 13 players)");
        // The record is added even when it has faults, so records_ holds one entry per club line,
        // in file order.
        records_.push_back(club_.record);
        (void)n;
    }

    // Held by reference, so the Faults object must outlive the parser; main declares it first.
    Faults& f_;
    int blockIndex_ = -1;
    int blockLine_ = 0;
    int blockClubs_ = 0;
    bool open_ = false;
    ClubDraft club_;
    std::map<std::string, int> clubLines_;
    std::vector<TeamRecord> records_;
};

// ---- Fixtures --------------------------------------------------------------

using Grid = std::vector<std::vector<int>>;  // [1..20][1..20], index 0 unused

// Row is the home slot, column the away slot, and the value the week. The 19 weeks of 10 matches
// fill 190 cells; the diagonal and the reverse of each pairing stay 0.
Grid circleGrid() {
    // Slot 20 stays put and meets slot w in week w, at home in odd weeks.
    // The other nineteen stand on a circle; in week w slot (w - 1 + k) meets
    // slot (w - 1 - k) (mod 19, counted from 0) for k = 1 to 9, the second one
    // at home when k is odd. Every slot then alternates home and away with at
    // most one break, and slots 1 and 20 with none.
    Grid g(slots + 1, std::vector<int>(slots + 1, 0));
    for (int w = 1; w <= weeks; ++w) {
        int r = w - 1;
        for (int k = 0; k < slots / 2; ++k) {
            int home, away;
            // The fixed slot's match: in week 1 slot 20 is at home to slot 1, so g[20][1] = 1; in
            // week 2 the swap puts slot 2 at home to slot 20.
            if (k == 0) {
                home = slots;
                away = r + 1;
                if (w % 2 == 0) std::swap(home, away);
            } else {
                home = (r + k) % weeks + 1;
                // Adding weeks keeps the left side from going negative, since % would then give a
                // negative result. In week 1 with k = 1, r is 0: the pair is slot 2 and slot (0 -
                // 1 + 19) % 19 + 1 = 19, and the swap puts slot 19 at home.
                away = (r - k + weeks) % weeks + 1;
                if (k % 2 == 1) std::swap(home, away);
            }
            g[static_cast<std::size_t>(home)][static_cast<std::size_t>(away)] = w;
        }
    }
    return g;
}

// Works in two stages: first the shape of the text, then the rules of a season, which are looked
// at only if the shape has no faults. Returns true only when f holds no fault at all, including
// any added before the call.
bool parseFixtures(Faults& f, const std::vector<std::pair<int, std::string>>& lines, Grid& g, int lastLine) {
    // Sized and zeroed up front, so a value that is refused leaves a 0 in its cell.
    g.assign(slots + 1, std::vector<int>(slots + 1, 0));
    // Remembers where each row stood, so that the season checks can still point at a source line.
    std::vector<int> rowLine(slots + 1, 0);
    int row = 0;
    for (const auto& [n, text] : lines) {
        ++row;
        // Stops at the first surplus row. As row is then 21, the check for too few rows after the
        // loop stays quiet.
        if (row > slots) {
            f.add(n, "more than 20 rows; the grid has 20 rows of 20 weeks");
            break;
        }
        rowLine[static_cast<std::size_t>(row)] = n;
        std::istringstream in(text);
        std::string tok;
        int col = 0;
        bool first = true;
        while (in >> tok) {
            // Only the first word may be a label. It is optional and does not count as a column,
            // but when present it must match the row's position: "3:" is right only on the third
            // row.
            if (first && tok.back() == ':') {  // the row's own "slot:" label
                first = false;
                long label = 0;
                if (!parseInt(tok.substr(0, tok.size() - 1), label) || label != row)
                    f.add(n, "row " + std::to_string(row) + " is labelled " + quoted(tok));
                continue;
            }
            first = false;
            // Every word counts, readable or not, so the total below speaks of how many there
            // were; those past column 20 are counted but not stored.
            ++col;
            long v = 0;
            if (!parseInt(tok, v)) {
                f.add(n, "row " + std::to_string(row) + ": " + quoted(tok) + " is not a number");
            } else if (col <= slots) {
                if (v < 0 || v > weeks) f.add(n, "row " + std::to_string(row) + ", column " + std::to_string(col) + ": week " + tok + " is not 0 to 19");
                else g[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = static_cast<int>(v);
            }
        }
        if (col != slots) f.add(n, "row " + std::to_string(row) + " has " + std::to_string(col) + " numbers; every row has 20");
    }
    if (row < slots) f.add(lastLine, "the grid has " + std::to_string(row) + " rows; it needs 20");
    // A missing row or number would otherwise set off a string of misleading faults, such as slots
    // that never meet.
    if (f.count() > 0) return false;

    auto at = [&](int i, int j) { return g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; };
    for (int i = 1; i <= slots; ++i)
        if (at(i, i) != 0) f.add(rowLine[static_cast<std::size_t>(i)], "slot " + std::to_string(i) + " meets itself in week " + std::to_string(at(i, i)) + "; the diagonal is 0");
    for (int i = 1; i <= slots; ++i)
        for (int j = i + 1; j <= slots; ++j) {
            // Each pair is looked at once, with j above i, in both directions. Exactly one of the
            // two cells may hold a week: 3 and 0 is right, 3 and 12 means two meetings, 0 and 0
            // none.
            if (at(i, j) != 0 && at(j, i) != 0)
                f.add(rowLine[static_cast<std::size_t>(j)], "slots " + std::to_string(i) + " and " + std::to_string(j) + " meet twice (weeks " +
                                                                std::to_string(at(i, j)) + " and " + std::to_string(at(j, i)) + ")");
            if (at(i, j) == 0 && at(j, i) == 0)
                f.add(rowLine[static_cast<std::size_t>(i)], "slots " + std::to_string(i) + " and " + std::to_string(j) + " never meet");
        }
    for (int w = 1; w <= weeks; ++w) {
        // Counts how often each slot plays in week w, home or away; a sound week has 1 for every
        // slot. A slot in two cells of the same week shows as 2.
        std::vector<int> seen(slots + 1, 0);
        int cells = 0;
        for (int i = 1; i <= slots; ++i)
            for (int j = 1; j <= slots; ++j)
                if (at(i, j) == w && i != j) {
                    ++cells;
                    ++seen[static_cast<std::size_t>(i)];
                    ++seen[static_cast<std::size_t>(j)];
                }
        for (int s = 1; s <= slots; ++s) {
            int times = seen[static_cast<std::size_t>(s)];
            if (times != 1)
                f.add(rowLine[static_cast<std::size_t>(s)], "week " + std::to_string(w) + (times == 0 ? " leaves slot " + std::to_string(s) + " without a match"
                                                                                                   : " gives slot " + std::to_string(s) + " " + std::to_string(times) + " matches"));
        }
        if (cells != slots / 2 && f.count() == 0)
            f.add(lastLine, "week " + std::to_string(w) + " has " + std::to_string(cells) + " matches; every week has 10");
    }
    return f.count() == 0;
}

// The "slot:" labels and blank-separated numbers are the form parseFixtures reads, so this output
// can serve as a fixtures source.
void printGrid(const Grid& g) {
    for (int i = 1; i <= slots; ++i) {
        std::printf("%2d:", i);
        for (int j = 1; j <= slots; ++j) std::printf(" %2d", g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
        std::printf("\n");
    }
}

// ---- Output ----------------------------------------------------------------

// Writes through a temporary file and a rename, so a failed run leaves no
// half-written file behind for the game to find. The bytes can still be in
// the stream's buffer after the last write: a full disk shows only when they
// are flushed and the file closed, so both are checked before the rename.
// On failure says why on standard error, removes the temporary file and
// leaves any earlier file at `path` as it was.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary file stands in the same directory as the target, so the rename does not have
    // to cross file systems.
    const std::string tmp = path + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "make_league_data: %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    written = written && std::fflush(out) == 0;
    // The reason is saved at once, because the fclose that follows may change errno.
    int error = written ? 0 : errno;
    // The file is closed even after a failed write, but a failure here counts only if there was
    // none before, so the first cause is the one reported.
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(tmp.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        // By now the reason is held in error, so whatever remove does to errno cannot alter the
        // message.
        std::remove(tmp.c_str());
        std::fprintf(stderr, "make_league_data: %s: %s\n", path.c_str(), std::strerror(error));
    }
    return written;
}

int usage() {
    std::fprintf(stderr, "usage: make_league_data --teams FILE --fixtures FILE --out DIR\n       make_league_data --circle\n");
    // Sets wrong arguments apart from the 1 that main returns for faulty data or a failed write.
    return 64;
}

}  // namespace

// Both sources are read and checked before anything is decided, so one run reports the faults of
// both. Output starts only when the joint count is zero.
int main(int argc, char** argv) {
    std::string teamsPath, fixturesPath, outDir;
    for (int a = 1; a < argc; ++a) {
        std::string_view arg = argv[a];
        // Takes effect as soon as it is reached: arguments after it are not looked at, and no
        // files are needed.
        if (arg == "--circle") {
            printGrid(circleGrid());
            return 0;
        }
        // Every other option takes a value, so this check keeps the ++a below within argv; an
        // option standing last ends in the usage text.
        if (a + 1 >= argc) return usage();
        if (arg == "--teams") teamsPath = argv[++a];
        else if (arg == "--fixtures") fixturesPath = argv[++a];
        else if (arg == "--out") outDir = argv[++a];
        else return usage();
    }
    if (teamsPath.empty() || fixturesPath.empty() || outDir.empty()) return usage();

    int faults = 0;

    std::vector<std::pair<int, std::string>> teamLines;
    Faults teamFaults(teamsPath);
    TeamsParser teams(teamFaults);
    if (!readLines(teamsPath, teamLines)) {
        std::fprintf(stderr, "%s: cannot be read\n", teamsPath.c_str());
        // A file that cannot be opened counts as one fault, which is enough to stop the output
        // while the other file is still checked.
        ++faults;
    } else {
        for (const auto& [n, text] : teamLines) teams.line(n, text);
        teams.finish(teamLines.empty() ? 1 : teamLines.back().first);
        faults += teamFaults.count();
    }

    std::vector<std::pair<int, std::string>> fixtureLines;
    Faults fixtureFaults(fixturesPath);
    Grid grid;
    if (!readLines(fixturesPath, fixtureLines)) {
        std::fprintf(stderr, "%s: cannot be read\n", fixturesPath.c_str());
        ++faults;
    } else {
        parseFixtures(fixtureFaults, fixtureLines, grid, fixtureLines.empty() ? 1 : fixtureLines.back().first);
        faults += fixtureFaults.count();
    }

    // The grid is still empty if the fixtures could not be opened, so the indexing further down
    // depends on this return.
    if (faults > 0) {
        std::fprintf(stderr, "make_league_data: %d fault%s in the league data; Teams.Dat and Fixtures.Dat were not written\n", faults,
                     faults == 1 ? "" : "s");
        return 1;
    }

    // Flattens the grid row by row without the unused index 0: 400 values, home slot first, so the
    // match of slot 1 at home to slot 2 is at index 1 and that of slot 2 at home to slot 1 at
    // index 20.
    std::vector<int16_t> values;
    for (int i = 1; i <= slots; ++i)
        for (int j = 1; j <= slots; ++j) values.push_back(static_cast<int16_t>(grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]));
    const std::string teamsOut = outDir + "/Teams.Dat";
    const std::string fixturesOut = outDir + "/Fixtures.Dat";
    // Each file is put in place whole or not at all; writeFile says which failed.
    if (!writeFile(teamsOut, pm::encodeTeamsFile(teams.records()))) return 1;
    if (!writeFile(fixturesOut, pm::encodeFixturesFile(values))) return 1;
    return 0;
}
