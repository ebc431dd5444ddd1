/*
 * Picks the board's three remarks from constant tables and stores them in chairmanLines 1 to 3.
 * The first two follow from the game state by rules tried in order, where the first that fits
 * wins; the third is drawn at random. The week, league position, bank balance, squad and the
 * club's ratings must therefore be up to date before updateChairmanLines() runs. The same tables
 * serve isChairmanLine(), which tells whether a text could have come from a given line.
 */
#include "rules/career/chairman.h"

#include "rules/competitions/league_table.h"

namespace pm {

namespace {

// The quips, ten to a group, in group order.
constexpr std::string_view fortunes[fortuneGroups * fortunesPerGroup] = {
    "If everything is coming your way, you're in the wrong lane.",
    "Save the whales, collect the whole set.",
    "They're trying to make me look paranoid.",
    "Each player rises to a level of their own incompetence.",
    "I had a ticket to the good life, but I missed the bus.",
    "When you're in it up to your ears, shut up.",
    "You'll be a winner soon, pick a fight with a five year old.",
    "Your lucky colour has faded.",
    "I've never met a piece of chocolate that I didn't like.",
    "If at first you don't succeed, redefine success.",

    "It's a perfect day for washing the car.",
    "Laugh at your problems, everyone else does.",
    "Please won't somebody tell me where the toilet is.",
    "I'm prepared for all emergencies, but not for real life.",
    "I can hear opportunity knocking.",
    "No problem is so large that it can't be ignored.",
    "I wish I could be respected, without being respectful.",
    "Only friends will always tread on your new white trainers.",
    "It's now 10 p.m., do you know where your kids are.",
    "Remember to return all your library books.",

    "Money can't buy success, but it lets you barter a bit.",
    "I'm wearing odd socks.",
    "Football is a yo-yo, and you're a knot in the string.",
    "You take yourself too seriously.",
    "A day without sunshine is a night.",
    "Go away! You're bothering me.",
    "When hammering nails, hold the nail with both hands.",
    "Friends, Romans, Hipsters - Let me clue you in.",
    "Oh, wow! Look at the moon.",
    "Earn cash in your spare time, blackmail your friends.",

    "When all else fails, read the instructions.",
    "I don't have a solution, but I certainly admire the problem.",
    "Never play leapfrog with a Unicorn!",
    "Monday is an awful way to spend 1 seventh of your life.",
    "Opera would be wonderful without the singing.",
    "If anything can go wrong it will.",
    "The chief cause of problems is solutions.",
    "Good news is just lifes way of keeping you off balance.",
    "Radioactive cats have 18 half lives.",
    "Remember Football spelt backwards is Llabtoof!",

    "A fly lands on a ceiling. Does it half-roll or half-loop?",
    "Don't put all your eggs in one turnip!",
    "You can't judge a book by the way it plays piano.",
    "If you take the plunge, remember to return it by Friday.",
    "If you didn't get caught, did you really do it.",
    "Quit staring at me!",
    "You make me nervous!",
    "This is just going to be one of those lifetimes.",
    "Support bacteria - it's the only culture you have.",
    "Familiarity breeds attempt.",

    "What ever became of eternal youth?",
    "What the large print giveth, the small print taketh away.",
    "Money is the root of all evil, and I need roots.",
    "You are free from the ravages of intelligence.",
    "Take it easy.",
    "I'm in a hurry.",
    "My toast is burning!",
    "My wife has just bought a nice red dress.",
    "Can you put the cat out?",
    "I like my eggs sunny side up.",

    "The world owes you nothing, it was here first.",
    "If you're feeling good, don't worry it won't last.",
    "Every problem has a solution, that's neat, simple and wrong.",
    "Mother told me to be good, but she's been wrong before.",
    "Tip - Always knock before entering the ladies room.",
    "Tip - 12:30 Uttoxeter \"Jordans Lad\" 50-1.",
    "You do terrible things to small furry animals.",
    "You're at the end of the road again.",
    "By \"we\", I mean, myself, the two ladies and the goat.",
    "A day for firm decisions.  Or is it?",
};

}  // namespace

// Both numbers count from 1. The returned view points into the constant table, so it stays valid
// for the whole run.
std::string_view fortuneLine(int group, int entry) {
    if (group < 1 || group > fortuneGroups || entry < 1 || entry > fortunesPerGroup) return {};
    // Group 3, entry 2 gives 2 * 10 + 1 = 21, the second quip of the third group.
    return fortunes[(group - 1) * fortunesPerGroup + (entry - 1)];
}

std::string_view pickFortune(Random& r) {
    // The two draws are separate statements because C++ does not fix the order in which a call's
    // arguments are evaluated; drawn inside the call, group and entry could trade numbers.
    const int group = r.random(fortuneGroups) + 1;
    const int entry = r.random(fortunesPerGroup) + 1;
    return fortuneLine(group, entry);
}

namespace {

// The remarks on the league position, in the order the rule below tries them.
constexpr std::string_view positionLines[] = {
    "Let's have a good season this year.",
    "Lets try and stay on top.",
    "Keep up the good work.",
    "You could do better.",
    "Lets get of the bottom. Quick!",
    "You have a lot of work to do.",
};

// The remarks on the money, the youth team and the squad, likewise.
constexpr std::string_view clubLines[] = {
    "Put some money in the bank, or face the sack!",
    "The bank balance is getting critical.",
    "You must be spending too much money.",
    "The board don't like the club being in debt.",
    "We need a youth team!",
    "Invest more in the youth team!",
    "We need to strengthen the squad.",
    "We need a better Goalkeeper.",
    "We need a better Attack.",
    "We need a better Midfield.",
    "We need a better Defense.",
};

}  // namespace

// Week 1 comes first because the table says nothing yet: even a club listed 1st or 20th then gets
// the season's greeting.
std::string_view chairmanPositionLine(int week, int position) {
    if (week == 1) return positionLines[0];
    if (position == 1) return positionLines[1];
    if (position >= 2 && position <= 6) return positionLines[2];
    if (position >= 7 && position <= 14) return positionLines[3];
    if (position == 20) return positionLines[4];
    // What is left is 15th to 19th place, since 20th has its own line above.
    return positionLines[5];
}

// Money comes before the youth team, the youth team before the squad's size, and that before the
// ratings, so a club in debt hears nothing of its weak attack until the debt is gone.
std::string_view chairmanClubLine(const GameState& s) {
    // The limits are tried from the deepest debt up and are strict: a balance of exactly -200000
    // falls to the next line, and 0 counts as no debt.
    if (s.bankBalance < -200000) return clubLines[0];
    if (s.bankBalance < -100000) return clubLines[1];
    if (s.bankBalance < -50000) return clubLines[2];
    if (s.bankBalance < 0) return clubLines[3];
    if (s.youthInvestment == 0) return clubLines[4];
    if (s.youthInvestment < 2000) return clubLines[5];
    // Only slot 16 is looked at; a gap in another slot brings no remark here.
    if (isEmptySlot(s.Squad[16])) return clubLines[6];

    // The weakest of the four ratings; a tie goes to the one named first.
    const Team& t = s.teams[s.userDivision][s.userSlot];
    // The tests run keeper, attack, midfield, defence. With k = 40 and d, m and a all 30, the
    // keeper's test fails and the attack's holds, so the attack is blamed. The defence needs no
    // test: it is reached only when it is lower than the other three.
    const int k = t.keepingRating, d = t.defenseRating, m = t.midfieldRating, a = t.attackRating;
    if (k <= d && k <= m && k <= a) return clubLines[7];
    if (a <= k && a <= d && a <= m) return clubLines[8];
    if (m <= k && m <= d && m <= a) return clubLines[9];
    return clubLines[10];
}

// Asks only whether the text belongs to the line's table, not whether the remark suits the present
// state of the club. The comparison is by content and exact, down to spaces and full stops.
bool isChairmanLine(int line, std::string_view text) {
    // A generic lambda, because the three tables are arrays of different lengths and so of
    // different types.
    auto among = [text](const auto& lines) {
        for (std::string_view l : lines)
            if (l == text) return true;
        return false;
    };
    switch (line) {
        case 1: return among(positionLines);
        case 2: return among(clubLines);
        case 3: return among(fortunes);
        // Lines are numbered from 1, so 0 and numbers above 3 match no text.
        default: return false;
    }
}

void updateChairmanLines(GameState& s, Random& r) {
    // The position is worked out afresh from the league table on each call. Only the quip draws
    // random numbers, two per call, so the first two remarks can change without shifting later
    // draws.
    const int position = leaguePosition(s, s.userDivision, s.userSlot);
    s.chairmanLines[1] = chairmanPositionLine(s.week, position);
    s.chairmanLines[2] = chairmanClubLine(s);
    s.chairmanLines[3] = pickFortune(r);
}

}  // namespace pm
