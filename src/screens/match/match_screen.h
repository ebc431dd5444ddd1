// The match screen: key help, header with competition and score, both team
// lists, the commentary window, the clock and the speed bar; the coin toss
// before kick-off and the scorers at the final whistle.
#pragma once

#include "ui/game.h"
#include "screens/match/commentary.h"
#include "rules/match/match_engine.h"

namespace pm {

class MatchScreen final : public MatchView {
public:
    // Phrases drawn from the game's generator, as in play.
    explicit MatchScreen(Game& g) : MatchScreen(g, g.random) {}
    // Phrases drawn from a generator of their own.
    MatchScreen(Game& g, Random& phrases) : g_(g), commentary_(g, phrases) {}

    // The whole screen before kick-off, in the order the game draws it, with
    // the coin toss (its question and its answer) in the middle.
    bool kickOff(const MatchState& m, int flips) override;
    void pause(int ms) override;
    void showMinute(const MatchState& m) override;
    void showScore() override;
    void highlight(bool userSide, int shirt, bool on) override;
    void readKeys(MatchState& m) override;
    void showAttendance() override;
    void listScorers(const MatchState& m) override;
    void waitForKey() override;

    void kickOffLine(const MatchState& m) override { commentary_.kickOffLine(m.userHasBall); }
    void possessionLine(const MatchState& m) override { commentary_.possessionLine(m.userHasBall, m.carrier); }
    void placeCursor(const MatchState& m) override { commentary_.placeCursor(m.commentaryRow); }
    void startEvent(bool userSide) override { commentary_.startEvent(userSide); }
    void lineBreak() override { commentary_.lineBreak(); }
    void passLine(MatchState& m, bool userSide, int passer, int receiver) override {
        commentary_.passLine(m.commentaryRow, userSide, passer, receiver);
    }
    void badPassLine(bool userSide, int passer) override { commentary_.badPassLine(userSide, passer); }
    void runLine(bool userSide, int holder) override { commentary_.runLine(userSide, holder); }
    void challengeLine(bool userSide, int holder, int challenger) override {
        commentary_.challengeLine(userSide, holder, challenger);
    }
    void ballKept() override { commentary_.ballKept(); }
    void ballLost() override { commentary_.ballLost(); }
    void shotLine(bool userSide, int shooter) override { commentary_.shotLine(userSide, shooter); }
    void missLine() override { commentary_.missLine(); }
    void saveLine() override { commentary_.saveLine(); }
    void cornerLeadIn() override { commentary_.cornerLeadIn(); }
    void cornerTaker(bool userSide, int taker) override { commentary_.cornerTaker(userSide, taker); }
    void cornerDelivery() override { commentary_.cornerDelivery(); }
    void headerLine(bool userSide, int winner) override { commentary_.headerLine(userSide, winner); }
    void goalLines() override { commentary_.goalLines(); }

    // Pieces of the screen, also drawn on their own.
    void drawSpeedBar(int matchSpeed);
    // The coin toss: waits for heads or tails, spins the coin `flips` times
    // and waits for Enter; true when the call was right.
    bool coinToss(int flips);

private:
    void drawKeyHelp();
    void drawHeader();
    void drawTeamList(bool userSide);
    void drawClock(int minute);

    Game& g_;
    Commentary commentary_;
    bool lit_ = false;  // a carrier is highlighted
    bool litSide_ = true;
    int litShirt_ = 1;
};

// The week's match watched on the match screen, its phrases drawn from the
// game's generator between the rules' own draws.
void playMatch(Game& g, int16_t opponentSlot);

}  // namespace pm
