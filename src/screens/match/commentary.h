// The commentary of the user's match: the phrase tables, the choice of a
// phrase, and the lines each event writes into the commentary window of the
// match screen (41 by 11 cells at columns 20-60, rows 10-20).
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/game.h"

namespace pm {

struct MatchState;

// Phrase choices. Each draws from the generator given, as the tables say.
std::string_view shotPhrase(Random& r);
std::string_view goalPhrase(Random& r);
std::string_view missPhrase(Random& r);
std::string_view savePhrase(Random& r);
std::string_view cornerLeadInPhrase(Random& r);
std::string_view cornerDeliveryPhrase(Random& r);
std::string_view challengeVerb(Random& r);
std::string_view ballKeptPhrase(Random& r);
std::string_view ballLostPhrase(Random& r);
std::string_view runPhrase(Random& r);
// No draw: a goalkeeper clears badly, anyone else plays a bad pass.
std::string_view badPassPhrase(char passerLetter);
// A pass between two letters of one side.
std::string_view passPhrase(Random& r, char from, char to);

inline constexpr std::string_view goalStars = "           ****************";
inline constexpr std::string_view goalShout = "           * !!! GOAL !!! *";

// The commentary window and its writers. Names are shirt numbers on the side
// given (true: the user's side).
class Commentary {
public:
    static constexpr int left = 20, top = 10, right = 60, bottom = 20;

    // Phrases are drawn from `phrases` (the game's own generator in play).
    Commentary(Game& g, Random& phrases) : g_(g), phrases_(phrases) {}

    // The window made current, the cursor at column 1 of `row`.
    void placeCursor(int row);
    // Blank window, cursor on row 1.
    void clear();

    void kickOffLine(bool userSide);
    void possessionLine(bool userSide, int carrier);
    // The line break that begins an event; its lines take the colour of the
    // club that had the ball.
    void startEvent(bool userSide);
    void lineBreak();

    // A pass that arrived; a wrap onto the next row for long lines moves
    // commentaryRow with it.
    void passLine(int16_t& commentaryRow, bool userSide, int passer, int receiver);
    void badPassLine(bool userSide, int passer);
    void runLine(bool userSide, int holder);
    void challengeLine(bool userSide, int holder, int challenger);
    void ballKept();
    void ballLost();
    void shotLine(bool userSide, int shooter);
    void missLine();
    void saveLine();
    void cornerLeadIn();
    void cornerTaker(bool userSide, int taker);
    void cornerDelivery();
    void headerLine(bool userSide, int winner);
    // The goal phrase, the jingle and the banner.
    void goalLines();

private:
    const Name& name(bool userSide, int shirt) const;
    char letter(bool userSide, int shirt) const;
    int clubColour(bool userSide) const;
    void useColour(int c);
    void write(std::string_view text);

    Game& g_;
    Random& phrases_;
    int eventColour_ = 0;
};

}  // namespace pm
