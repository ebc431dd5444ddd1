// A whole season through the main menu and the real screens, Play after
// Play, checking the calendar: 38 league weeks, the seven cup weeks after
// weeks 3, 8, 14, 19, 25, 30 and 37, a replay after each drawn cup tie of the
// user, rest weeks when he is not in a round, and which results screen each
// week shows.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "rules/competitions/cup.h"
#include "app/main_loop.h"
#include "rules/players/team_ratings.h"
#include "support/playable_game.h"
#include "rules/transfers/transfer_list.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

bool shows(const Screen& sc, std::string_view text) {
    for (int y = 1; y <= Screen::height; ++y)
        if (sc.rowText(y).find(text) != std::string::npos) return true;
    return false;
}

bool isDivisionTitle(std::string_view t) {
    return t == "  Premier League" || t == "   Division One " || t == "   Division Two " || t == "  Division Three";
}

// What the main menu saw before one Play, and what that Play showed.
struct PlayRecord {
    int week = 0;
    bool cupWeek = false;
    int cupRound = 0;
    int opponentSlot = 0;
    int opponentDivision = 0;
    bool homeMatch = false;
    bool userInCup = false;
    bool userInRound = false;  // the user's club stands in a place of cupRound
    std::array<int, divisionCount> played{};  // league games of every club, all equal
    int weekResultsScreens = 0;
    int cupResultsScreens = 0;
    int cupResultsRound = 0;
    bool refused = false;  // an injured player stopped the Play
};

class CalendarKeys final : public Keyboard {
public:
    CalendarKeys(GameState& s, const Screen& sc) : s_(s), sc_(sc) {}

    int readKey() override {
        if (++reads > 200000) throw test::KeysExhausted{};
        if (pending_.empty()) decide();
        const int k = pending_.front();
        pending_.pop_front();
        return k;
    }
    bool keyPressed() override {
        // The match screen polls: one Esc sends the match to its result.
        if (!pending_.empty()) return true;
        if (!matchEscaped_ && shows(sc_, "Time :")) {
            matchEscaped_ = true;
            pending_.push_back(key::esc);
            return true;
        }
        return false;
    }

    std::vector<PlayRecord> plays;
    int reads = 0;

private:
    void decide() {
        if (sc_.textAt(8, 1, 5) == "Squad" && sc_.textAt(69, 25, 4) == "Quit") {
            if (seasonOver()) {
                pending_ = {key::extended, key::down, key::enter, 'y'};  // Play, down to Quit
            } else if (sc_.backgroundAt(69, 1) != colour::cyan) {
                pending_ = {key::extended, key::right};
            } else {
                restInjured();
                plays.push_back(snapshot());
                pending_ = {key::enter};
            }
            return;
        }
        PlayRecord* now = plays.empty() ? nullptr : &plays.back();
        if (shows(sc_, "Heads or Tails")) {
            matchEscaped_ = false;
            pending_ = {'h'};
        } else if (shows(sc_, "Hit <Enter>")) {
            pending_ = {key::enter};
        } else if (shows(sc_, "(Y/N)")) {
            pending_ = {'n'};
        } else {
            if (now != nullptr) {
                if (shows(sc_, "Is Injured!")) now->refused = true;
                const bool resultsBox = static_cast<uint8_t>(sc_.charAt(21, 9)) == 0xDA;
                if (resultsBox && isDivisionTitle(sc_.textAt(32, 5, 16))) ++now->weekResultsScreens;
                if (resultsBox && sc_.textAt(32, 5, 16) == " FA Cup - Round ") {
                    ++now->cupResultsScreens;
                    now->cupResultsRound = sc_.charAt(48, 5) - '0';
                }
            }
            pending_ = {key::esc};
        }
    }
    // The Play of week 38 ends the season inside the command: the menu then
    // stands at week 1 again.
    bool seasonOver() const { return !plays.empty() && plays.back().week == seasonWeeks && s_.week == 1; }

    PlayRecord snapshot() const {
        PlayRecord r;
        r.week = s_.week;
        r.cupWeek = s_.cupWeek;
        r.cupRound = s_.cupRound;
        r.opponentSlot = s_.opponentSlot;
        r.opponentDivision = s_.opponentDivision;
        r.homeMatch = s_.homeMatch;
        r.userInCup = s_.userInCup;
        const int n = cupTies(s_.cupRound);
        for (int p = 1; p <= 2 * n; ++p) r.userInRound = r.userInRound || s_.cupEntrants[p] == ClubRef{s_.userDivision, s_.userSlot};
        for (int d = 0; d < divisionCount; ++d) {
            const Team& t = s_.teams[d][1];
            r.played[static_cast<std::size_t>(d)] = t.won + t.drawn + t.lost;
            for (int slot = 2; slot <= clubsPerDivision; ++slot) {
                const Team& o = s_.teams[d][slot];
                if (o.won + o.drawn + o.lost != r.played[static_cast<std::size_t>(d)]) r.played[static_cast<std::size_t>(d)] = -1;
            }
        }
        return r;
    }
    void restInjured() {
        for (int i = 1; i <= 11; ++i) {
            if (s_.Squad[i].injuryWeeks == 0) continue;
            for (int j = 12; j <= squadSize && !isEmptySlot(s_.Squad[j]); ++j)
                if (s_.Squad[j].injuryWeeks == 0 && s_.Squad[j].position != goalkeeper) {
                    swapSquadSlots(s_, i, j);
                    break;
                }
        }
        computeTeamRatings(s_, s_.userSlot);
    }

    GameState& s_;
    const Screen& sc_;
    bool matchEscaped_ = true;
    std::deque<int> pending_;
};

int roundAfterWeek(int week) {
    constexpr int weeks[] = {3, 8, 14, 19, 25, 30, 37};
    for (int r = 0; r < 7; ++r)
        if (weeks[r] == week) return r + 1;
    return 0;
}

// Checks one season's Plays; returns the number of replays seen.
int checkSeason(const std::vector<PlayRecord>& all, const GameState& end) {
    std::vector<PlayRecord> plays;
    for (const PlayRecord& p : all)
        if (!p.refused) plays.push_back(p);
    EXPECT_FALSE(plays.empty());
    if (plays.empty()) return 0;
    EXPECT_EQ(plays.front().week, 1);
    EXPECT_FALSE(plays.front().cupWeek);
    int replays = 0, leagueWeeks = 0;
    std::vector<int> rounds;
    for (std::size_t k = 0; k < plays.size(); ++k) {
        const PlayRecord& p = plays[k];
        const bool last = k + 1 == plays.size();
        SCOPED_TRACE("Play " + std::to_string(k + 1) + ": week " + std::to_string(p.week) +
                     (p.cupWeek ? " cup round " + std::to_string(p.cupRound) : ""));
        if (!p.cupWeek) {
            ++leagueWeeks;
            EXPECT_EQ(p.weekResultsScreens, 1);
            EXPECT_EQ(p.cupResultsScreens, 0);
            EXPECT_NE(p.opponentSlot, -1);
            EXPECT_EQ(p.opponentDivision, 3);
            for (int d = 0; d < divisionCount; ++d) EXPECT_EQ(p.played[static_cast<std::size_t>(d)], p.week - 1) << d;
            if (last) {
                EXPECT_EQ(p.week, seasonWeeks);
                continue;
            }
            const PlayRecord& n = plays[k + 1];
            if (const int r = roundAfterWeek(p.week)) {
                EXPECT_TRUE(n.cupWeek);
                EXPECT_EQ(n.cupRound, r);
                EXPECT_EQ(n.week, p.week);
            } else {
                EXPECT_FALSE(n.cupWeek);
                EXPECT_EQ(n.week, p.week + 1);
            }
            continue;
        }
        // A cup week: a match exactly when the user is still in and drawn in this round.
        if (rounds.empty() || rounds.back() != p.cupRound) rounds.push_back(p.cupRound);
        EXPECT_EQ(p.opponentSlot != -1, p.userInCup && p.userInRound);
        EXPECT_EQ(p.weekResultsScreens, 0);
        EXPECT_FALSE(last);
        if (last) break;
        const PlayRecord& n = plays[k + 1];
        for (int d = 0; d < divisionCount; ++d) EXPECT_EQ(n.played[static_cast<std::size_t>(d)], p.played[static_cast<std::size_t>(d)]);
        if (n.cupWeek) {
            // The tie was drawn: the same tie again at the other ground, no round played.
            ++replays;
            EXPECT_NE(p.opponentSlot, -1);
            EXPECT_EQ(n.cupRound, p.cupRound);
            EXPECT_EQ(n.week, p.week);
            EXPECT_EQ(n.opponentSlot, p.opponentSlot);
            EXPECT_EQ(n.opponentDivision, p.opponentDivision);
            EXPECT_NE(n.homeMatch, p.homeMatch);
            EXPECT_EQ(p.cupResultsScreens, 0);
        } else {
            EXPECT_EQ(p.cupResultsScreens, 1);
            EXPECT_EQ(p.cupResultsRound, p.cupRound);
            EXPECT_EQ(n.week, p.week + 1);
            EXPECT_EQ(n.opponentDivision, 3);
            if (p.opponentSlot == -1) { EXPECT_EQ(n.userInCup, p.userInCup); }  // a rest week never knocks out
        }
    }
    EXPECT_EQ(leagueWeeks, seasonWeeks);
    EXPECT_EQ(rounds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(end.sacked || end.week == 1);
    EXPECT_FALSE(end.cupWeek);
    return replays;
}

TEST(SeasonCalendar, LeagueWeeksCupWeeksReplaysAndRestWeeksThroughTheScreens) {
    int replays = 0, seasons = 0;
    for (uint64_t seed = 1; seed <= 12 && (replays == 0 || seasons < 2); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::TestGame t{seed};
        GameState& s = *t.state;
        CalendarKeys keys{s, t.screen};
        Game g{s, t.screen, keys, t.clock, t.speaker, t.chooser, t.files};
        test::setUpPlayableGame(g);
        generateTransferList(g.state, g.random);
        initMenuItems(s);
        mainLoop(g);
        replays += checkSeason(keys.plays, s); 
        ++seasons;
    }
    EXPECT_GT(replays, 0) << "no drawn cup tie in " << seasons << " seasons";
}

}  // namespace
}  // namespace pm
