#include "rules/career/chairman.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_game.h"

namespace pm {
namespace {

// The quips in group order, ten to a group.
const char* const quips[70] = {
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

// Walks the whole table to prove that the group is drawn before the entry and that both draws
// count from 0 while groups and entries count from 1. Group 3, entry 4 takes draws 2 and 3 and
// must give quips[2 * 10 + 3], which is "You take yourself too seriously."
TEST(Fortune, EveryLineComesFromItsGroupAndEntryDraws) {
    for (int group = 1; group <= 7; ++group)
        for (int entry = 1; entry <= 10; ++entry) {
            test::ScriptedRandom r;
            r.expect(7, group - 1).expect(10, entry - 1);
            EXPECT_EQ(pickFortune(r), quips[(group - 1) * 10 + entry - 1]) << group << "/" << entry;
            // A script with draws left over would mean that the pick used fewer than two, which
            // would shift the later draws of a seeded game.
            EXPECT_TRUE(r.done());
        }
    // The lookup is called directly here, without draws, with numbers just outside the table:
    // groups run from 1 to 7 and entries from 1 to 10, so 0 is already out of range.
    EXPECT_EQ(fortuneLine(0, 1), "");
    EXPECT_EQ(fortuneLine(8, 1), "");
    EXPECT_EQ(fortuneLine(1, 11), "");
}

// Week 1 overrides the place, so the first and the last club get the same greeting. From week 2
// the place decides.
TEST(ChairmanLines, PositionLineByWeekAndPlace) {
    struct Case {
        int week, position;
        const char* line;
    };
    // The rows stand on both sides of the band edges: 1 alone, 2 to 6, 7 to 14, 15 to 19, and 20
    // alone. Moving an edge by one place breaks a row.
    const Case cases[] = {
        {1, 1, "Let's have a good season this year."},  {1, 20, "Let's have a good season this year."},
        {2, 1, "Lets try and stay on top."},            {2, 2, "Keep up the good work."},
        {30, 6, "Keep up the good work."},              {30, 7, "You could do better."},
        {30, 14, "You could do better."},               {30, 15, "You have a lot of work to do."},
        {30, 19, "You have a lot of work to do."},      {2, 20, "Lets get of the bottom. Quick!"},
    };
    for (const Case& c : cases) EXPECT_EQ(chairmanPositionLine(c.week, c.position), c.line) << c.week << "/" << c.position;
}

// A club that just passes the checks on money, youth team and squad size, so that a test can spoil
// one of them and know which check answered.
struct ClubLineFixture : ::testing::Test {
    ClubLineFixture() {
        GameState& s = *state;
        s.userDivision = 2;
        s.userSlot = 4;
        // Zero is the lowest balance that draws no remark about money; -1 already does.
        s.bankBalance = 0;
        s.youthInvestment = 2000;
        // Sixteen named men are the fewest that pass the squad check. The squad is numbered from
        // 1.
        for (int i = 1; i <= 16; ++i) s.Squad[i].name = "Player";
        ratings(40, 40, 40, 40);
    }
    // Writes to the team at division 2, slot 4, which must stay the pair the constructor stores as
    // the user's club, or the ratings would go to a team that is not judged.
    void ratings(int keeping, int defense, int midfield, int attack) {
        Team& t = state->teams[2][4];
        t.keepingRating = static_cast<int16_t>(keeping);
        t.defenseRating = static_cast<int16_t>(defense);
        t.midfieldRating = static_cast<int16_t>(midfield);
        t.attackRating = static_cast<int16_t>(attack);
    }
    std::string line() const { return std::string(chairmanClubLine(*state)); }
    // Allocated by its initializer before the constructor body runs, which is why the constructor
    // can already fill it and call ratings().
    std::unique_ptr<GameState> state = std::make_unique<GameState>();
};

// The youth and squad complaints are made true as well, so a money line in the answer proves that
// the balance is looked at before them.
TEST_F(ClubLineFixture, MoneyComesFirst) {
    state->youthInvestment = 0;
    state->Squad[16].name = Name::spaces(15);
    // The limits are strict: -200000 is still "critical" and one less threatens the sack. The same
    // holds at -100000, -50000 and 0. The last row has no debt, so the next complaint, the youth
    // team, comes through even though the squad is short too.
    const std::pair<int32_t, const char*> cases[] = {
        {-200001, "Put some money in the bank, or face the sack!"},
        {-200000, "The bank balance is getting critical."},
        {-100001, "The bank balance is getting critical."},
        {-100000, "You must be spending too much money."},
        {-50001, "You must be spending too much money."},
        {-50000, "The board don't like the club being in debt."},
        {-1, "The board don't like the club being in debt."},
        {0, "We need a youth team!"},
    };
    for (auto [balance, want] : cases) {
        state->bankBalance = balance;
        EXPECT_EQ(line(), want) << balance;
    }
}

TEST_F(ClubLineFixture, ThenTheYouthTeamTheSquadAndTheWeakestRating) {
    state->youthInvestment = 1999;
    EXPECT_EQ(line(), "Invest more in the youth team!");
    state->youthInvestment = 2000;
    state->Squad[16].name = Name::spaces(15);  // 15 players
    EXPECT_EQ(line(), "We need to strengthen the squad.");
    // Back to 16 men; otherwise the squad complaint would hide the ratings in the cases below.
    state->Squad[16].name = "Sixteenth";

    struct Case {
        int keeping, defense, midfield, attack;
        const char* line;
    };
    // The lowest rating is named, and the rows with equal ratings fix who wins a tie: goalkeeper,
    // then attack, then midfield, then defense. With 60, 30, 30, 30 the attack is named; raising
    // it to 31 leaves midfield and defense level, and midfield is named. Defense needs to be
    // lowest outright, as with 29.
    const Case cases[] = {
        {40, 40, 40, 40, "We need a better Goalkeeper."},
        {30, 50, 50, 30, "We need a better Goalkeeper."},
        {60, 30, 30, 30, "We need a better Attack."},
        {60, 30, 30, 31, "We need a better Midfield."},
        {60, 29, 30, 31, "We need a better Defense."},
        {60, 50, 40, 45, "We need a better Midfield."},
    };
    for (const Case& c : cases) {
        ratings(c.keeping, c.defense, c.midfield, c.attack);
        EXPECT_EQ(line(), c.line) << c.keeping << " " << c.defense << " " << c.midfield << " " << c.attack;
    }
}

// Here the place is not passed in but has to come from the division's results, unlike in the
// position test above.
TEST(ChairmanLines, UpdateJudgesTheTablePlaceAndAddsAQuip) {
    auto state = std::make_unique<GameState>();
    GameState& s = *state;
    for (int k = 1; k <= 20; ++k) {
        s.teams[1][k].name = std::string_view(std::string("Club ") + static_cast<char>('A' + k - 1));
        s.teams[1][k].won = static_cast<int16_t>(k == 7 ? 0 : 10);  // slot 7 is bottom
    }
    s.userDivision = 1;
    s.userSlot = 7;
    s.week = 12;
    // Between -100000 and -50000, so the second line must be the one about spending too much.
    s.bankBalance = -60000;
    test::ScriptedRandom r;
    // Draws 6 and 9 mean group 7, entry 10: index 6 * 10 + 9 = 69, the last quip.
    r.expect(7, 6).expect(10, 9);
    updateChairmanLines(s, r);
    EXPECT_EQ(s.chairmanLines[1].view(), "Lets get of the bottom. Quick!");
    EXPECT_EQ(s.chairmanLines[2].view(), "You must be spending too much money.");
    EXPECT_EQ(s.chairmanLines[3].view(), "A day for firm decisions.  Or is it?");
    EXPECT_TRUE(r.done());

    // The leader, in the first week, by the same rules.
    s.userSlot = 1;
    s.week = 1;
    // The earlier script is used up, and an update makes its two quip draws whatever the week, so
    // fresh ones are queued before the call.
    r.expect(7, 0).expect(10, 0);
    updateChairmanLines(s, r);
    EXPECT_EQ(s.chairmanLines[1].view(), "Let's have a good season this year.");
    // Slot 1 shares its 10 wins with 18 other clubs and still has to come out first. Week 1 hid
    // that behind the greeting; week 2 shows it.
    s.week = 2;
    r.expect(7, 0).expect(10, 0);
    updateChairmanLines(s, r);
    EXPECT_EQ(s.chairmanLines[1].view(), "Lets try and stay on top.");
}

}  // namespace
}  // namespace pm
