#include "rules/competitions/end_of_season.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/career/contracts.h"
#include "rules/club/finances.h"
#include "rules/competitions/fixtures.h"
#include "rules/competitions/league_table.h"
#include "app/main_loop.h"
#include "app/season_end.h"
#include "support/playable_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

TEST(SeasonTickets, FallWithTheFinalPlaceAndRiseWithTheDivision) {
    struct Case {
        int division, position, draw;
        int32_t sales;
    };
    const Case cases[] = {
        {0, 1, 0, 34950},  {0, 1, 999, 35949}, {0, 20, 0, 24500}, {1, 1, 0, 23960},
        {2, 10, 5, 13355}, {3, 3, 0, 7880},    {3, 20, 0, 3800},  {3, 20, 999, 4799},
    };
    for (const Case& c : cases) {
        test::ScriptedRandom r;
        r.expect(1000, c.draw);
        EXPECT_EQ(seasonTicketSales(r, c.division, c.position), c.sales) << c.division << "/" << c.position;
        EXPECT_TRUE(r.done());
    }
    // A sum below nothing is replaced by a fresh one before the last draw.
    test::ScriptedRandom r;
    r.expect(1000, 300).expect(1000, 20);
    EXPECT_EQ(seasonTicketSales(r, 0, 60), 300 + 5000 + 20);
}

TEST(SackRule, OnlyTheFinalPlaceDecides) {
    for (int position = 1; position <= 20; ++position) {
        if (position <= 15) {
            test::ScriptedRandom none;  // no draw at all
            EXPECT_FALSE(decideSack(none, position)) << position;
            continue;
        }
        const int range = position >= 19 ? 15 : 4;
        int sacked = 0;
        for (int v = 0; v < range; ++v) {
            test::ScriptedRandom r;
            r.expect(range, v);
            const bool out = decideSack(r, position);
            sacked += out;
            EXPECT_EQ(out, range == 15 ? v != 1 : v == 1) << position << " draw " << v;
        }
        EXPECT_EQ(sacked, range == 15 ? 14 : 1) << position;
    }
}

// Ranks of a division's clubs: rank[k] is the final place of slot k.
using Ranks = Array1<int, clubsPerDivision>;

void setFinalTable(GameState& s, int division, const Ranks& rank) {
    for (int k = 1; k <= clubsPerDivision; ++k) {
        Team& t = s.teams[division][k];
        t.won = static_cast<int16_t>(2 * (21 - rank[k]));  // six points between neighbours
        t.drawn = t.lost = t.goalsFor = t.goalsAgainst = 0;
    }
}

Ranks reversedRanks() {
    Ranks r{};
    for (int k = 1; k <= clubsPerDivision; ++k) r[k] = 21 - k;
    return r;
}

// Every division finishes in reverse slot order, except that the club in
// slot 1 of `division` finishes in `position`.
void setFinalTables(GameState& s, int division, int position) {
    for (int d = 0; d < divisionCount; ++d) setFinalTable(s, d, reversedRanks());
    Ranks r{};
    r[1] = position;
    int next = 20;
    for (int k = 2; k <= clubsPerDivision; ++k) {
        if (next == position) --next;
        r[k] = next--;
    }
    setFinalTable(s, division, r);
}

TEST(PromotionAndRelegation, ThreeUpAndThreeDownBetweenNeighbours) {
    test::TestGame t;
    Game g = t.game();
    test::setUpPlayableGame(g);
    GameState& s = *t.state;
    swapClubs(s, s.userDivision, s.userSlot, 3, 19);
    // Reverse order: slot 20 is 1st, 19 2nd, 18 3rd; slot 3 is 18th, 2 19th,
    // 1 20th. The user's club is 2nd of Division Three.
    for (int d = 0; d < divisionCount; ++d) setFinalTable(s, d, reversedRanks());
    const GameState before = s;

    promoteAndRelegate(s);

    const std::pair<int, int> pairs[] = {{3, 20}, {2, 19}, {1, 18}};  // upper slot, lower slot
    for (int upper = 0; upper < 3; ++upper) {
        const int lower = upper + 1;
        for (auto [down, up] : pairs) {
            EXPECT_EQ(s.teams[upper][down], before.teams[lower][up]) << upper << "/" << down;
            EXPECT_EQ(s.teams[lower][up], before.teams[upper][down]) << lower << "/" << up;
        }
        // Every other club stays where it was.
        for (int k = 4; k <= 17; ++k) EXPECT_EQ(s.teams[upper][k], before.teams[upper][k]);
    }
    for (int k = 1; k <= 17; ++k) EXPECT_EQ(s.teams[3][k], before.teams[3][k]);
    for (int k = 18; k <= 20; ++k) EXPECT_EQ(s.teams[0][k], before.teams[0][k]);
    // The user's club went up into the slot of Division Two's 19th.
    EXPECT_EQ(s.userDivision, 2);
    EXPECT_EQ(s.userSlot, 2);
    EXPECT_EQ(s.teams[2][2].name, before.teams[3][19].name);
}

TEST(NewSeason, PlayersAgeAndFreshenWithoutWrappingRound) {
    test::TestGame t;
    Game g = t.game();
    test::setUpPlayableGame(g);
    GameState& s = *t.state;
    s.week = 39;
    // Values only a hand-edited saved game could hold.
    s.Squad[2].age = INT16_MAX;
    s.Squad[2].strength = INT16_MAX - 5;
    s.Squad[2].injuryWeeks = 0;
    s.Squad[3].strength = 50;
    s.Squad[3].age = 24;
    s.Squad[3].seasonGoals = 7;
    s.Squad[squadSize].age = 3;  // an empty slot ages too

    startNewSeason(s, g.random);

    EXPECT_EQ(s.Squad[2].age, INT16_MAX);
    EXPECT_EQ(s.Squad[2].strength, 99);
    EXPECT_EQ(s.Squad[2].injuryWeeks, 0);
    EXPECT_EQ(s.Squad[3].age, 25);
    EXPECT_GE(s.Squad[3].strength, 70);
    EXPECT_LE(s.Squad[3].strength, 94);
    EXPECT_EQ(s.Squad[3].seasonGoals, 0);
    EXPECT_EQ(s.Squad[squadSize].age, 4);
    EXPECT_EQ(s.week, 1);
}

// A keyboard that keeps a copy of the screen each time a key is read, so a
// test can look at every screen the user was shown.
class RecordingKeyboard final : public Keyboard {
public:
    RecordingKeyboard(test::ScriptedKeyboard& keys, const Screen& screen) : keys_(keys), screen_(screen) {}
    int readKey() override {
        frames.push_back(screen_);
        return keys_.readKey();
    }
    bool keyPressed() override { return keys_.keyPressed(); }

    // The first screen from `from` on that shows text anywhere; -1 if none.
    int find(std::string_view text, int from = 0) const {
        for (int i = from; i < static_cast<int>(frames.size()); ++i)
            for (int y = 1; y <= Screen::height; ++y)
                if (frames[static_cast<std::size_t>(i)].rowText(y).find(text) != std::string::npos) return i;
        return -1;
    }
    const Screen& frame(int i) const { return frames.at(static_cast<std::size_t>(i)); }

    std::vector<Screen> frames;

private:
    test::ScriptedKeyboard& keys_;
    const Screen& screen_;
};

// The game's generator with some ranges pinned to one value.
class PinnedRandom final : public Random {
public:
    explicit PinnedRandom(std::map<int32_t, int32_t> pins) : pins_(std::move(pins)) {}
    int32_t random(int32_t n) override {
        auto it = pins_.find(n);
        return !armed || it == pins_.end() ? base_.random(n) : it->second;
    }
    void seed(uint64_t) override {}
    bool armed = false;  // the pins hold only once armed

private:
    std::map<int32_t, int32_t> pins_;
    GameRandom base_{21};
};

// Logs the range of every draw, so a test sees their order, and hands the
// draw to a pinned generator.
class LoggedRandom final : public Random {
public:
    explicit LoggedRandom(std::map<int32_t, int32_t> pins) : pinned_(std::move(pins)) { pinned_.armed = true; }
    int32_t random(int32_t n) override {
        ranges.push_back(n);
        return pinned_.random(n);
    }
    void seed(uint64_t) override {}
    std::vector<int32_t> ranges;

private:
    PinnedRandom pinned_;
};

// The season closed from the state, the generator and the league files
// alone: no screen is built and no key is read.
TEST(SeasonClose, WorksOutTheMoversTheNewsTheMoneyAndTheVerdict) {
    struct Case {
        int division, position;
        int32_t salesDraw;
        int verdictRange;  // 0: no verdict is drawn
        int32_t verdictDraw;
        SeasonNews news;
        bool sacked;
        int newDivision;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 0, SeasonNews::champions, false, 0},
        {2, 3, 999, 0, 0, SeasonNews::promoted, false, 1},
        {0, 2, 10, 0, 0, SeasonNews::none, false, 0},
        {1, 17, 0, 4, 0, SeasonNews::none, false, 1},
        {1, 18, 500, 4, 1, SeasonNews::relegated, true, 2},
        {0, 19, 0, 15, 0, SeasonNews::relegated, true, 1},
        {3, 20, 0, 15, 1, SeasonNews::none, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "division " << c.division << ", place " << c.position);
        auto state = std::make_unique<GameState>();
        GameState& s = *state;
        GameRandom setUp{3};
        MemoryLeagueFiles files{test::sampleTeamsFile(), test::sampleFixturesFile()};
        test::setUpPlayableGame(s, setUp, files);
        swapClubs(s, s.userDivision, s.userSlot, c.division, 1);
        setFinalTables(s, c.division, c.position);
        s.week = 39;
        s.contractYears = 1;  // runs out with this season
        s.marketOpen = true;
        s.userInCup = false;
        const auto before = std::make_unique<GameState>(s);
        const Name club = s.teams[c.division][1].name;

        LoggedRandom r{{{1000, c.salesDraw}, {15, c.verdictDraw}, {4, c.verdictDraw}}};
        const SeasonEnd end = closeSeason(s, r);

        // The final tables as they stood, read before any club moves.
        EXPECT_EQ(s.teams, before->teams);
        EXPECT_EQ(end.champions, s.teams[0][sortDivision(s, 0)[1]].name);
        for (int upper = 0; upper < 3; ++upper) {
            const DivisionOrder up = sortDivision(s, upper), down = sortDivision(s, upper + 1);
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(end.exchanges[upper].promoted[k], s.teams[upper + 1][down[k]].name) << upper << "/" << k;
                EXPECT_EQ(end.exchanges[upper].relegated[k], s.teams[upper][up[17 + k]].name) << upper << "/" << k;
            }
        }
        EXPECT_EQ(end.division, c.division);
        EXPECT_EQ(end.finalPosition, c.position);
        EXPECT_EQ(end.news, c.news);

        // The cup is drawn first, then the ticket money, then the verdict.
        const std::size_t tail = c.verdictRange ? 2 : 1;
        ASSERT_GT(r.ranges.size(), tail);
        for (std::size_t i = 0; i + tail < r.ranges.size(); ++i) EXPECT_EQ(r.ranges[i], 32) << i;
        EXPECT_EQ(r.ranges[r.ranges.size() - tail], 1000);
        if (c.verdictRange) {
            EXPECT_EQ(r.ranges.back(), c.verdictRange);
        }

        const int d = c.division, p = c.position;
        EXPECT_EQ(end.ticketSales, (5 - d) * (7 - d) * 1000 - 5 * (5 - d) * p * (p + 1) + c.salesDraw);
        EXPECT_EQ(s.bankBalance, before->bankBalance + end.ticketSales);
        EXPECT_EQ(s.gateReceipts, before->gateReceipts + end.ticketSales);
        EXPECT_EQ(end.sacked, c.sacked);
        EXPECT_EQ(s.sacked, c.sacked);
        // A sacked manager's ended contract leads to no offers.
        EXPECT_EQ(s.contractYears, 0);
        EXPECT_EQ(contractHasRunOut(s), !c.sacked);
        EXPECT_EQ(s.opponentSlot, 0);
        EXPECT_FALSE(s.marketOpen);
        EXPECT_TRUE(s.userInCup);
        EXPECT_NE(s.cupEntrants, before->cupEntrants);

        promoteAndRelegate(s);
        EXPECT_EQ(s.userDivision, c.newDivision);
        EXPECT_EQ(s.teams[s.userDivision][s.userSlot].name, club);
    }
}

struct SeasonEndFixture : ::testing::Test {
    test::TestGame tg{13};
    RecordingKeyboard keys{tg.keys, tg.screen};
    GameState& s = *tg.state;
    Game game(Random& r) { return Game{s, tg.screen, keys, tg.clock, tg.speaker, r, tg.files}; }
    Game game() { return game(tg.chooser); }
};

// The amount on the season ticket screen.
int32_t salesShown(const RecordingKeyboard& keys, int frame) { return std::stoi(keys.frame(frame).textAt(54, 11, 6)); }

TEST(SeasonEnd, MessagesTheSackAndTheMoneyFollowTheFinalPlace) {
    struct Case {
        int division, position;
        const char* message;  // nullptr: none
        bool sacked;
        int newDivision;
    };
    const Case cases[] = {
        {0, 1, "You Are The Premier League Champions!!!!", false, 0},
        {1, 1, "You Have Been Promoted!!!", false, 0},
        {3, 3, "You Have Been Promoted!!!", false, 2},
        {1, 10, nullptr, false, 1},
        {2, 15, nullptr, false, 2},
        {1, 17, nullptr, true, 1},
        {0, 18, "You Have Been Relegated!!!", true, 1},
        {0, 20, "You Have Been Relegated!!!", true, 1},
        {3, 20, nullptr, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "division " << c.division << ", place " << c.position);
        test::TestGame t{13};
        RecordingKeyboard rec{t.keys, t.screen};
        PinnedRandom r{{{15, 0}, {4, 1}}};  // every sack draw goes against the manager
        Game g{*t.state, t.screen, rec, t.clock, t.speaker, r, t.files};
        test::setUpPlayableGame(g);
        GameState& st = *t.state;
        swapClubs(st, st.userDivision, st.userSlot, c.division, 1);
        setFinalTables(st, c.division, c.position);
        st.week = 39;
        st.contractYears = c.sacked ? 1 : 2;  // a sacked manager's contract ends unnoticed
        const Name name = st.teams[c.division][1].name;
        const int32_t balance = st.bankBalance;
        r.armed = true;
        t.keys.type(" ");               // End of Season
        if (c.message) t.keys.type(" ");
        t.keys.esc().type(" ");         // the final tables, the season tickets

        endSeason(g);

        EXPECT_EQ(t.keys.remaining(), 0u);
        EXPECT_EQ(st.sacked, c.sacked);
        EXPECT_EQ(rec.find("End of Season"), 0);
        for (const char* m : {"Champions!!!!", "Promoted!!!", "Relegated!!!"}) {
            const bool shown = c.message && std::string(c.message).find(m) != std::string::npos;
            EXPECT_EQ(rec.find(m) >= 0, shown) << m;
        }
        if (c.message) {
            // Champions at (6, 3), promoted at (14, 3), relegated at (12, 2) of the box at (15, 10).
            const std::string m(c.message);
            const int x = m.find("Champions") != std::string::npos ? 20 : m.find("Promoted") != std::string::npos ? 28 : 26;
            const int y = m.find("Relegated") != std::string::npos ? 11 : 12;
            const Screen& f = rec.frame(rec.find(c.message));
            EXPECT_EQ(f.textAt(x, y, static_cast<int>(m.size())), m);
            EXPECT_EQ(f.foregroundAt(x, y), colour::yellow);
            EXPECT_EQ(f.charAt(15, 10), '\xDA');
            EXPECT_EQ(f.charAt(15, y == 11 ? 12 : 13), '\xC0');  // three rows or four
        }
        EXPECT_EQ(rec.find("has ended"), -1);
        const int tickets = rec.find("Advanced Season Ticket Sales");
        ASSERT_GT(tickets, 0);
        const int d = c.division, p = c.position;
        const int32_t least = (5 - d) * (7 - d) * 1000 - 5 * (5 - d) * p * (p + 1);
        const int32_t sales = salesShown(rec, tickets);
        EXPECT_GE(sales, least);
        EXPECT_LT(sales, least + 1000);
        EXPECT_EQ(st.bankBalance, balance + sales);
        EXPECT_EQ(st.userDivision, c.newDivision);
        EXPECT_EQ(st.teams[st.userDivision][st.userSlot].name, name);
        EXPECT_EQ(st.week, 1);

        if (c.sacked) {
            t.keys.type(" ");
            endGame(g);
            const int sackedScreen = rec.find("YOU HAVE BEEN SACKED!!!!!!");
            EXPECT_EQ(sackedScreen, static_cast<int>(rec.frames.size()) - 1);
            EXPECT_EQ(t.keys.remaining(), 0u);
        }
    }
}

TEST_F(SeasonEndFixture, PlayingWeek38EndsTheSeasonThroughEveryScreenAndStartsTheNext) {
    Game g = game();
    test::setUpPlayableGame(g);
    // Third in Division Three after 37 weeks, six points clear of both
    // neighbours so the last week cannot move anybody.
    swapClubs(s, 3, s.userSlot, 3, 1);
    setFinalTables(s, 3, 3);
    s.week = 38;
    s.opponentDivision = 3;
    setLeagueOpponent(s, 38);
    s.contractYears = 1;  // the contract runs out this season
    const Name name = s.teams[3][1].name;
    const int clubColour = s.teams[3][1].colour;
    const Name bottom = s.teams[0][1].name;
    const Name champions = s.teams[0][20].name;
    Array1<Player, squadSize> squad = s.Squad;

    // The match as a result only, its last prompt, the results, the finances.
    tg.keys.type("h").enter().esc().moment().type(" ").moment().esc().moment().esc().moment();
    // End of Season, promotion, the final tables, the ticket money, then two
    // offers declined and the extension (fewer offers leave keys over).
    tg.keys.type(" ").type(" ").esc().type(" ").type("n").type("n").type(" ");

    playCommand(g);

    // The champions and the clubs going up and down.
    const int end = keys.find("End of Season");
    ASSERT_GE(end, 0);
    const Screen& e = keys.frame(end);
    EXPECT_EQ(e.textAt(14, 6, 27 + champions.length()), "Premier League Champions : " + std::string(champions.view()));
    EXPECT_EQ(e.foregroundAt(41, 6), colour::yellow);
    EXPECT_EQ(e.textAt(35, 4, 13), "End of Season");
    EXPECT_EQ(e.foregroundAt(35, 4), colour::red);
    EXPECT_EQ(e.foregroundAt(14, 6), colour::black);
    EXPECT_EQ(e.textAt(18, 8, 8), "Promoted");
    EXPECT_EQ(e.foregroundAt(18, 8), colour::red);
    EXPECT_EQ(e.foregroundAt(54, 8), colour::red);
    EXPECT_EQ(e.textAt(11, 9, 5), "First");
    EXPECT_EQ(e.foregroundAt(11, 9), colour::black);
    EXPECT_EQ(e.foregroundAt(18, 19), colour::yellow);
    EXPECT_EQ(e.foregroundAt(54, 19), colour::yellow);
    EXPECT_EQ(e.textAt(18, 19, name.length()), name.view());  // 3rd of Division Three goes up
    EXPECT_EQ(e.textAt(9, 19, 7), " Second");
    EXPECT_EQ(e.textAt(47, 19, 5), "Third");
    EXPECT_EQ(e.textAt(54, 11, bottom.length()), bottom.view());  // 20th of the Premier League goes down
    // The promotion message over it.
    const int promoted = keys.find("You Have Been Promoted!!!", end);
    ASSERT_GT(promoted, end);
    EXPECT_EQ(keys.frame(promoted).textAt(33, 11, 15), "Congratulations");
    EXPECT_EQ(keys.frame(promoted).foregroundAt(33, 11), colour::red);
    // The final tables of Division Three: only the user's club stands out,
    // not last week's opponent.
    const int table = keys.find("  Division Three", promoted);
    ASSERT_GT(table, promoted);
    const Screen& tb = keys.frame(table);
    for (int p = 1; p <= 20; ++p) EXPECT_EQ(tb.foregroundAt(7, 2 + p), p == 3 ? clubColour : colour::black) << p;
    // The ticket money, booked with this week's gate.
    const int tickets = keys.find("Advanced Season Ticket Sales", table);
    ASSERT_GT(tickets, table);
    const int32_t sales = salesShown(keys, tickets);
    const Screen& ts = keys.frame(tickets);
    EXPECT_EQ(ts.textAt(22, 11, 32), "Advanced Season Ticket Sales  \x9C ");
    EXPECT_EQ(ts.foregroundAt(22, 11), colour::yellow);
    EXPECT_EQ(ts.foregroundAt(52, 11), colour::black);
    EXPECT_EQ(ts.foregroundAt(54, 11), colour::red);
    EXPECT_GE(sales, 7880);
    EXPECT_LT(sales, 8880);
    EXPECT_EQ(s.gateReceipts, gateMoney(s.attendance) + sales);
    // The contract ends and the club extends it by three years.
    const int extended = keys.find("have decided to extend", tickets);
    ASSERT_GT(extended, tickets);
    EXPECT_EQ(keys.frame(extended).textAt(21, 12, 25), "your contract by 3 years.");
    EXPECT_EQ(s.contractYears, 3);

    // The new season: in Division Two, in the slot its name gives it.
    EXPECT_FALSE(s.sacked);
    EXPECT_EQ(s.userDivision, 2);
    EXPECT_EQ(s.teams[2][s.userSlot].name, name);
    for (int d = 0; d < divisionCount; ++d)
        for (int k = 1; k <= clubsPerDivision; ++k) {
            const Team& c = s.teams[d][k];
            EXPECT_EQ(c.won + c.drawn + c.lost + c.goalsFor + c.goalsAgainst, 0);
            if (k > 1) {
                EXPECT_LT(s.teams[d][k - 1].name, c.name);
            }
        }
    EXPECT_EQ(s.week, 1);
    EXPECT_EQ(s.opponentDivision, 2);
    ASSERT_GE(s.opponentSlot, 1);
    ASSERT_LE(s.opponentSlot, 20);
    EXPECT_TRUE(s.FixtureGrid[s.userSlot][s.opponentSlot] == 1 || s.FixtureGrid[s.opponentSlot][s.userSlot] == 1);
    EXPECT_TRUE(s.userInCup);
    EXPECT_FALSE(s.cupWeek);
    EXPECT_FALSE(s.marketOpen);
    // The cup was drawn from the final Division Two table: slots 20 down to 13.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(s.cupSeeds[k], 21 - k);
    // Everybody a year older, empty slots too, with the season's games cleared.
    for (int i = 1; i <= squadSize; ++i) {
        EXPECT_EQ(s.Squad[i].age, squad[i].age + 1) << i;
        EXPECT_EQ(s.Squad[i].seasonGames, 0) << i;
        EXPECT_EQ(s.Squad[i].seasonGoals, 0) << i;
    }
}

}  // namespace
}  // namespace pm
