/*
 * Shows five help pages and lets the arrow keys turn them until Esc is pressed. The text sits in
 * fixed tables; a page turn rewrites the page number on the frame, then clears and refills the
 * window inside it. Plain keys also go into a ring of typed characters, and a code word spelt
 * there switches on the sponsor bonus through the caller's flag. Drawing a page ends by restoring
 * the full window, which the page number's coordinates rely on.
 */
#include "screens/presentation/help_pages.h"

#include <string_view>

#include "platform/keys.h"
#include "ui/key_bar.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// The prose is wrapped to stay clear of the window's last column: a line that
// reached it would wrap there and the break after it would leave a blank row.
constexpr std::string_view page1[] = {
    "`PITCHMORE - SOCCER'  by the Pitchmore team",
    "",
    "Welcome to Pitchmore - Soccer, a game of football management.",
    "",
    "The game lets you manage your favourite club: choose any one of 92",
    "clubs, from the Premiership or from any of the three divisions of the",
    "league below it.",
    "",
    "For every match you pick the side from your squad, and with it the",
    "style of play: a cautious game with five defenders at the back, or a",
    "more attacking formation that goes for goals.",
    "",
    "The challenge: take a team of no-hopers from the bottom of the league",
    "to the top of the Premiership, and all the way to the cup final.",
    "",
    "Can you take the challenge ?",
};

constexpr std::string_view page2[] = {
    "Introduction :",
    "",
    "There are four levels of difficulty, from Easy, where the other clubs",
    "are rather tame, to Impossible, where it is hard to win a game at all.",
    "You start as the manager of the club of your choice, on a two-year",
    "contract. After two years a big club may offer you a job, your club",
    "may extend your contract, or you may be sacked. You begin with a weak",
    "squad of 13 players, so pick the best and the strongest of them for",
    "every match. Training improves chosen aspects of your side's",
    "performance. Strengthen the squad by buying players from the transfer",
    "market, or by bringing young players up through your youth policy.",
    "Every player improves only up to his own limit, however hard he",
    "trains. Players lose strength in matches and in training, and a",
    "player whose strength is dangerously low needs a rest, or he is",
    "likely to be injured. Keep an eye on your players' strength before",
    "every match.",
};

constexpr std::string_view page3[] = {
    "Money matters. To survive you may have to sell your best players, who",
    "are also your most expensive ones. The bank will lend you money, but",
    "the interest and the weekly repayments can be crippling. Better",
    "results bring bigger crowds and bigger gate receipts; better results",
    "need better players; better players need money; and money needs",
    "bigger crowds. Balancing all of this is the manager's job, week after",
    "week, and the chairman watches every pound you spend and every point",
    "you drop. Spend wisely.",
    "",
    "The league is simplified to twenty clubs in each division, and there",
    "is one cup competition, the FA Cup. A good cup run brings extra",
    "revenue. In a cup week a club that is no longer in the cup rests its",
    "players for the week.",
    "",
    "This game does not claim to be the most realistic football simulation.",
    "It is just a game, written by a fan, to be played and enjoyed.",
    "",
    "Good Luck...",
};

// These 19 lines exactly fill the window's rows 4 to 22. One more would scroll the first line off
// the page, whereas page 5, with 18, has one row left.
constexpr std::string_view page4[] = {
    "Features:",
    "- choose to manage any of 92 teams, from 4 divisions",
    "- FA Cup competition",
    "- a squad of 20 players",
    "- squad training",
    "- individual player statistics and skills",
    "       - age",
    "       - shooting",
    "       - passing",
    "       - tackling",
    "       - keeping",
    "       - speed",
    "       - morale",
    "       - strength",
    "       - aggression",
    "       - position",
    "       - price",
    "- injuries",
    "- transfer market",
};

constexpr std::string_view page5[] = {
    "- team statistics",
    "       - keeping",
    "       - defense",
    "       - midfield",
    "       - attack",
    "       - morale",
    "       - strength",
    "       - aggression",
    "- weekly results service for league and cup",
    "- weekly fixture list",
    "- text commentary of each match you play, speed control options",
    "- league tables",
    "- bank loans and weekly repayments",
    "- gate receipts",
    "- ground capacity and improvements",
    "- weekly finances",
    "- youth team",
    "- the chairmans views",
};

// The table's length is deduced from the array, so there is no separate count to keep in step when
// lines are added.
template <std::size_t N>
void writeLines(Screen& sc, const std::string_view (&lines)[N], int headingColour, int bodyColour) {
    for (std::size_t i = 0; i < N; ++i) {
        sc.textColor(i == 0 ? headingColour : bodyColour);
        sc.write(lines[i]);
        // A break after every line but the last: a break on the window's
        // last row would scroll the page's first line away.
        if (i + 1 < N) sc.writeLn();
    }
}

// Writes over the panel's top border on row 3, so the full window must be current; inside the page
// window the same coordinates would land in the text.
void drawPageLine(Game& g, int page) {
    Screen& sc = g.screen;
    sc.gotoXY(65, 3);
    sc.textColor(colour::darkGrey);
    sc.textBackground(colour::lightGrey);
    sc.write("Page ");
    sc.writeInt(page);
    sc.write(" of 5");
}

void drawPage(Game& g, int page) {
    Screen& sc = g.screen;
    sc.textColor(colour::lightGrey);
    // The window is the inside of the panel, 72 by 19 cells, so the clear leaves the frame and
    // page number alone. The background is set before the clear because the blank cells take that
    // colour.
    sc.window(5, 4, 76, 22);
    sc.textBackground(colour::lightGrey);
    sc.clrScr();
    showHelpPage(g, page);
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
}

}  // namespace

// Fills slots 1 to 15 in turn and compares them with the code after each key. The comparison
// starts at slot 1 and not at the oldest key, so the code's first letter has to land in slot 1;
// begun in slot 2, its last letter would wrap round to slot 1 and nothing would match.
bool SponsorCodeRing::store(int key) {
    typed[typedPos] = static_cast<char>(key);
    ++typedPos;
    auto spells = [&](std::string_view code) {
        for (int i = 1; i <= 15; ++i)
            if (typed[i] != code[static_cast<std::size_t>(i - 1)]) return false;
        return true;
    };
    // The code counts in all small or all capital letters; a mixture does not match.
    bool match = spells("quillbarnacrest") || spells("QUILLBARNACREST");
    if (typedPos > 15) typedPos = 1;
    return match;
}

void showHelpPage(Game& g, int page) {
    Screen& sc = g.screen;
    // Pages 1 and 2 open with a red heading; the others are black throughout. A number outside 1
    // to 5 writes nothing.
    switch (page) {
        case 1: writeLines(sc, page1, colour::red, colour::black); break;
        case 2: writeLines(sc, page2, colour::red, colour::black); break;
        case 3: writeLines(sc, page3, colour::black, colour::black); break;
        case 4: writeLines(sc, page4, colour::black, colour::black); break;
        case 5: writeLines(sc, page5, colour::black, colour::black); break;
        default: break;
    }
}

void showHelp(Game& g, bool& sponsorBonus) {
    Screen& sc = g.screen;
    drawBackdrop(sc);
    writeKeyBar(sc, 3, {{"Esc", " - Main Menu   "}, {"\x1A\x1B", " - Page Forward/Backward "}});

    SponsorCodeRing ring;
    int page = 1;
    drawPanel(sc, 4, 3, 74, 21);
    drawPageLine(g, page);
    drawPage(g, page);

    for (;;) {
        int c = g.keys.readKey();
        if (c == key::extended) {
            // An extended key arrives as two reads. The scan code has to be taken here, or the
            // next turn of the loop would treat it as a typed character.
            int scan = g.keys.readKey();
            int previous = page;
            if (scan == key::left && page > 1) --page;
            if (scan == key::right && page < 5) ++page;
            // Left on page 1 and right on page 5 change nothing, so the page is not redrawn and
            // the ring is kept.
            if (page != previous) {
                drawPageLine(g, page);
                ring.clear();
                drawPage(g, page);
            }
            continue;
        }
        // store stands first in the test so that the key is recorded even when the bonus is
        // already on; the flag then keeps the bonus from being announced again.
        if (ring.store(c) && !sponsorBonus) {
            playTune(g);
            promptKey(g, "CHEAT ENABLED - You Have Found A Wealthy Sponsor!!");
            beep(g);
            // The string is split because a hex escape takes in every hex digit that follows it:
            // joined up, 250000 would be read as part of the character code.
            promptKey(g, "\x9C" "250000 Will Be Deposited In Your Account Every Week!!");
            beep(g);
            sponsorBonus = true;
        }
        if (c == key::esc) return;
    }
}

}  // namespace pm
