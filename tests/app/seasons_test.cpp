// Whole seasons through the real screens, played by a keyboard that reads the
// screen and answers as a patient user would.
#include <gtest/gtest.h>

#include <deque>
#include <string>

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

// Plays Play after Play: tosses "heads", watches no match to its end,
// declines or accepts offers as told, takes injured players out of the team
// at the main menu, and quits at the menu once `seasons` seasons have ended.
class Autopilot final : public Keyboard {
public:
    Autopilot(GameState& s, const Screen& sc, int seasons, bool acceptOffers)
        : s_(s), sc_(sc), seasons_(seasons), accept_(acceptOffers) {}

    int readKey() override {
        if (++reads > 200000) throw test::KeysExhausted{};  // the game went round in circles
        if (pending_.empty()) decide();
        const int k = pending_.front();
        pending_.pop_front();
        return k;
    }
    bool keyPressed() override {
        // The match screen polls for keys: Esc once shows the result only.
        if (!pending_.empty()) return true;
        if (!matchEscaped_ && shows(sc_, "Time :")) {
            matchEscaped_ = true;
            pending_.push_back(key::esc);
            return true;
        }
        return false;
    }

    int reads = 0;
    int seasonsEnded = 0;
    int offersSeen = 0;

private:
    void decide() {
        const bool mainMenu = sc_.textAt(8, 1, 5) == "Squad" && sc_.textAt(69, 25, 4) == "Quit";
        if (mainMenu) {
            restInjured();
            if (seasonsEnded >= seasons_) {
                // Play is highlighted; Down reaches Quit.
                pending_ = {key::extended, key::down, key::enter, 'y'};
            } else if (sc_.backgroundAt(69, 1) != colour::cyan) {  // Play is not highlighted
                pending_ = {key::extended, key::right};
            } else {
                pending_ = {key::enter};
            }
        } else if (shows(sc_, "Heads or Tails")) {
            matchEscaped_ = false;
            pending_ = {'h'};
        } else if (shows(sc_, "Hit <Enter>")) {
            pending_ = {key::enter};
        } else if (shows(sc_, "Do You Wish To Accept (Y/N) ?")) {
            ++offersSeen;
            pending_ = {accept_ ? 'y' : 'n'};
        } else {
            // The season's messages are drawn over the End of Season screen.
            if (shows(sc_, "End of Season") && !shows(sc_, "Congratulations") && !shows(sc_, "Relegated!!!")) {
                ++seasonsEnded;
            }
            // Every other screen leaves on Esc, or on any key.
            pending_ = {key::esc};
        }
    }
    // An injured player of the first eleven changes places with a fit
    // outfield reserve, as the user would do on the squad screen.
    void restInjured() {
        for (int i = 1; i <= 11; ++i) {
            if (s_.Squad[i].injuryWeeks == 0) continue;
            for (int j = 12; j <= squadSize && !isEmptySlot(s_.Squad[j]); ++j)
                if (s_.Squad[j].injuryWeeks == 0 && s_.Squad[j].position != goalkeeper) {
                    swapSquadSlots(s_, i, j);
                    break;
                }
        }
    }

    GameState& s_;
    const Screen& sc_;
    int seasons_;
    bool accept_;
    bool matchEscaped_ = true;
    std::deque<int> pending_;
};

TEST(Seasons, FollowOneAnotherUntilQuitOrTheSack) {
    for (bool acceptOffers : {false, true}) {
        SCOPED_TRACE(acceptOffers ? "offers accepted" : "offers declined");
        test::TestGame t{31};
        GameState& s = *t.state;
        Autopilot keys{s, t.screen, 3, acceptOffers};
        Game g{s, t.screen, keys, t.clock, t.speaker, t.chooser, t.files};
        test::setUpPlayableGame(g);
        generateTransferList(g.state, g.random);
        initMenuItems(s);
        // A team good enough to keep its manager.
        for (int i = 1; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) {
            Player& p = s.Squad[i];
            for (int16_t* v : {&p.shootingMax, &p.passingMax, &p.tacklingMax, &p.keepingMax, &p.speedMax}) *v = 99;
            for (int16_t* v : {&p.shooting, &p.passing, &p.tackling, &p.speed, &p.morale, &p.aggression}) *v = 90;
            if (p.position == goalkeeper) p.keeping = 90;
        }
        computeTeamRatings(s, s.userSlot);

        mainLoop(g);
        endGame(g);

        EXPECT_TRUE(s.gameOver);
        EXPECT_EQ(keys.seasonsEnded, s.sacked ? keys.seasonsEnded : 3);
        EXPECT_GE(keys.seasonsEnded, 1);
        EXPECT_GE(s.contractYears, 1);
        EXPECT_EQ(s.week, 1);  // the game ended right after a season's end
        EXPECT_EQ(s.opponentDivision, s.userDivision);
        // The first contract ends after the second season.
        EXPECT_TRUE(keys.seasonsEnded < 2 || keys.offersSeen > 0);
    }
}

}  // namespace
}  // namespace pm
