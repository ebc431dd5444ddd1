/*
 * Turns match events into lines of commentary, with much of the wording drawn at random from fixed
 * tables. The free functions choose a phrase and write nothing; the Commentary methods join
 * phrases, drawn with phrases_, to names from the game state and write them at the cursor. The
 * methods for passes, runs, challenges, shots and corners append to the current line, so the
 * caller's order makes the sentence: startEvent opens a line, one method names the player, another
 * adds the outcome. eventColour_ holds until the next startEvent, kickOffLine or possessionLine.
 */
#include "screens/match/commentary.h"

#include <array>

#include "ui/toolkit.h"

namespace pm {

namespace {

template <std::size_t N>
std::string_view pick(Random& r, const std::array<std::string_view, N>& table) {
    // N comes from the table, so a phrase added there joins the draw without a change here. One
    // number is drawn whatever the table's size.
    return table[static_cast<std::size_t>(r.random(static_cast<int32_t>(N)))];
}

// No leading space here, because shotLine writes one after the shooter's name.
constexpr std::array<std::string_view, 7> shots = {
    "drives an angled shot", "shoots at goal", "turns and shoots", "fires a shot on the turn",
    "shoots",                "lines a shot up", "shoots in a crowded box"};

// The top corner stands twice, so it comes up twice as often.
constexpr std::array<std::string_view, 9> goals = {
    " that nearly burst the net",
    " the keeper palms the ball into the net",
    " the ball screams into the top corner",
    " hits the post and goes in",
    " takes a deflection and beats the keeper",
    " the ball screams into the top corner",
    " the keeper dives but misses the ball",
    " the keeper dives the wrong way",
    " the ball goes in off the crossbar"};

// Each phrase starts with a space because missLine adds it straight to the text on the line:
// "shoots at goal" and then " well over the bar".
constexpr std::array<std::string_view, 9> misses = {
    " across the goal mouth and wide",
    " the ball sails over the bar",
    " the shot is wild and into the crowd",
    " inches wide of the post",
    " hits the post and goes wide",
    " well wide of the post",
    " hits the crossbar and goes over",
    " inches over the bar",
    " well over the bar"};

constexpr std::array<std::string_view, 5> saves = {
    " saved by the keeper", " well held by the keeper", " straight at the keeper",
    " the keeper dives low and stops the shot", " stopped by the keeper"};

// cornerLeadIn writes no separator either, so the space belongs to the phrase.
constexpr std::array<std::string_view, 4> cornerLeadIns = {
    " the keeper pushes it around the post", " the ball hits a defender and goes wide",
    " tipped wide by the keeper", " tipped over the bar by the keeper"};

constexpr std::array<std::string_view, 3> cornerDeliveries = {
    "played short to the near post", "swung into the box", "aimed long to the far post"};

// challengeLine puts a space on both sides and then the challenger's name, so each verb has to
// lead up to a name.
constexpr std::array<std::string_view, 3> challengeVerbs = {"tackled by", "is challenged by", "is tackled by"};
constexpr std::array<std::string_view, 3> ballsKept = {" comes away with the ball", " rides the challenge",
                                                       " keeps the ball"};
constexpr std::array<std::string_view, 2> ballsLost = {" loses the ball", " dispossessed"};
constexpr std::array<std::string_view, 3> runs = {"takes the ball forward", "runs with the ball", "holds the ball"};

// The pass tables from here to plainPasses stop just before the receiver's name and carry no outer
// spaces, which passLine adds. A longer phrase makes its line break come sooner.
constexpr std::array<std::string_view, 3> longBalls = {"plays it long to", "kicks up field, collect by",
                                                       "kicks a long ball, aimed at"};
constexpr std::array<std::string_view, 2> rollOuts = {"rolls the ball out to", "plays it short to"};
constexpr std::array<std::string_view, 3> backPasses = {"back to", "plays it back to", "lays the ball back to"};
constexpr std::array<std::string_view, 3> squarePasses = {"out to", "plays to square to", "infield to"};
constexpr std::array<std::string_view, 4> forwardPasses = {"knocks it through to", "plays the ball forward to",
                                                           "plays a through ball to", "pushes it on, collected by"};
constexpr std::array<std::string_view, 7> plainPasses = {"taps it to",         "passes to",
                                                         "knocks it to",       "plays the ball to",
                                                         "passes to ball to",  "plays a short ball to",
                                                         "lays the ball of to"};

// The wording for pairs that passPhrase does not list. Among the four position letters these are
// midfielder to goalkeeper, attacker to goalkeeper and attacker to defender.
constexpr std::string_view passesTo = "passes to";

bool pair(char from, char to, char a, char b) { return from == a && to == b; }

}  // namespace

std::string_view shotPhrase(Random& r) { return pick(r, shots); }
std::string_view goalPhrase(Random& r) { return pick(r, goals); }
std::string_view missPhrase(Random& r) { return pick(r, misses); }
std::string_view savePhrase(Random& r) { return pick(r, saves); }
std::string_view cornerLeadInPhrase(Random& r) { return pick(r, cornerLeadIns); }
std::string_view cornerDeliveryPhrase(Random& r) { return pick(r, cornerDeliveries); }
std::string_view challengeVerb(Random& r) { return pick(r, challengeVerbs); }
std::string_view ballKeptPhrase(Random& r) { return pick(r, ballsKept); }
std::string_view ballLostPhrase(Random& r) { return pick(r, ballsLost); }
std::string_view runPhrase(Random& r) { return pick(r, runs); }

// Takes no Random: the letter alone decides the wording, so a bad pass uses up no draw.
std::string_view badPassPhrase(char passerLetter) {
    return passerLetter == goalkeeper ? "bad clearance" : "plays a bad pass";
}

std::string_view passPhrase(Random& r, char from, char to) {
    // The first draw sends half the passes to plainPasses whatever the positions. Otherwise the
    // pair decides the table and a second draw the phrase; the passesTo fallback makes no second
    // draw.
    if (r.random(2) != 0) return pick(r, plainPasses);
    const char G = goalkeeper, D = defender, M = midfielder, A = attacker;
    // The pairs listed from here on do not overlap, so the order of the tests does not affect the
    // result.
    if (pair(from, to, G, A) || pair(from, to, G, M) || pair(from, to, D, A)) return pick(r, longBalls);
    if (pair(from, to, G, D)) return pick(r, rollOuts);
    if (pair(from, to, D, G) || pair(from, to, A, M) || pair(from, to, M, D)) return pick(r, backPasses);
    if (from == to) return pick(r, squarePasses);
    if (pair(from, to, D, M) || pair(from, to, M, A)) return pick(r, forwardPasses);
    return passesTo;
}

// The user's players are records in Squad, the opponent's are parallel arrays, both indexed by
// shirt. The result refers to the game state itself and is not a copy.
const Name& Commentary::name(bool userSide, int shirt) const {
    return userSide ? g_.state.Squad[shirt].name : g_.state.OpponentSquad.name[shirt];
}

char Commentary::letter(bool userSide, int shirt) const {
    return userSide ? g_.state.Squad[shirt].position : g_.state.OpponentSquad.position[shirt];
}

// With userSide false an opponent must be set, as its division and slot index teams directly.
int Commentary::clubColour(bool userSide) const {
    const GameState& s = g_.state;
    return userSide ? s.teams[s.userDivision][s.userSlot].colour
                    : s.teams[s.opponentDivision][s.opponentSlot].colour;
}

void Commentary::useColour(int c) {
    g_.screen.textColor(c);
    g_.screen.textBackground(colour::lightGrey);
}

void Commentary::write(std::string_view text) {
    // Applied again for each piece of text, so other drawing between two pieces of a line does not
    // change its colour.
    useColour(eventColour_);
    g_.screen.write(text);
}

void Commentary::placeCursor(int row) {
    // The window is set first because gotoXY counts rows from its top.
    g_.screen.window(left, top, right, bottom);
    g_.screen.gotoXY(1, row);
}

void Commentary::clear() {
    g_.screen.window(left, top, right, bottom);
    // clrScr fills with the current background, hence the call before it. The light grey text
    // colour it leaves does not show later, as write sets its own.
    useColour(colour::lightGrey);
    g_.screen.clrScr();
}

void Commentary::kickOffLine(bool userSide) {
    const GameState& s = g_.state;
    // Writes on row 1 without clearing the window, unlike possessionLine.
    placeCursor(1);
    eventColour_ = clubColour(userSide);
    write(userSide ? s.teams[s.userDivision][s.userSlot].name : s.teams[s.opponentDivision][s.opponentSlot].name);
    write(" have the kick off");
}

void Commentary::possessionLine(bool userSide, int carrier) {
    const GameState& s = g_.state;
    // Wipes the earlier events and leaves the cursor at the top left, where the club's name then
    // starts.
    clear();
    eventColour_ = clubColour(userSide);
    write(userSide ? s.teams[s.userDivision][s.userSlot].name : s.teams[s.opponentDivision][s.opponentSlot].name);
    write(" have the ball with ");
    write(name(userSide, carrier));
}

void Commentary::startEvent(bool userSide) {
    // The colour is changed first because lineBreak already uses it.
    eventColour_ = clubColour(userSide);
    lineBreak();
}

void Commentary::lineBreak() {
    useColour(eventColour_);
    g_.screen.writeLn();
}

void Commentary::passLine(int16_t& commentaryRow, bool userSide, int passer, int receiver) {
    const std::string_view phrase = passPhrase(phrases_, letter(userSide, passer), letter(userSide, receiver));
    write(name(userSide, passer));
    write(" ");
    write(phrase);
    // The two spaces are not counted, so 37 stands for a line of 39. Names of 6 and 6 around the
    // 26 characters of "kicks up field, collect by" make 38 and move the receiver to the next row;
    // names of 6 and 5 make 37 and stay on one.
    if (name(userSide, passer).length() + static_cast<int>(phrase.size()) + name(userSide, receiver).length() > 37) {
        lineBreak();
        // Keeps the caller's row in step with the extra break, up to 11.
        if (commentaryRow < 11) ++commentaryRow;
    }
    write(" ");
    write(name(userSide, receiver));
}

void Commentary::badPassLine(bool userSide, int passer) {
    write(name(userSide, passer));
    write(" ");
    write(badPassPhrase(letter(userSide, passer)));
}

void Commentary::runLine(bool userSide, int holder) {
    write(name(userSide, holder));
    write(" ");
    write(runPhrase(phrases_));
}

void Commentary::challengeLine(bool userSide, int holder, int challenger) {
    write(name(userSide, holder));
    write(" ");
    write(challengeVerb(phrases_));
    write(" ");
    // The challenger belongs to the other side, hence !userSide, but the name keeps the current
    // event colour, as eventColour_ is not changed.
    write(name(!userSide, challenger));
}

// Like ballLost, adds the result of a challenge to the line already begun.
void Commentary::ballKept() { write(ballKeptPhrase(phrases_)); }
void Commentary::ballLost() { write(ballLostPhrase(phrases_)); }

// Leaves the line open, so that missLine, saveLine, cornerLeadIn or goalLines can add the outcome.
void Commentary::shotLine(bool userSide, int shooter) {
    write(name(userSide, shooter));
    write(" ");
    write(shotPhrase(phrases_));
}

void Commentary::missLine() { write(missPhrase(phrases_)); }
void Commentary::saveLine() { write(savePhrase(phrases_)); }
void Commentary::cornerLeadIn() { write(cornerLeadInPhrase(phrases_)); }

void Commentary::cornerTaker(bool userSide, int taker) {
    // cornerDelivery can complete this line: the taker's name is followed by, for example, " swung
    // into the box".
    write("Corner, taken by ");
    write(name(userSide, taker));
}

void Commentary::cornerDelivery() {
    write(" ");
    write(cornerDeliveryPhrase(phrases_));
}

// The wording is fixed, so no phrase is drawn.
void Commentary::headerLine(bool userSide, int winner) {
    write(name(userSide, winner));
    write(" wins the ball in the air");
}

void Commentary::goalLines() {
    // The phrase is written before the tune is played, and the banner comes after it. The two
    // breaks that follow leave an empty row above the first line of stars.
    write(goalPhrase(phrases_));
    playTune(g_);
    lineBreak();
    lineBreak();
    write(goalStars);
    lineBreak();
    write(goalShout);
    lineBreak();
    write(goalStars);
}

}  // namespace pm
